// The scanner with a card in view reads it within a frame or two of its
// camera starting and closes at once, often before a poll of the page (every
// animation frame at best, fewer under load) could see it open or its video
// play. So the page itself notes the scanner's dialog as it is added: arm
// watchScanner before the action that opens the scanner, then await
// scannerOpened, which holds once the dialog was there, however briefly.
// A scanner that stays open is waited for as usual, then scannerVideoShown.

export async function watchScanner(page) {
  await page.evaluate(() => {
    window.scannerSeen = false;
    // The scanner: the dialog named by its title (the app's own dialogs stay in the page).
    const scannerOpen = () => [...document.querySelectorAll('[role="dialog"]')].some((dialog) =>
      document.getElementById(dialog.getAttribute('aria-labelledby'))?.textContent === 'Scan a song card');
    new MutationObserver((_, observer) => {
      if (!scannerOpen()) return;
      window.scannerSeen = true;
      observer.disconnect();
    }).observe(document.body, { childList: true, subtree: true });
  });
}

export async function scannerOpened(page, timeout = 10000) {
  try {
    await page.waitForFunction(() => window.scannerSeen, null, { timeout });
  } catch (error) {
    throw new Error(`the scanner did not open within ${timeout} ms of the action that starts a scan`, { cause: error });
  }
}

// For a scanner that stays open (no readable card in view): waits until its
// camera video shows pictures.
export async function scannerVideoShown(page, timeout = 10000) {
  try {
    await page.waitForFunction(() => document.querySelector('.camera-video')?.videoWidth > 0, null, { timeout });
  } catch (error) {
    throw new Error(`the scanner's camera video showed no picture within ${timeout} ms: ` +
      'check that the fake camera\'s video file was written whole and that the browser could open it', { cause: error });
  }
}
