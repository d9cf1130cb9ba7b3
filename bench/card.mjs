// Measures the card mode in headless Chromium with the fake camera and the
// fake backend: scan to sound, from the scanner's detection of a card (its
// page closing) to the preview's audio element playing, for a card whose
// reply is ready, over 20 cards, each followed by its floor: the media alone
// (a fresh audio element playing the same preview in the same page); and the
// app's own time per resolve poll for a card kept pending for a few polls,
// measured between the polls where they reach the backend: from the end of
// one reply to the arrival of the next request, less the 1.5 s interval (a
// proxy in front of the backend takes the times, and its own hop counts in).
// Runs against the release build unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:card

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { library, requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { launchBrowser } = await import('../tests/e2e/support/browser.mjs');
const { startFakeBackend } = await import('../tests/e2e/support/fake_backend.mjs');
const { fakeCameraArgs, qrVideo } = await import('../tests/e2e/support/fake_camera.mjs');
const { startMediaServer } = await import('../tests/e2e/support/media_server.mjs');
const { startRequestClock } = await import('./support/request_clock.mjs');
const { median, percentile } = await import('./support/rounds.mjs');

const cards = 20;
const pendingPolls = 5;
const pollInterval = 1500;
const scanGoalMs = 300;
const pollGoalMs = 5;
const card = 'https://cards.cantivale.app/de/1';
const previewUrl = 'https://cdns-preview-7.dzcdn.net/stream/c-50673f3f8404c833464a3f15cdb8c73f-3.mp3';

function summary(values) {
  return `median ${percentile(values, 50).toFixed(1)} ms, p95 ${percentile(values, 95).toFixed(1)} ms`;
}

// Watches for the next scan: resolves with the time from the scanner page
// closing (the detection) to a preview playing. Armed before the click that
// opens the scanner, so the click itself is not timed.
function armScanToSound(page) {
  return page.evaluate(() => {
    window.scanToSound = new Promise((resolve) => {
      // The scanner page: the dialog named by its title (the app's own dialogs stay in the page).
      const scannerOpen = () => [...document.querySelectorAll('[role="dialog"]')].some((dialog) =>
        document.getElementById(dialog.getAttribute('aria-labelledby'))?.textContent === 'Scan a song card');
      let opened = false;
      let detected = 0;
      new MutationObserver((_, observer) => {
        if (!opened) opened = scannerOpen();
        if (opened && !detected && !scannerOpen()) {
          detected = performance.now();
          observer.disconnect();
        }
      }).observe(document.body, { childList: true, subtree: true });
      // The preview's audio element; the scanner's camera video plays too.
      const sounding = (event) => {
        if (event.target.tagName !== 'AUDIO') return;
        document.removeEventListener('playing', sounding, { capture: true });
        resolve(performance.now() - detected);
      };
      document.addEventListener('playing', sounding, { capture: true });
    });
  });
}

// Clicks the button a player would and waits for the song to sound.
async function scanToSound(page, button) {
  await armScanToSound(page);
  await button.click();
  return page.evaluate(() => window.scanToSound);
}

// The start screen's option that opens the scanner.
const scanCards = (page) => page.getByRole('button', { name: /^Scan cards/ });
// The playing screen's main action (its header has a close button of the same name).
const nextCard = (page) => page.getByRole('button', { name: 'Next card', exact: true }).last();

async function openApp(backend, media) {
  const host = await startAppHost({ appLibrary: library('cantivale-app'), args: ['--backend', backend.address] });
  const browser = await launchBrowser({
    extraArgs: [...fakeCameraArgs(qrVideo(card)), `--host-resolver-rules=MAP *.dzcdn.net 127.0.0.1:${media.port}`,
      '--ignore-certificate-errors', '--autoplay-policy=no-user-gesture-required'],
  });
  const page = await browser.newPage();
  await page.setViewportSize({ width: 390, height: 844 });
  await page.goto(`${host.origin}/#${host.secret}`);
  await page.getByRole('button', { name: /Preview in app/ }).click();
  await page.getByRole('button', { name: 'Continue' }).click();
  await scanCards(page).waitFor();
  return { page, async close() { await browser.close(); await host.stop(); } };
}

// The preview alone: a fresh audio element in the same page, src to playing.
function mediaFloor(page) {
  return page.evaluate((url) => new Promise((resolve) => {
    const audio = new Audio();
    const started = performance.now();
    audio.addEventListener('playing', () => {
      resolve(performance.now() - started);
      audio.pause();
    }, { once: true });
    audio.src = `${url}?floor=${Math.random()}`;
    audio.play();
  }), previewUrl);
}

const met = (ok) => (ok ? 'met' : 'missed');

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const media = await startMediaServer();
const ready = await startFakeBackend({ args: ['--pending-polls', '0'] });
const pending = await startFakeBackend({ args: ['--pending-polls', String(pendingPolls)] });
const polls = await startRequestClock(pending.address, '/api/v1/resolve');
try {
  const readyApp = await openApp(ready, media);
  const times = [];
  const floor = [];
  for (let i = 0; i < cards; ++i) {
    times.push(await scanToSound(readyApp.page, i === 0 ? scanCards(readyApp.page) : nextCard(readyApp.page)));
    floor.push(await mediaFloor(readyApp.page));
  }
  await readyApp.close();

  const pendingApp = await openApp({ address: polls.address }, media);
  await scanToSound(pendingApp.page, scanCards(pendingApp.page));
  await pendingApp.close();
  const calls = polls.calls();
  const replies = calls.map(({ arrived, answered }) => answered - arrived);
  const gaps = calls.slice(1).map(({ arrived }, i) => arrived - calls[i].arrived);
  const own = calls.slice(1).map(({ arrived }, i) => arrived - calls[i].answered - pollInterval);

  const p50 = median(times);
  console.log(`scan to sound, ready card (${cards} cards): ${summary(times)} ` +
    `(goal under ${scanGoalMs} ms: ${met(p50 < scanGoalMs)})`);
  console.log(`preview alone, src to playing (floor, after each card): ${summary(floor)}`);
  console.log(`ratio scan to sound / floor, card by card: median ${median(times.map((t, i) => t / floor[i])).toFixed(2)}`);
  console.log(`resolve polls of a card pending for ${pendingPolls} polls: ${calls.length} requests, gaps between ` +
    `them ${gaps.map((gap) => gap.toFixed(1)).join(', ')} ms; backend reply ${summary(replies)}`);
  console.log(`app's own time per poll, from a reply to the next request less the ${pollInterval} ms interval: ` +
    `median ${median(own).toFixed(2)} ms, max ${Math.max(...own).toFixed(2)} ms ` +
    `(goal: median under ${pollGoalMs} ms, ${met(median(own) < pollGoalMs)})`);
} finally {
  await polls.close();
  await ready.stop();
  await pending.stop();
  await media.close();
}
