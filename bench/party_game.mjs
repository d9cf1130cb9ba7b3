// Measures a scripted party game of ten players, played to the target through
// app-host in headless Chromium against the fake backend: for each kind of
// action (draw, choose a gap, confirm, next player) the time from the click
// to the DOM change, p50 and p95; the bytes app-host sends per update; and
// app-host's peak resident memory over the game. The floor is a bare
// WebSocket echo measured in the same run; the goals are p95 within 2 ms of
// the floor's p95 and a peak under 30 MB. Runs against the release build
// unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:party

import { readFileSync } from 'node:fs';

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { library, requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { openApp } = await import('../tests/e2e/support/browser.mjs');
const { startFakeBackend } = await import('../tests/e2e/support/fake_backend.mjs');
const { nameRows, nextSongRequest, openGame, readCatalogue } = await import('../tests/e2e/support/game_play.mjs');
const { countReceivedBytes, echoFloor, installProbe, measureAction, percentile } =
  await import('./support/action_latency.mjs');

const players = ['Ann', 'Bo', 'Cy', 'Di', 'Ed', 'Flo', 'Gus', 'Hal', 'Ivy', 'Jo'];
const target = 5;
const floorClicks = 200;

function peakResidentMiB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(status.match(/VmHWM:\s+(\d+) kB/)[1]) / 1024;
}

// The gap of the current timeline where a card of that year belongs, by the gap buttons' labels.
async function rightGap(page, year) {
  const names = await page.getByRole('button', { name: /^(Place it here|Before \d+|After \d+|Between \d+ and \d+)$/ })
    .evaluateAll((elements) => elements.map((element) => element.textContent));
  return names.find((name) => {
    const [low = -Infinity, high = Infinity] = (name.match(/\d+/g) ?? []).map(Number);
    if (name.startsWith('Before')) return year <= low;
    if (name.startsWith('After')) return year >= low;
    return low <= year && year <= high;
  });
}

// One turn, each action measured: draw (the song opens in a new tab), choose
// the right gap, confirm, next. False once the results show.
async function playTurn(app, page, catalogue, timings) {
  const play = page.getByRole('button', { name: 'Play the song' });
  const tabOpened = app.browser.context.waitForEvent('page');
  const requested = nextSongRequest(app.browser.context, catalogue);
  timings.draw.push(await measureAction(page, () => play.click()));
  const { year } = await requested;
  await (await tabOpened).close();
  await page.getByText('Where does it belong?').waitFor();
  const gap = await rightGap(page, year);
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
try {
  const floor = await echoFloor(app.browser, floorClicks);
  const floorP95 = percentile(floor.latencies, 95);
  console.log(`floor, bare WebSocket echo (${floorClicks} clicks): p50 ${percentile(floor.latencies, 50).toFixed(1)} ms, ` +
    `p95 ${floorP95.toFixed(1)} ms`);

  const page = await openGame(app, 'party');
  const received = countReceivedBytes(page);
  await page.reload();
  await page.getByRole('button', { name: 'Start game' }).waitFor();
  await nameRows(page, players);
  for (let cards = 10; cards > target; cards -= 1) await page.getByRole('button', { name: 'Fewer cards to win' }).click();
  await page.getByRole('button', { name: 'Start game' }).click();
  await page.getByRole('button', { name: 'Play the song' }).waitFor();

  await installProbe(page, { rootId: 'web-view', eventType: 'click' });
  const catalogue = readCatalogue();
  const timings = { draw: [], gap: [], confirm: [], next: [] };
  const bytesBefore = received.bytes;
  const messagesBefore = received.messages;
  let turns = 0;
  do turns += 1; while (await playTurn(app, page, catalogue, timings));
  await page.getByText(/ wins!$/).waitFor();

  console.log(`party game of ${players.length} players to ${target} cards: ${turns} turns`);
  for (const [action, latencies] of Object.entries(timings)) {
    const p95 = percentile(latencies, 95);
    console.log(`  ${action} (${latencies.length} clicks): click to DOM change p50 ${percentile(latencies, 50).toFixed(1)} ms, ` +
      `p95 ${p95.toFixed(1)} ms; p95 / floor p95 = ${(p95 / floorP95).toFixed(2)}, ` +
      `${(p95 - floorP95).toFixed(1)} ms above (goal <= 2 ms: ${p95 <= floorP95 + 2 ? 'met' : 'missed'})`);
  }
  const updates = received.messages - messagesBefore;
  console.log(`  bytes per update: ${Math.round((received.bytes - bytesBefore) / updates)} over ${updates} messages`);
  const peak = peakResidentMiB(app.host.pid);
  console.log(`  app-host peak resident memory: ${peak.toFixed(1)} MiB (goal < 30 MB: ${peak * 1.048576 < 30 ? 'met' : 'missed'})`);
} finally {
  await app.close();
  await backend.stop();
}
