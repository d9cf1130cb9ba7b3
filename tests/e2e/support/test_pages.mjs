// Shows one page of the e2e page set in an open window. The app always starts
// at its home address, as the phone's web view does, and one app serves the
// window, so a page is reached the way a user reaches it: by a click on an
// app link inside the web view.
//
//   const page = await app.openPage();
//   await showTestPage(page, '/game-setup', '.game-setup');

import { followAppLink } from './cantivale_app.mjs';

export async function showTestPage(page, address, readySelector) {
  await followAppLink(page, address);
  await page.waitForSelector(readySelector);
}
