// cantivale-app itself in the browser: the main page frame with the banner
// slot hidden, the layout with the not-found text for an address that
// matches no page, and a page that loads under its strict content policy.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { library, requireBuild, startAppHost } from './support/app_host.mjs';
import { openApp } from './support/browser.mjs';

describe('cantivale-app', () => {
  let app;

  before(async () => {
    requireBuild();
    app = await openApp(() => startAppHost({ appLibrary: library('cantivale-app') }));
  });

  after(async () => {
    await app?.close();
  });

  test('shows the not-found text inside the layout, above a hidden banner slot', async () => {
    const problems = [];
    const page = await app.browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(message.text());
    });
    page.on('pageerror', (error) => problems.push(error.message));
    const response = await page.goto(`${app.host.origin}/#${app.host.secret}`);
    assert.match(response.headers()['content-security-policy'], /default-src 'self'; script-src 'self';/);

    await page.getByText('Sorry, there is nothing at this address.').waitFor();
    assert.equal(await page.locator('#web-view .app-shell .not-found').count(), 1);
    assert.equal(await page.locator('#banner-host').isHidden(), true);
    assert.equal(new URL(page.url()).hash, '', 'the run secret stays in the address bar');
    assert.deepEqual(problems, []);
  });
});
