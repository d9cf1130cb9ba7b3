// Measures the heaviest game screens through app-host in headless Chromium:
// the set-up screen with ten players (each with a 35 KB photo) and 60 tags,
// and the results of a game of ten players with ten cards each. For a
// keystroke in a name field, a tag chip click and a button click on the
// results: click-to-DOM-change p50 and p95, and the bytes app-host sends per
// update. The floor is a bare WebSocket echo measured in the same run (a
// click that sends one message to a local echo server and changes the DOM
// when the reply arrives); the goals are p95 within 2 ms of the floor's p95
// and bytes per update that follow the change, far below the page's size.
// Runs against the release build unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:game

import { createServer } from 'node:http';
import { createRequire } from 'node:module';

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { openApp } = await import('../tests/e2e/support/browser.mjs');
const { showTestPage } = await import('../tests/e2e/support/test_pages.mjs');
// The WebSocket server that playwright-core bundles (an exported entry point).
const { wsServer: WebSocketServer } = createRequire(import.meta.url)('playwright-core/lib/utilsBundle');

const actions = 200;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// In the page: for each action (a click or a key press), the time from the
// event to the first change of the DOM below root.
function installProbe({ rootId, eventType }) {
  window.latencies = [];
  let startedAt = null;
  document.addEventListener(eventType, (event) => { startedAt = event.timeStamp; }, true);
  new MutationObserver(() => {
    if (startedAt === null) return;
    window.latencies.push(performance.now() - startedAt);
    startedAt = null;
  }).observe(document.getElementById(rootId), { subtree: true, childList: true, characterData: true, attributes: true });
}

// Runs `act` `actions` times, each after the previous one changed the DOM;
// returns the latencies and the bytes received over the page's WebSockets.
async function measureActions(page, received, { rootId, eventType }, act) {
  await page.evaluate(installProbe, { rootId, eventType });
  const bytesBefore = received.bytes;
  for (let i = 1; i <= actions; ++i) {
    await act(i);
    await page.waitForFunction((n) => window.latencies.length >= n, i);
  }
  await page.waitForTimeout(200);
  return { latencies: await page.evaluate(() => window.latencies), bytes: (received.bytes - bytesBefore) / actions };
}

function countReceivedBytes(page) {
  const received = { bytes: 0 };
  page.on('websocket', (socket) => {
    socket.on('framereceived', (frame) => { received.bytes += Buffer.byteLength(frame.payload); });
  });
  return received;
}

async function echoFloor(browser) {
  const http = createServer();
  const server = new WebSocketServer({ server: http });
  server.on('connection', (socket) => socket.on('message', (data) => socket.send(data)));
  await new Promise((resolve) => http.listen(0, '127.0.0.1', resolve));
  const page = await browser.newPage();
  try {
    const received = countReceivedBytes(page);
    await page.setContent('<main id="root"><button id="echo">0</button></main>');
    await page.evaluate((port) => new Promise((resolve) => {
      const socket = new WebSocket(`ws://127.0.0.1:${port}`);
      const button = document.getElementById('echo');
      socket.onmessage = (message) => { button.textContent = message.data; };
      button.addEventListener('click', () => socket.send(String(Number(button.textContent) + 1)));
      socket.onopen = resolve;
    }), http.address().port);
    return await measureActions(page, received, { rootId: 'root', eventType: 'click' }, () => page.click('#echo'));
  } finally {
    await page.close();
    server.close();
    http.close();
  }
}

async function pageBytes(page) {
  return page.evaluate(() => document.getElementById('web-view').innerHTML.length);
}

function report(label, result, floor, size) {
  const p50 = percentile(result.latencies, 50);
  const p95 = percentile(result.latencies, 95);
  const floorP95 = percentile(floor.latencies, 95);
  const latencyGoal = p95 <= floorP95 + 2 ? 'met' : 'missed';
  console.log(`${label} (${actions} times):`);
  console.log(`  click to DOM change: p50 ${p50.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms; ` +
    `p95 / floor p95 = ${(p95 / floorP95).toFixed(2)}, ${(p95 - floorP95).toFixed(1)} ms above (goal <= 2 ms: ${latencyGoal})`);
  console.log(`  bytes per update: ${Math.round(result.bytes)} of a ${size}-byte page ` +
    `(${((100 * result.bytes) / size).toFixed(1)}% of the page)`);
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const app = await openApp(() => startAppHost());
try {
  const floor = await echoFloor(app.browser);
  console.log(`floor, bare WebSocket echo (${actions} clicks): p50 ${percentile(floor.latencies, 50).toFixed(1)} ms, ` +
    `p95 ${percentile(floor.latencies, 95).toFixed(1)} ms, ${Math.round(floor.bytes)} bytes per reply`);

  const page = await app.openPage();
  const received = countReceivedBytes(page);
  await page.reload();
  await showTestPage(page, '/game-setup/heavy', '.game-setup');
  const setupSize = await pageBytes(page);

  const field = page.getByRole('textbox', { name: 'Player name' }).first();
  await field.click();
  await page.keyboard.press('End');
  // Alternately types a letter and deletes it, so the name stays within its limit.
  const keys = await measureActions(page, received, { rootId: 'web-view', eventType: 'keydown' },
    (i) => page.keyboard.press(i % 2 === 1 ? 'x' : 'Backspace'));
  report('set-up, keystroke in a name field', keys, floor, setupSize);

  const chip = page.locator('.tag-chips button').nth(4);
  const chips = await measureActions(page, received, { rootId: 'web-view', eventType: 'click' }, () => chip.click());
  report('set-up, tag chip click', chips, floor, setupSize);

  await showTestPage(page, '/game-over/heavy', '.game-over');
  const overSize = await pageBytes(page);
  const again = page.getByRole('button', { name: 'Play again' });
  const results = await measureActions(page, received, { rootId: 'web-view', eventType: 'click' }, () => again.click());
  report('results of ten players with ten cards, button click', results, floor, overSize);
} finally {
  await app.close();
}
