// The card mode as a player uses it, in Chromium with the fake camera playing
// a card's QR code, against the fake backend (each code stays pending for two
// polls) and a local media host for previews: the service picker on first
// run, a preview card from scan to reveal, a song without a preview, a card
// that opens in a new tab, a failing card, a backend error, the back steps
// through the views and out of the install panel, and the banner slot with
// advertising on and off.

import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';

import { library, requireBuild, startAppHost } from './support/app_host.mjs';
import { launchBrowser } from './support/browser.mjs';
import { startFakeBackend } from './support/fake_backend.mjs';
import { fakeCameraArgs, qrVideo } from './support/fake_camera.mjs';
import { startMediaServer } from './support/media_server.mjs';
import { pathOf } from './support/page_text.mjs';
import { scannerOpened, watchScanner } from './support/scanner.mjs';

const previewCard = 'https://cards.cantivale.app/de/1'; // "Shining Rain", 1962, a preview on dzcdn.net
const youtubeCard = 'https://cards.cantivale.app/us/4';
const noYoutubeCard = 'https://cards.cantivale.app/de/41'; // its song has no YouTube link, a Spotify one
const failingCard = 'https://cards.cantivale.app/us/9001';
const noPreviewCard = 'https://cards.cantivale.app/gb/6'; // its song has no preview
const unloadablePreviewCard = 'https://cards.cantivale.app/gb/2'; // its preview is on itunes.apple.com
const brokenCard = 'https://cards.cantivale.app/us/7'; // its stored-resolution request answers 500
const brokenTarget = '/api/v1/resolutions/card%3Acards.cantivale.app%2Fus%2F7';
const slow = { timeout: 20000 };

