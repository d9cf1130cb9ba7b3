// The browser-backed devices from a test page: links open in a new tab
// without an opener and a javascript: link never reaches the browser, a
// preview plays from a media host and stop pauses it, vibration reaches
// navigator.vibrate, a full-screen ad covers the window until closed, and
// the banner slot follows what the app asks of it across reloads.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { requireBuild, startAppHost } from './support/app_host.mjs';
import { openApp } from './support/browser.mjs';
import { followAppLink } from './support/cantivale_app.mjs';
import { startMediaServer } from './support/media_server.mjs';
import { waitForText } from './support/page_text.mjs';

const mediaHost = 'cdns-preview-1.dzcdn.net';

describe('browser-backed devices', () => {
  let app;
  let media;
  let page;

  before(async () => {
    requireBuild();
    media = await startMediaServer();
    app = await openApp(() => startAppHost(), {
      browserArgs: [
        `--host-resolver-rules=MAP ${mediaHost} 127.0.0.1:${media.port}`,
        '--ignore-certificate-errors',
        '--autoplay-policy=no-user-gesture-required',
      ],
    });
    await app.browser.context.addInitScript(() => {
      window.__vibrations = [];
      navigator.vibrate = (pattern) => {
        window.__vibrations.push(pattern);
        return true;
      };
    });
    page = await app.openPage();
    await followAppLink(page, '/devices');
  });

  after(async () => {
    await app?.close();
    await media?.close();
  });

  test('a web link opens in a new tab that has no opener', async () => {
    await page.getByLabel('Link').fill('https://example.invalid/track/1');
    const [tab] = await Promise.all([
      app.browser.context.waitForEvent('page'),
      page.getByRole('button', { name: 'Open link' }).click(),
    ]);
    await waitForText(page, '#link-result', 'opened');
    assert.equal(await tab.evaluate(() => window.opener), null);
    await tab.close();
  });

  test('a javascript: link is not opened and never reaches the browser', async () => {
    await page.evaluate(() => {
      window.__opened = 0;
      const open = window.open;
      window.open = (...args) => {
        window.__opened += 1;
        return open(...args);
      };
    });
    const tabs = app.browser.context.pages().length;
    page.on('dialog', (dialog) => assert.fail(`a dialog opened: ${dialog.message()}`));
    await page.getByLabel('Link').fill('javascript:alert(1)');
    await page.getByRole('button', { name: 'Open link' }).click();
    await waitForText(page, '#link-result', 'not opened');
    assert.equal(await page.evaluate(() => window.__opened), 0);
    assert.equal(app.browser.context.pages().length, tabs);
  });

  test('a preview plays from its media host and stop pauses it', async () => {
    const audio = page.locator('#preview-audio');
    await page.getByLabel('Audio').fill(`https://${mediaHost}/stream/tone.wav`);
    await page.getByRole('button', { name: 'Play' }).click();
    await page.waitForFunction(() => {
      const element = document.getElementById('preview-audio');
      return !element.paused && element.currentTime > 0;
    });
    assert.deepEqual(media.requests.filter((url) => url === '/stream/tone.wav').length > 0, true);

    await page.getByRole('button', { name: 'Stop' }).click();
    await page.waitForFunction(() => document.getElementById('preview-audio').paused);
    assert.equal(await audio.count(), 1, 'the element stays outside the morphed web view');
  });

  test('an audio address that is not https makes no player', async () => {
    await page.getByLabel('Audio').fill(`http://${mediaHost}/stream/tone.wav`);
    await page.getByRole('button', { name: 'Play' }).click();
    await waitForText(page, '#audio-result', 'Only https audio can play.');
  });

  test('each kind of vibration reaches navigator.vibrate', async () => {
    await page.getByRole('button', { name: 'Vibrate click' }).click();
    await page.getByRole('button', { name: 'Vibrate long press' }).click();
    await page.waitForFunction(() => window.__vibrations.length === 2);
    assert.deepEqual(await page.evaluate(() => window.__vibrations), [12, 40]);
  });

  test('a full-screen ad covers the window, also after a reload, until the user closes it', async () => {
    await page.getByRole('button', { name: 'Show full-screen ad' }).click();
    const ad = page.getByRole('dialog', { name: 'Advertisement' });
    await ad.waitFor();
    await waitForText(page, '#ad-result', 'ad shown, taps: 0');
    // A tap where the page's button is lands on the ad.
    const tap = await page.getByRole('button', { name: 'Tap', exact: true }).boundingBox();
    await page.mouse.click(tap.x + tap.width / 2, tap.y + tap.height / 2);
    await waitForText(page, '#ad-result', 'ad shown, taps: 0');

    await page.reload();
    await ad.waitFor();

    await page.getByRole('button', { name: 'Close advertisement' }).click();
    await waitForText(page, '#ad-result', 'ad closed, taps: 0');
    assert.equal(await ad.isHidden(), true);
    await page.getByRole('button', { name: 'Tap', exact: true }).click();
    await waitForText(page, '#ad-result', 'ad closed, taps: 1');
  });

  test('the banner slot shows and hides its banner, and a reload keeps it as it was', async () => {
    const banner = page.getByRole('complementary', { name: 'Advertisement' });
    assert.equal(await page.locator('#banner-host').isHidden(), true);
    await page.getByRole('button', { name: 'Show banner' }).click();
    await banner.waitFor();
    assert.match(await banner.textContent(), /test-unit\/banner/);

    await page.reload();
    await banner.waitFor();
    await page.getByRole('button', { name: 'Hide banner' }).click();
    await page.locator('#banner-host').waitFor({ state: 'hidden' });
    await page.reload();
    await page.getByRole('button', { name: 'Show banner' }).waitFor();
    assert.equal(await page.locator('#banner-host').isHidden(), true);
  });
});
