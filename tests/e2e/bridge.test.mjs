// The bridge between the page and the C++ components, in the real browser:
// clicks, typing, selects, a modal overlay, a snackbar message, the window's
// resumed event, and the app-data folder app-host was given.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openBridgePage } from './support/bridge_page.mjs';
import { waitForText } from './support/page_text.mjs';

describe('the bridge page', () => {
  let app;
  let page;

  before(async () => {
    ({ app, page } = await openBridgePage());
  });

  after(async () => {
    await app?.close();
  });

  test('each click reaches the component and its re-render reaches the page', async () => {
    for (let i = 1; i <= 3; ++i) {
      await page.click('#counter');
      await waitForText(page, '#counter', `Count: ${i}`);
    }
  });

  test('typing keeps the caret and the value while live and committed handlers run', async () => {
    await page.click('#name');
    await page.keyboard.type('hello');
    await waitForText(page, '#live', 'Live: hello');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('XY');
    await waitForText(page, '#live', 'Live: helXYlo');
    assert.equal(await page.inputValue('#name'), 'helXYlo');
    assert.equal(await page.$eval('#name', (input) => input.selectionStart), 5);
    assert.equal(await page.$eval('#committed', (p) => p.textContent), 'Committed: ');

    await page.keyboard.press('Tab');
    await waitForText(page, '#committed', 'Committed: helXYlo');
    assert.equal(await page.inputValue('#name'), 'helXYlo');
  });

  test('a select reports the chosen option and keeps it after the re-render', async () => {
    await page.selectOption('#colour', 'blue');
    await waitForText(page, '#selected', 'Colour: blue');
    assert.equal(await page.inputValue('#colour'), 'blue');
  });

  test('a click in the modal panel keeps it open and a click on the backdrop dismisses it', async () => {
    await page.click('#open-dialog');
    await page.waitForSelector('.modal-panel');
    await page.click('#dialog-text');
    await page.click('.modal-panel', { position: { x: 10, y: 30 } });
    await waitForText(page, '#dismissals', 'Dismissed: 0');
    assert.equal(await page.locator('.modal-panel').count(), 1);

    await page.click('.modal-backdrop', { position: { x: 5, y: 5 } });
    await waitForText(page, '#dismissals', 'Dismissed: 1');
    assert.equal(await page.locator('.modal-backdrop').count(), 0);
  });

  test('a snackbar message shows on the page', async () => {
    await page.click('#show-message');
    await page.getByText('Saved the test message').waitFor({ timeout: 3000 });
  });

  test('the page becoming visible again raises the window resumed event', async () => {
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await waitForText(page, '#resumed', 'Resumed: 1');
  });

  test('the app keeps its files in the folder given to app-host', async () => {
    assert.equal(await page.textContent('#app-data'), app.host.appData);
  });
});
