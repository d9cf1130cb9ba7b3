// Newly started apps, each in a phone-sized window whose camera shows a card's
// code (or no code), against the test file's fake backend; closeAll() stops
// them after each test.
//
//   const windows = phoneWindows();
//   afterEach(() => windows.closeAll());
//   const { page } = await windows.open(backend, 'https://cards.cantivale.app/de/1');

import { library, startAppHost } from './app_host.mjs';
import { launchBrowser } from './browser.mjs';
import { fakeCameraArgs, qrVideo } from './fake_camera.mjs';

export function phoneWindows() {
  const running = [];
  return {
    async open(backend, code = '') {
      const host = await startAppHost({ appLibrary: library('cantivale-app'), args: ['--backend', backend.address] });
      let browser;
      try {
        browser = await launchBrowser({ extraArgs: fakeCameraArgs(qrVideo(code)) });
      } catch (error) {
        // A host left running would keep the test run from ending.
        await host.stop();
        throw error;
      }
      running.push({ host, browser });
      // The music services' pages stand in for the real ones.
      await browser.context.route(/^https:\/\//, (route) => route.fulfill({ status: 200, body: '' }));
      const page = await browser.newPage();
      await page.setViewportSize({ width: 390, height: 844 });
      await page.goto(`${host.origin}/#${host.secret}`);
      return { browser, page };
    },
    async closeAll() {
      for (const { host, browser } of running.splice(0)) {
        await browser.close().catch(() => {});
        await host.stop();
      }
    },
  };
}