describe('card mode', () => {
  let backend;
  let media;
  const running = [];

  before(async () => {
    requireBuild();
    media = await startMediaServer();
    backend = await startFakeBackend({ args: ['--pending-polls', '2'] });
    await backend.setFault(brokenTarget, 500);
  });

  afterEach(async () => {
    for (const app of running.splice(0)) {
      await app.browser.close().catch(() => {});
      await app.host.stop();
    }
  });

  after(async () => {
    await backend?.stop();
    await media?.close();
  });

  // The page counts the camera frames it sends, so that a test knows how long the scanner looked.
  function countCameraFrames() {
    window.cameraFramesSent = 0;
    const send = WebSocket.prototype.send;
    WebSocket.prototype.send = function countedSend(data) {
      if (typeof data !== 'string') window.cameraFramesSent += 1;
      return send.call(this, data);
    };
  }

  // A phone-sized page of a newly started app whose browser's camera shows the
  // code (stained, or with another beside it, when asked). The catalogue's
  // previews on dzcdn.net come from the local media host (unless
  // mediaReachable is false); those on itunes.apple.com never load.
  async function openWithCamera(code, { ads = 'on', mediaReachable = true, stained = false, beside = '' } = {}) {
    const dzcdn = mediaReachable ? `127.0.0.1:${media.port}` : '~NOTFOUND';
    const host = await startAppHost({
      appLibrary: library('cantivale-app'),
      args: ['--backend', backend.address, '--ads', ads],
    });
    const browser = await launchBrowser({
      extraArgs: [
        ...fakeCameraArgs(qrVideo(code, undefined, { stained, beside })),
        `--host-resolver-rules=MAP *.dzcdn.net ${dzcdn}, MAP *.itunes.apple.com ~NOTFOUND`,
        '--ignore-certificate-errors',
        '--autoplay-policy=no-user-gesture-required',
      ],
    });
    running.push({ host, browser });
    // The music services' and the store's pages stand in for the real ones.
    await browser.context.route(/^https:\/\/(apps\.apple\.com|www\.youtube\.com)\//,
      (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<title>Music</title>' }));
    const page = await browser.newPage();
    await page.setViewportSize({ width: 390, height: 844 });
    await page.addInitScript(countCameraFrames);
    await page.goto(`${host.origin}/#${host.secret}`);
    return { browser, page };
  }

  const requests = (prefix) => backend.requests().filter((line) => line.startsWith(prefix));

  // The backend's log shows count requests of that kind within a few seconds.
  async function waitForRequests(prefix, count) {
    for (let i = 0; i < 100 && requests(prefix).length < count; i += 1) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.equal(requests(prefix).length, count, `${prefix} requests`);
  }

  async function chooseService(page, name) {
    const exactName = page.locator('.card-service-name').getByText(name, { exact: true });
    await page.locator('.card-service-row').filter({ has: exactName }).click();
    await page.getByRole('button', { name: 'Continue' }).click();
    await page.getByRole('heading', { name: 'How do you want to play?' }).waitFor();
  }

  async function scanFromStart(page) {
    await page.locator('.card-option-row', { hasText: 'Scan cards' }).click();
  }

  test('first run offers the five services and the preview; a missing app offers its store page', async () => {
    const { browser, page } = await openWithCamera(previewCard);
    await page.getByRole('heading', { name: 'How should songs play?' }).waitFor();
    const rows = page.locator('.card-service-row');
    assert.deepEqual(await rows.locator('.card-service-name').allTextContents(),
      ['Spotify', 'YouTube Music', 'Apple Music', 'YouTube', 'Deezer', 'Preview in app']);
    assert.deepEqual(await page.locator('.card-service-row--unavailable .card-service-name').allTextContents(),
      ['Spotify', 'Apple Music', 'Deezer'], 'without installed apps only the browser services and the preview are ready');
    assert.equal(await page.getByRole('button', { name: 'Continue' }).isDisabled(), true);

    await rows.filter({ hasText: 'Spotify' }).click();
    const panel = page.getByRole('dialog', { name: 'Get the app' });
    await panel.getByRole('heading', { name: 'Get Spotify?' }).waitFor();
    const [tab] = await Promise.all([
      browser.context.waitForEvent('page'),
      panel.getByRole('button', { name: 'Open the app store' }).click(),
    ]);
    await tab.waitForLoadState('commit').catch(() => {});
    assert.match(tab.url(), /^https:\/\/apps\.apple\.com\/app\/id\d+/);
    await panel.waitFor({ state: 'detached' });
    await page.close();
  });

  test('on the first run back closes the install panel, and once it is closed back leaves the app', async () => {
    const { page } = await openWithCamera(previewCard);
    const picker = page.getByRole('heading', { name: 'How should songs play?' });
    await picker.waitFor();
    const panel = page.getByRole('dialog', { name: 'Get the app' });
    await page.locator('.card-service-row', { hasText: 'Spotify' }).click();
    await panel.waitFor();
    await page.goBack();
    await panel.waitFor({ state: 'detached' });
    await picker.waitFor();
    assert.equal(pathOf(page), '/', 'the app stays open');

    // Closed by its own button, the panel leaves no history entry behind.
    await page.locator('.card-service-row', { hasText: 'Deezer' }).click();
    await panel.getByRole('button', { name: 'Not now' }).click();
    await panel.waitFor({ state: 'detached' });
    await page.goBack();
    await page.waitForURL('about:blank');
    await page.close();
  });

  test('a preview card: resolve steps while pending, the preview plays, reveal, next card scans again', slow, async () => {
    const { page } = await openWithCamera(previewCard);
    await chooseService(page, 'Preview in app');
    await watchScanner(page);
    await scanFromStart(page);
    await scannerOpened(page);
    await page.locator('li.card-step--current', { hasText: 'Getting the song ready' }).waitFor(slow);
    await page.getByRole('button', { name: 'Reveal' }).waitFor(slow);
    await page.waitForFunction(() => {
      const audio = document.getElementById('preview-audio');
      return audio && !audio.paused && audio.currentTime > 0;
    }, null, slow);
    assert.equal(requests('POST /api/v1/resolve').length, 3, 'the first post and two polls');

    await page.getByRole('button', { name: 'Reveal' }).click();
    assert.equal(await page.locator('.card-answer-year').textContent(), '1962');
    assert.equal(await page.locator('.card-answer-title').textContent(), 'Shining Rain');

    const lookups = requests('GET /api/v1/resolutions/').length;
    await page.getByRole('button', { name: 'Next card' }).last().click();
    await page.waitForFunction(() => document.getElementById('preview-audio')?.paused ?? true);
    await page.getByRole('button', { name: 'Reveal' }).waitFor(slow);
    assert.equal(requests('GET /api/v1/resolutions/').length, lookups + 1, 'the scanner read the next card');
    await page.close();
  });

  const besideScenes = [
    { scene: 'a stained card with a readable card beside it', stained: true, beside: youtubeCard },
    { scene: 'a stained card with a code that is no card beside it', stained: true, beside: 'https://menu.example/today' },
  ];
  for (const { scene, stained, beside } of besideScenes) {
    test(`the scanner keeps looking at ${scene}`, slow, async () => {
      const { page } = await openWithCamera(previewCard, { stained, beside });
      await chooseService(page, 'Preview in app');
      const posts = requests('POST /api/v1/resolve').length;
      await scanFromStart(page);
      const scanner = page.getByRole('dialog', { name: 'Scan a song card' });
      await scanner.waitFor();
      // Two seconds of frames, the whole picture with the code beside read several times, or the scanner gone.
      await Promise.race([
        page.waitForFunction(() => window.cameraFramesSent >= 60, null, slow),
        scanner.waitFor({ state: 'detached', ...slow }),
      ]);
      assert.equal(await scanner.count(), 1, 'the scanner closed: it took the code beside the stained card');
      assert.equal(await page.getByText('This card did not work').count(), 0);
      assert.equal(requests('POST /api/v1/resolve').length, posts, 'no card was resolved');
      await page.close();
    });
  }

  test('the aimed card is read when a card lies beside it', slow, async () => {
    const { page } = await openWithCamera(previewCard, { beside: youtubeCard });
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByRole('button', { name: 'Reveal' }).waitFor(slow);
    await page.getByRole('button', { name: 'Reveal' }).click();
    assert.equal(await page.locator('.card-answer-title').textContent(), 'Shining Rain');
    await page.close();
  });

  test('a card whose song has no preview says so, and the screen does not claim it plays', slow, async () => {
    const { page } = await openWithCamera(noPreviewCard);
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByText('No preview is available for this song.').waitFor(slow);
    await page.locator('.kit-text-caption', { hasText: 'No preview is playing' }).waitFor();
    assert.equal(await page.getByText('Playing a short preview').count(), 0);
    await page.close();
  });

  const cannotPlay = 'The preview cannot be played.';
  const caption = (page) => page.locator('.card-playing .kit-text-caption');
  const audioPlays = (page) => page.waitForFunction(() => {
    const audio = document.getElementById('preview-audio');
    return audio && !audio.paused && audio.currentTime > 0;
  }, null, slow);

  test('a preview whose audio cannot load says so, and playing it again says so again', slow, async () => {
    const { page } = await openWithCamera(unloadablePreviewCard);
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByRole('alert').filter({ hasText: cannotPlay }).waitFor(slow);
    assert.equal(await caption(page).textContent(), 'No preview is playing');
    assert.equal(await page.getByText('Playing a short preview').count(), 0);

    await page.getByRole('alert').filter({ hasText: cannotPlay }).waitFor({ state: 'detached', ...slow });
    await page.getByRole('button', { name: 'Play the preview again' }).click();
    await page.getByRole('alert').filter({ hasText: cannotPlay }).waitFor(slow);
    assert.equal(await caption(page).textContent(), 'No preview is playing');
    await page.close();
  });

  test('a reload on the playing view stops the preview, says so, and playing again plays it', slow, async () => {
    const { page } = await openWithCamera(previewCard);
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await audioPlays(page);
    assert.equal(await caption(page).textContent(), 'Playing a short preview');

    await page.reload();
    await caption(page).filter({ hasText: 'No preview is playing' }).waitFor(slow);
    await page.getByRole('button', { name: 'Play the preview again' }).click();
    await audioPlays(page);
    await caption(page).filter({ hasText: 'Playing a short preview' }).waitFor(slow);
    await page.close();
  });

  test('in the game a preview that cannot load is a warning, and the player can still place the card or skip', slow, async () => {
    const { page } = await openWithCamera(previewCard, { mediaReachable: false });
    await chooseService(page, 'Preview in app');
    await page.locator('.card-option-row', { hasText: 'Solo game' }).click();
    await page.getByLabel('Player name').fill('Sol');
    await page.getByLabel('Player name').blur();
    await page.getByRole('button', { name: 'Start game' }).click();
    await page.getByRole('button', { name: 'Play the song' }).click();
    // A song without any preview says that instead; the player skips to the next one.
    const warning = page.getByRole('alert').filter({ hasText: /The preview cannot be played\.|No preview is available/ });
    for (let song = 0; song < 8; song += 1) {
      await warning.first().waitFor(slow);
      await page.getByText('Where does it belong?').waitFor();
      if (await warning.filter({ hasText: cannotPlay }).count()) break;
      await warning.first().waitFor({ state: 'detached', ...slow });
      await page.getByRole('button', { name: 'Skip this song' }).click();
    }
    assert.equal(await warning.filter({ hasText: cannotPlay }).count(), 1, 'a preview that could not load was warned about');
    assert.equal(await page.getByRole('button', { name: 'Skip this song' }).isEnabled(), true);
    await page.close();
  });

  test('a card for a service without its app opens in a new tab and the open is reported', slow, async () => {
    const { browser, page } = await openWithCamera(youtubeCard);
    await chooseService(page, 'YouTube');
    const reports = requests('POST /api/v1/reports/opened-link').length;
    const [tab] = await Promise.all([browser.context.waitForEvent('page', slow), scanFromStart(page)]);
    await tab.waitForLoadState('commit').catch(() => {});
    assert.match(tab.url(), /^https:\/\/www\.youtube\.com\/watch\?v=/);
    await page.locator('.kit-text-caption', { hasText: 'Playing in YouTube' }).waitFor();
    await waitForRequests('POST /api/v1/reports/opened-link', reports + 1);
    await page.close();
  });

  test('a card the chosen service lacks offers another service, and skipping scans the next card', slow, async () => {
    const { page } = await openWithCamera(noYoutubeCard);
    await chooseService(page, 'YouTube');
    await scanFromStart(page);
    const offer = page.getByRole('dialog').filter({ hasText: 'Not available on YouTube' });
    await offer.waitFor(slow);
    await offer.getByText('This song is on Spotify. Play it there instead?').waitFor();
    await offer.getByRole('button', { name: 'Play on Spotify' }).waitFor();
    assert.equal(await page.locator('.kit-text-caption').textContent(), 'Not opened in YouTube',
      'behind the offer nothing plays yet');

    const lookups = requests('GET /api/v1/resolutions/').length;
    await offer.getByRole('button', { name: 'Skip to the next card' }).click();
    await offer.waitFor({ state: 'detached' });
    await waitForRequests('GET /api/v1/resolutions/', lookups + 1);
    await offer.waitFor(slow);
    await page.close();
  });

  test('a failing card shows the server\'s message and retry forces a new resolution', slow, async () => {
    const { page } = await openWithCamera(failingCard);
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByText('This card has been withdrawn from the game.').waitFor(slow);
    const lookups = requests('GET /api/v1/resolutions/').length;
    const posts = requests('POST /api/v1/resolve').length;
    await page.getByRole('button', { name: 'Try again' }).click();
    // The message from before stays on screen until the retry's answer replaces it: count the requests.
    await waitForRequests('POST /api/v1/resolve', posts + 1);
    await page.getByText('This card has been withdrawn from the game.').waitFor(slow);
    assert.equal(requests('GET /api/v1/resolutions/').length, lookups, 'a forced resolution skips the stored one');
    await page.close();
  });

  test('a backend error shows the error overlay over the scan view, with the banner hidden', slow, async () => {
    const { page } = await openWithCamera(brokenCard);
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByText('The server ran into a problem. Please try again later.').waitFor(slow);
    await page.getByRole('button', { name: 'Scan a card' }).waitFor();
    assert.equal(await page.locator('#banner-host').isHidden(), true);
    await page.getByRole('button', { name: 'OK' }).click();
    await page.getByText('The server ran into a problem. Please try again later.').waitFor({ state: 'detached' });
    await page.close();
  });

  test('back steps from the playing view to the scan view, the start view, the picker, then leaves', slow, async () => {
    const { page } = await openWithCamera(previewCard);
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByRole('button', { name: 'Reveal' }).waitFor(slow);

    const scans = requests('GET /api/v1/resolutions/').length;
    await page.goBack();
    await page.getByRole('button', { name: 'Scan a card' }).waitFor();
    assert.equal(await page.getByRole('dialog', { name: 'Scan a song card' }).count(), 0, 'no scan starts');
    await page.goBack();
    await page.getByRole('heading', { name: 'How do you want to play?' }).waitFor();
    await page.goBack();
    await page.getByRole('heading', { name: 'How should songs play?' }).waitFor();
    assert.equal(requests('GET /api/v1/resolutions/').length, scans);
    await page.close();
  });

  // The simulated network's region asks for no consent, so with advertising on
  // the consent flow grants ad requests without a form.
  const banner = (page) => page.getByRole('complementary', { name: 'Advertisement' });
  const adSettingsRequests = () => requests('GET /api/v1/ad-settings').length;

  // From the first run's service picker to the scan view after one played card.
  async function playOneCard(page) {
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByRole('button', { name: 'Reveal' }).waitFor(slow);
    await page.goBack();
    await page.getByRole('button', { name: 'Scan a card' }).waitFor();
  }

  test('with ads on the banner shows on the scan view and hides on the other views', slow, async () => {
    const { page } = await openWithCamera(previewCard);
    await page.getByRole('heading', { name: 'How should songs play?' }).waitFor();
    assert.equal(await page.locator('#banner-host').isHidden(), true, 'not on the service picker');

    await playOneCard(page);
    await banner(page).waitFor();

    await page.goBack();
    await page.getByRole('heading', { name: 'How do you want to play?' }).waitFor();
    await page.locator('#banner-host').waitFor({ state: 'hidden' });
    await page.close();
  });

  test('with ads off the banner never shows, also on the scan view', slow, async () => {
    const asked = adSettingsRequests();
    const { page } = await openWithCamera(previewCard, { ads: 'off' });
    await playOneCard(page);
    // Long enough for a banner to have come if one were coming.
    await page.waitForTimeout(500);
    assert.equal(await page.locator('#banner-host').isHidden(), true);
    assert.equal(await banner(page).count(), 0);
    assert.equal(adSettingsRequests(), asked, 'the inert service never asks the server');
    await page.close();
  });

  test('a settings round trip comes back to the scan view with the count of played cards', slow, async () => {
    const { page } = await openWithCamera(previewCard);
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByRole('button', { name: 'Reveal' }).waitFor(slow);
    await page.goBack();
    await page.getByRole('button', { name: 'Scan a card' }).waitFor();
    const caption = await page.locator('.card-scan p').textContent();
    assert.equal(caption, 'Played so far: 1 card');

    await page.getByRole('button', { name: 'Settings' }).click();
    await page.getByRole('heading', { name: 'Settings' }).waitFor();
    await page.getByRole('button', { name: 'Back' }).click();
    await page.getByRole('button', { name: 'Scan a card' }).waitFor();
    assert.equal(await page.locator('.card-scan p').textContent(), caption);
    assert.equal(pathOf(page), '/');
    await page.close();
  });
});
