// The photo picker in the browser: a large picture chosen in the file chooser
// is stored as a small JPEG named by a GUID, and a cancelled chooser changes
// nothing.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { requireBuild, startAppHost } from './support/app_host.mjs';
import { openApp } from './support/browser.mjs';
import { followAppLink } from './support/cantivale_app.mjs';
import { noisyBitmap } from './support/noisy_bitmap.mjs';
import { waitForText } from './support/page_text.mjs';

describe('photo picker', () => {
  let app;
  let page;
  let picture;

  const pickedFolder = () => path.join(app.host.appData, 'picked');
  const pickedFiles = () => {
    try {
      return readdirSync(pickedFolder());
    } catch {
      return [];
    }
  };

  before(async () => {
    requireBuild();
    app = await openApp(() => startAppHost());
    picture = path.join(app.host.appData, 'holiday photo.bmp');
    writeFileSync(picture, noisyBitmap(2400, 1600));
    page = await app.openPage();
    await followAppLink(page, '/devices');
  });

  after(async () => {
    await app?.close();
  });

  test('a cancelled chooser stores nothing', async () => {
    const [chooser] = await Promise.all([
      page.waitForEvent('filechooser'),
      page.getByRole('button', { name: 'Choose photo' }).click(),
    ]);
    await chooser.setFiles([]);
    await waitForText(page, '#photo-result', 'cancelled');
    assert.deepEqual(pickedFiles(), []);
  });

  test('a large picture is stored as a small JPEG named by a GUID', async () => {
    const [chooser] = await Promise.all([
      page.waitForEvent('filechooser'),
      page.getByRole('button', { name: 'Choose photo' }).click(),
    ]);
    await chooser.setFiles(picture);
    await page.waitForFunction(() => document.getElementById('photo-result').textContent.startsWith('picked '),
      null, { timeout: 20000 });
    const files = pickedFiles();
    assert.equal(files.length, 1);
    assert.match(files[0], /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\.jpg$/);
    assert.equal(await page.locator('#photo-result').textContent(), `picked ${files[0]}`);
    const jpeg = readFileSync(path.join(pickedFolder(), files[0]));
    assert.deepEqual([...jpeg.subarray(0, 2)], [0xff, 0xd8]);
    assert.ok(jpeg.length < 64 * 1024, `${jpeg.length} bytes`);
  });
});
