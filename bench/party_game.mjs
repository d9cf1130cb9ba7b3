// Measures a scripted party game of ten players, each with a photo, played
// to the default ten cards through app-host in headless Chromium against the
// fake backend, every third card placed wrong: for each kind of action (draw,
// choose a gap, confirm, next player) the time from the click (real input,
// as a player's) to the DOM change, p50 and p95; the bytes app-host sends per
// update; and app-host's peak resident memory over the game. The floor is a
// bare WebSocket echo clicked the same way, a few clicks after every turn,
// so that it is measured under the same load as the game. Goals: p95 within
// 2 ms of the floor's p95 and a peak under 30 MB. Runs against the release
// build unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:party

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { library, requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { openApp } = await import('../tests/e2e/support/browser.mjs');
const { startFakeBackend } = await import('../tests/e2e/support/fake_backend.mjs');
const { nameRows, nextSongRequest, openGame, readCatalogue } = await import('../tests/e2e/support/game_play.mjs');
const { countReceivedBytes, installProbe, latencySummary, marginOverFloor, measureAction, openEcho } =
  await import('./support/action_latency.mjs');
const { noisyBitmap } = await import('../tests/e2e/support/noisy_bitmap.mjs');

const players = ['Ann', 'Bo', 'Cy', 'Di', 'Ed', 'Flo', 'Gus', 'Hal', 'Ivy', 'Jo'];
const floorClicksPerTurn = 3;
const wrongEvery = 3;
const goalMs = 2;

function peakResidentMiB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(status.match(/VmHWM:\s+(\d+) kB/)[1]) / 1024;
}

// Gives every player a photo chosen from the library: a noisy picture, which
// the page scales and re-encodes to a JPEG of some 35 KB.
async function choosePhotos(page, picture) {
  for (const name of players) {
    await page.getByRole('button', { name: `Photo of ${name}` }).click();
    const [chooser] = await Promise.all([
      page.waitForEvent('filechooser'),
      page.getByRole('button', { name: 'Choose from library' }).click(),
    ]);
    await chooser.setFiles(picture);
    await page.getByRole('button', { name: `Photo of ${name}` }).locator('img').waitFor();
  }
}

// A gap of the current timeline where a card of that year belongs (right) or
// not, by the gap buttons' labels; none when no gap is wrong for it.
async function chooseGap(page, year, right) {
  const names = await page.getByRole('button', { name: /^(Place it here|Before \d+|After \d+|Between \d+ and \d+)$/ })
    .evaluateAll((elements) => elements.map((element) => element.textContent));
  return names.find((name) => {
    const [low = -Infinity, high = Infinity] = (name.match(/\d+/g) ?? []).map(Number);
    if (name.startsWith('Before')) return (year <= low) === right;
    if (name.startsWith('After')) return (year >= low) === right;
    return (low <= year && year <= high) === right;
  });
}

// One turn, each action measured: draw (the song opens in a new tab), choose
// a gap, confirm, next. False once the results show.
async function playTurn(app, page, catalogue, turn, timings) {
  const play = page.getByRole('button', { name: 'Play the song' });
  const tabOpened = app.browser.context.waitForEvent('page');
  const requested = nextSongRequest(app.browser.context, catalogue);
  timings.draw.push(await measureAction(page, () => play.click()));
  const { year } = await requested;
  await (await tabOpened).close();
  await page.getByText('Where does it belong?').waitFor();
  const gap = (turn % wrongEvery === 0 && await chooseGap(page, year, false)) || await chooseGap(page, year, true);
  timings.gap.push(await measureAction(page, () => page.getByRole('button', { name: gap, exact: true }).click()));
  const confirm = page.getByRole('button', { name: 'Place the card here' });
  timings.confirm.push(await measureAction(page, () => confirm.click()));
  const next = page.getByRole('button', { name: /^(Next player|Show results)$/ });
  const last = (await next.textContent()) === 'Show results';
  timings.next.push(await measureAction(page, () => next.click()));
  if (!last) await play.waitFor();
  return !last;
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const backend = await startFakeBackend();
const app = await openApp(() => startAppHost({ appLibrary: library('cantivale-app'), args: ['--backend', backend.address] }));
const folder = mkdtempSync(path.join(tmpdir(), 'cantivale-bench-'));
const picture = path.join(folder, 'photo.bmp');
let echo;
try {
  writeFileSync(picture, noisyBitmap(480, 480));
  echo = await openEcho(app.browser);
  const page = await openGame(app, 'party');
  const received = countReceivedBytes(page);
  await page.reload();
  await page.getByRole('button', { name: 'Start game' }).waitFor();
  await nameRows(page, players);
  await choosePhotos(page, picture);
  await page.getByRole('button', { name: 'Start game' }).click();
  await page.getByRole('button', { name: 'Play the song' }).waitFor();

  const catalogue = readCatalogue();
  const timings = { draw: [], gap: [], confirm: [], next: [] };
  const floor = [];
  const bytesBefore = received.bytes;
  const messagesBefore = received.messages;
  let turns = 0;
  let playing = true;
  while (playing) {
    turns += 1;
    await installProbe(page, 'web-view', 'click');
    playing = await playTurn(app, page, catalogue, turns, timings);
    floor.push(...(await echo.measure('click', 'real', floorClicksPerTurn)).latencies);
    await page.bringToFront();
  }
  await page.getByText(/ wins!$/).waitFor();

  console.log(`party game of ${players.length} players with photos to the default target: ${turns} turns, ` +
    `every ${wrongEvery}rd card placed wrong where it can be`);
  const floorResult = [{ latencies: floor }];
  console.log(`  floor, bare WebSocket echo, real click, interleaved: ${latencySummary(floorResult)}`);
  for (const [action, latencies] of Object.entries(timings)) {
    const result = [{ latencies }];
    console.log(`  ${action}: ${latencySummary(result)}; ${marginOverFloor(result, floorResult, goalMs)}`);
  }
  const updates = received.messages - messagesBefore;
  console.log(`  bytes per update: ${Math.round((received.bytes - bytesBefore) / updates)} over ${updates} messages`);
  const peak = peakResidentMiB(app.host.pid);
  console.log(`  app-host peak resident memory: ${peak.toFixed(1)} MiB ` +
    `(goal under 30 MB: ${peak * 1.048576 < 30 ? 'met' : 'missed'})`);
} finally {
  await echo?.close();
  await app.close();
  await backend.stop();
  rmSync(folder, { recursive: true, force: true });
}
