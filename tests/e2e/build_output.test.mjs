// A build runs on its own: app-host copied away with what the build put
// beside it serves the shell's files and the app's style sheets from there,
// and one missing stops it at the start with a message naming the file.

import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { buildFolder, requireBuild, startAppHost } from './support/app_host.mjs';

// app-host, the test pages' library and the folders the build puts beside
// them, copied to a new folder outside the source tree.
function copyBuildOutput() {
  const copy = mkdtempSync(path.join(tmpdir(), 'cantivale-build-copy-'));
  const host = path.join(buildFolder(), 'host');
  for (const name of ['app-host', 'libcantivale-e2e-pages.so', 'shell', 'style_sheets']) {
    cpSync(path.join(host, name), path.join(copy, name), { recursive: true });
  }
  return copy;
}

function startCopy(copy) {
  return startAppHost({ binary: path.join(copy, 'app-host'), appLibrary: path.join(copy, 'libcantivale-e2e-pages.so') });
}

async function bodyOf(origin, target) {
  const response = await fetch(new URL(target, origin));
  assert.equal(response.status, 200, `${target} answers ${response.status}`);
  return Buffer.from(await response.arrayBuffer());
}

describe('a build copied away from the source tree', () => {
  let copy;
  before(() => {
    requireBuild();
    copy = copyBuildOutput();
  });
  after(() => rmSync(copy, { recursive: true, force: true }));

  test('serves the shell script, fonts and style sheets from beside app-host', async () => {
    // Marks that only the copy's files carry.
    appendFileSync(path.join(copy, 'shell', 'idiomorph.js'), '\n// the copy\n');
    appendFileSync(path.join(copy, 'style_sheets', 'app_theme.css'), '\n/* the copy */\n');
    const host = await startCopy(copy);
    try {
      assert.match((await bodyOf(host.origin, '/_shell/idiomorph.js')).toString(), /\/\/ the copy\n$/);
      assert.match((await bodyOf(host.origin, '/_shell/app/app_theme.css')).toString(), /\/\* the copy \*\/\n$/);
      for (const font of ['roboto-400.woff2', 'material-symbols-outlined.woff2']) {
        const served = await bodyOf(host.origin, `/_shell/fonts/${font}`);
        assert.ok(served.equals(readFileSync(path.join(copy, 'shell', 'fonts', font))), `${font} is the copy's`);
      }
      assert.match((await bodyOf(host.origin, '/')).toString(), /<script type="module" src="\/_shell\/shell.js">/);
    } finally {
      await host.stop();
    }
  });

  test('stops at the start naming a missing shell file or style sheet', async () => {
    for (const missing of [path.join('shell', 'fonts', 'material-symbols-outlined.woff2'),
      path.join('shell', 'idiomorph.js'), path.join('style_sheets', 'card.css')]) {
      const file = path.join(copy, missing);
      const kept = readFileSync(file);
      rmSync(file);
      try {
        await assert.rejects(startCopy(copy), (error) => {
          assert.match(error.message, /app-host ended with 1 before it was ready/);
          assert.ok(error.message.includes(`${file} is missing`), error.message);
          return true;
        }, `app-host started without ${missing}`);
      } finally {
        writeFileSync(file, kept);
      }
    }
  });
});
