// Measures the card mode in headless Chromium with the fake camera and the
// fake backend: scan to sound, from the scanner's detection of a card (its
// page closing) to the preview's audio element playing, for a card whose
// reply is ready, over 20 cards; and the app's own time per resolve poll,
// beyond the 1.5 s interval and the backend's reply time, from a card kept
// pending for a few polls. The floors, measured in the same run, are the
// media alone (a fresh audio element playing the same preview) and the
// backend's reply time to a resolve request sent from outside the app.
// Runs against the release build unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:card

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { library, requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { launchBrowser } = await import('../tests/e2e/support/browser.mjs');
const { devClientKey, startFakeBackend } = await import('../tests/e2e/support/fake_backend.mjs');
const { fakeCameraArgs, qrVideo } = await import('../tests/e2e/support/fake_camera.mjs');
const { startMediaServer } = await import('../tests/e2e/support/media_server.mjs');

const cards = 20;
const pendingPolls = 4;
const pollInterval = 1500;
const card = 'https://cards.cantivale.app/de/1';
const previewUrl = 'https://cdns-preview-7.dzcdn.net/stream/c-50673f3f8404c833464a3f15cdb8c73f-3.mp3';

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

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
async function mediaFloor(page) {
  const times = [];
  for (let i = 0; i < cards; ++i) {
    times.push(await page.evaluate((url) => new Promise((resolve) => {
      const audio = new Audio();
      const started = performance.now();
      audio.addEventListener('playing', () => {
        resolve(performance.now() - started);
        audio.pause();
      }, { once: true });
      audio.src = `${url}?floor=${Math.random()}`;
      audio.play();
    }), previewUrl));
  }
  return times;
}

// The backend's reply time to a resolve request sent from here.
async function backendFloor(backend) {
  const token = await (await fetch(`${backend.address}/api/v1/device-token`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ installationId: 'bench', platform: 'ios', appVersion: '1.0.0', clientKey: devClientKey,
      deviceCredential: null }),
  })).json();
  const times = [];
  for (let i = 0; i < cards; ++i) {
    const started = performance.now();
    await (await fetch(`${backend.address}/api/v1/resolve`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token.token}` },
      body: JSON.stringify({ code: card, serviceKey: 'preview', force: false }),
    })).text();
    times.push(performance.now() - started);
  }
  return times;
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const media = await startMediaServer();
const ready = await startFakeBackend({ args: ['--pending-polls', '0'] });
const pending = await startFakeBackend({ args: ['--pending-polls', String(pendingPolls)] });
try {
  const readyApp = await openApp(ready, media);
  const times = [await scanToSound(readyApp.page, scanCards(readyApp.page))];
  for (let i = 1; i < cards; ++i) times.push(await scanToSound(readyApp.page, nextCard(readyApp.page)));
  const mediaTimes = await mediaFloor(readyApp.page);
  await readyApp.close();

  const pendingApp = await openApp(pending, media);
  const pendingTime = await scanToSound(pendingApp.page, scanCards(pendingApp.page));
  await pendingApp.close();
  const replyTimes = await backendFloor(ready);
  const perPoll = (pendingTime - percentile(times, 50)) / pendingPolls - pollInterval - percentile(replyTimes, 50);

  console.log(`scan to sound, ready card (${cards} cards): ${summary(times)} (goal under 300 ms)`);
  console.log(`preview alone, src to playing (floor): ${summary(mediaTimes)}`);
  console.log(`ratio scan to sound / floor: median ${(percentile(times, 50) / percentile(mediaTimes, 50)).toFixed(2)}, ` +
    `p95 ${(percentile(times, 95) / percentile(mediaTimes, 95)).toFixed(2)}`);
  console.log(`backend reply to a resolve request (floor): ${summary(replyTimes)}`);
  console.log(`app's own time per poll beyond the interval and the reply (${pendingPolls} polls): ` +
    `${perPoll.toFixed(1)} ms (goal under 5 ms)`);
} finally {
  await ready.stop();
  await pending.stop();
  await media.close();
}
