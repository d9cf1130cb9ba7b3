// cantivale-app itself in the browser, on the fake backend: the home address
// shows the card page inside the main page frame with the banner slot hidden,
// an address that matches no page shows the not-found text in the layout, and
// the page loads under its strict content policy.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { followAppLink, openCantivale, waitForCardPage } from './support/cantivale_app.mjs';

describe('cantivale-app', () => {
  let app;

  before(async () => {
    app = await openCantivale();
  });

  after(async () => {
    await app?.close();
  });

  test('starts on the card page, above a hidden banner slot', async () => {
    const problems = [];
    const page = await app.browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(message.text());
    });
    page.on('pageerror', (error) => problems.push(error.message));
    const response = await page.goto(`${app.host.origin}/#${app.host.secret}`);
    assert.match(response.headers()['content-security-policy'], /default-src 'self'; script-src 'self';/);

    await waitForCardPage(page);
    assert.equal(await page.locator('#banner-host').isHidden(), true);
    assert.equal(new URL(page.url()).hash, '', 'the run secret stays in the address bar');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('shows the not-found text inside the layout for an unknown address', async () => {
    const page = await app.openPage();
    await followAppLink(page, '/no/such/page');
    await page.getByText('Sorry, there is nothing at this address.').waitFor();
    assert.equal(await page.locator('#web-view .app-shell .not-found').count(), 1);
    await page.close();
  });
});
