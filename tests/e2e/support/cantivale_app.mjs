// cantivale-app in the browser against the fake backend: starts the fake
// backend on a free port, app-host with --backend pointing at it (and any
// further options), and a browser; close() stops all three.
//
//   const app = await openCantivale({ hostArgs: ['--ads', 'on'] });
//   const page = await app.openPage('/settings');

import { library, requireBuild, startAppHost } from './app_host.mjs';
import { openApp } from './browser.mjs';
import { startFakeBackend } from './fake_backend.mjs';

export async function openCantivale({ hostArgs = [], browserArgs = [] } = {}) {
  requireBuild();
  const backend = await startFakeBackend();
  try {
    const app = await openApp(
      () => startAppHost({ appLibrary: library('cantivale-app'), args: ['--backend', backend.address, ...hostArgs] }),
      { browserArgs },
    );
    return {
      ...app,
      backend,
      async close() {
        await app.close();
        await backend.stop();
      },
    };
  } catch (error) {
    await backend.stop();
    throw error;
  }
}

// The app keeps its own address: a page that connects shows where the app
// is. To reach another address the test follows an app link to it, as a
// link inside a page would.
export async function followAppLink(page, address) {
  // Only a connected window reports the click: wait for the app's first render.
  await page.waitForFunction(() => document.getElementById('web-view').childElementCount > 0);
  await page.evaluate((href) => {
    const link = document.createElement('a');
    link.href = href;
    document.getElementById('web-view').append(link);
    link.click();
    link.remove();
  }, address);
  await page.waitForFunction((href) => location.pathname + location.search === href, address);
}

// Waits until the window shows the card page, the app's start page, at its
// route: the layout is drawn, the address is the root's, and neither the
// settings page nor the not-found text is on screen.
export async function waitForCardPage(page) {
  await page.waitForFunction(() => location.pathname === '/' &&
    document.querySelector('#web-view .app-shell') !== null &&
    document.querySelector('#web-view .settings-page, #web-view .not-found') === null);
}
