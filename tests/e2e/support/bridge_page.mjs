// app-host with the test page set, a browser, and a page showing the bridge
// page, ready for a test file.

import { requireBuild, startAppHost } from './app_host.mjs';
import { openApp } from './browser.mjs';
import { waitForText } from './page_text.mjs';

export async function openBridgePage() {
  requireBuild();
  const app = await openApp(() => startAppHost());
  try {
    const page = await app.openPage();
    await waitForText(page, '#counter', 'Count: 0');
    return { app, page };
  } catch (error) {
    await app.close();
    throw error;
  }
}
