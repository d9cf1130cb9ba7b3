// History in the real browser: links as app navigations, the back button as
// a location change that a page can prevent, and the history-back script
// function with its fallback.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openBridgePage } from './support/bridge_page.mjs';
import { pathOf, waitForText } from './support/page_text.mjs';

describe('navigation', () => {
  let app;
  let page;

  before(async () => {
    ({ app, page } = await openBridgePage());
  });

  after(async () => {
    await app?.close();
  });

  async function goToHistoryPage() {
    const entries = await page.evaluate(() => history.length);
    await page.click('#to-history');
    await page.waitForSelector('#history-title');
    assert.equal(pathOf(page), '/history');
    return entries;
  }

  test('a click on an app link navigates without loading and adds a history entry', async () => {
    const loads = [];
    page.on('load', () => loads.push(page.url()));
    const entries = await goToHistoryPage();
    assert.equal(await page.evaluate(() => history.length), entries + 1);
    assert.deepEqual(loads, []);
    await page.goBack();
    await page.waitForSelector('#counter');
    assert.equal(pathOf(page), '/');
  });

  test('a page can prevent the browser back step, which puts the entry back', async () => {
    await goToHistoryPage();
    await page.check('#block-back');
    await waitForText(page, '#blocked', 'Blocking, blocked: 0');

    await page.goBack();
    await waitForText(page, '#blocked', 'Blocking, blocked: 1');
    await page.waitForFunction(() => location.pathname === '/history');
    assert.equal(await page.locator('#history-title').count(), 1);

    await page.uncheck('#block-back');
    await waitForText(page, '#blocked', 'Not blocking, blocked: 1');
    await page.goBack();
    await page.waitForSelector('#counter');
    assert.equal(pathOf(page), '/');
  });

  test('the history-back script function steps back one entry', async () => {
    await goToHistoryPage();
    await page.click('#script-back');
    await page.waitForSelector('#counter');
    assert.equal(pathOf(page), '/');
    await page.goForward();
    await page.waitForSelector('#history-title');
    assert.equal(pathOf(page), '/history');
    await page.goBack();
    await page.waitForSelector('#counter');
  });

  test('with no earlier entry in the window the script call fails and the page falls back', async () => {
    await goToHistoryPage();
    const fresh = await app.openPage();
    await fresh.waitForSelector('#history-title');
    assert.equal(pathOf(fresh), '/history');

    const entries = await fresh.evaluate(() => history.length);
    await fresh.click('#script-back');
    await fresh.waitForSelector('#counter');
    assert.equal(pathOf(fresh), '/');
    assert.equal(await fresh.evaluate(() => history.length), entries, 'the fallback replaces the entry');
  });
});
