// The settings page in the browser: the version line and the device id as
// text, and the back button with and without an earlier entry of the app.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { followAppLink, openCantivale, waitForCardPage } from './support/cantivale_app.mjs';
import { pathOf } from './support/page_text.mjs';

describe('settings page', () => {
  let app;

  before(async () => {
    app = await openCantivale();
  });

  after(async () => {
    await app?.close();
  });

  test('shows the version and the device id, and back returns to the page before', async () => {
    const page = await app.openPage();
    await waitForCardPage(page);
    const entries = await page.evaluate(() => history.length);
    await followAppLink(page, '/settings');
    await page.getByRole('heading', { name: 'Settings' }).waitFor();
    assert.match(await page.locator('.settings-version').textContent(), /^Version \d+\.\d+\.\d+ · [0-9a-f]{32}$/);
    assert.equal(await page.getByText('Privacy').count(), 0, 'advertising is off in this build');

    await page.getByRole('button', { name: 'Back' }).click();
    await waitForCardPage(page);
    assert.equal(pathOf(page), '/');
    assert.equal(await page.evaluate(() => history.length), entries + 1, 'back stepped, it did not push');
    await page.close();
  });

  test('back without an earlier entry goes home in place of the settings entry', async () => {
    const first = await app.openPage();
    await followAppLink(first, '/settings');
    await first.close();

    // A new window opens where the app is, with no earlier entry of its own.
    const page = await app.openPage();
    await page.getByRole('heading', { name: 'Settings' }).waitFor();
    const entries = await page.evaluate(() => history.length);
    await page.getByRole('button', { name: 'Back' }).click();
    await waitForCardPage(page);
    assert.equal(pathOf(page), '/');
    assert.equal(await page.evaluate(() => history.length), entries, 'the settings entry was replaced');
    await page.close();
  });
});
