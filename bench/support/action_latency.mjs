// The measuring tools of the benchmarks that drive app-host in headless
// Chromium: the time from a user action to the first change of the DOM, the
// bytes received over the page's WebSockets, and the floor every server round
// trip stands on -- a bare WebSocket echo, acted on the same way.
//
// An action comes as one of two inputs:
//   real    the driver's mouse or keyboard event, as a player's input
//           arrives: the browser handles the input (and may wait for a
//           frame) before the page's handler runs;
//   script  an event dispatched by script in the page: the app's own work,
//           without the browser's input handling.
//
//   const echo = await openEcho(browser);
//   const floor = await echo.measure('click', 'script', 50);
//   const result = await measureActions(page, received, 'web-view', click(button, 'script'), 50);
//   const ms = await measureAction(page, () => button.click());   // after installProbe

import { createServer } from 'node:http';
import { createRequire } from 'node:module';

import { median, percentile } from './rounds.mjs';

// The WebSocket server that playwright-core bundles (an exported entry point).
const { wsServer: WebSocketServer } = createRequire(import.meta.url)('playwright-core/lib/utilsBundle');

export const inputs = ['real', 'script'];

// A click on the element of locator.
export function click(locator, input) {
  const act = input === 'real' ? () => locator.click() : () => locator.evaluate((element) => element.click());
  return { eventType: 'click', act };
}

// The i-th keystroke in the focused text field of locator: a letter on odd i,
// its deletion on even i, so that the text stays within its limit.
export function keystroke(locator, input) {
  if (input === 'real') {
    return { eventType: 'keydown', act: (i) => locator.page().keyboard.press(i % 2 === 1 ? 'x' : 'Backspace') };
  }
  const act = (i) => locator.evaluate((field, add) => {
    field.value = add ? `${field.value}x` : field.value.slice(0, -1);
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }, i % 2 === 1);
  return { eventType: 'input', act };
}

// In the page: for each action, the time from its event (of the type last
// installed) to the first change of the DOM below root, and to the first
// animation frame after that change. Installing again starts new lists; each
// event type and root is listened to once.
function probe({ rootId, eventType }) {
  window.latencies = [];
  window.frameLatencies = [];
  window.actionProbe ??= { events: new Set(), roots: new Set(), eventType, startedAt: null };
  const state = window.actionProbe;
  state.eventType = eventType;
  if (!state.events.has(eventType)) {
    state.events.add(eventType);
    document.addEventListener(eventType, (event) => {
      if (event.type === state.eventType) state.startedAt = event.timeStamp;
    }, true);
  }
  if (!state.roots.has(rootId)) {
    state.roots.add(rootId);
    new MutationObserver(() => {
      if (state.startedAt === null) return;
      const start = state.startedAt;
      state.startedAt = null;
      window.latencies.push(performance.now() - start);
      requestAnimationFrame(() => window.frameLatencies.push(performance.now() - start));
    }).observe(document.getElementById(rootId), { subtree: true, childList: true, characterData: true, attributes: true });
  }
}

export async function installProbe(page, rootId, eventType) {
  await page.evaluate(probe, { rootId, eventType });
}

// Runs act and returns the time from its event to the DOM change it caused.
export async function measureAction(page, act) {
  const before = await page.evaluate(() => window.latencies.length);
  await act();
  await page.waitForFunction((n) => window.latencies.length > n, before);
  return page.evaluate((n) => window.latencies[n], before);
}

// Runs the action `count` times, each after the previous one changed the
// DOM below rootId and a frame followed; returns the latencies to the change
// and to the frame, and the bytes and updates (empty ones apart) received per action.
export async function measureActions(page, received, rootId, { eventType, act }, count) {
  await installProbe(page, rootId, eventType);
  const before = { ...received };
  const latencies = [];
  for (let i = 1; i <= count; ++i) {
    latencies.push(await measureAction(page, () => act(i)));
    await page.waitForFunction((n) => window.frameLatencies.length >= n, i);
  }
  await page.waitForTimeout(200);
  const frames = await page.evaluate(() => window.frameLatencies);
  const perAction = (name) => (received[name] - before[name]) / count;
  return { latencies, frames, bytes: perAction('bytes'), updates: perAction('updates'), empty: perAction('empty') };
}

// Counts the bytes and messages the page receives over its WebSockets, and
// among them the shell's updates (edits messages) and those that change nothing.
export function countReceivedBytes(page) {
  const received = { bytes: 0, messages: 0, updates: 0, empty: 0 };
  page.on('websocket', (socket) => {
    socket.on('framereceived', (frame) => {
      received.bytes += Buffer.byteLength(frame.payload);
      received.messages += 1;
      if (typeof frame.payload !== 'string' || !frame.payload.startsWith('{"t":"edits"')) return;
      received.updates += 1;
      if (frame.payload.endsWith('"attrs":[],"children":[]}')) received.empty += 1;
    });
  });
  return received;
}

// A page that sends one message to a local echo server and changes the DOM
// when the reply arrives: on a click of its button or on a keystroke in its
// text field, so that each kind of action has its floor measured the same
// way. measure(kind, input, count) runs `count` actions of that kind
// ('click' or 'key') and input ('real' or 'script').
export async function openEcho(browser) {
  const http = createServer();
  const server = new WebSocketServer({ server: http });
  server.on('connection', (socket) => socket.on('message', (data) => socket.send(data)));
  await new Promise((resolve) => http.listen(0, '127.0.0.1', resolve));
  const page = await browser.newPage();
  const close = async () => {
    await page.close();
    server.close();
    http.close();
  };
  try {
    const received = countReceivedBytes(page);
    await page.setContent('<main id="root"><button id="echo">0</button><input id="field"><output id="reply"></output></main>');
    await page.evaluate((port) => new Promise((resolve) => {
      const socket = new WebSocket(`ws://127.0.0.1:${port}`);
      const button = document.getElementById('echo');
      const reply = document.getElementById('reply');
      socket.onmessage = (message) => { reply.textContent = message.data; };
      button.addEventListener('click', () => socket.send(String(Number(button.textContent) + 1)));
      document.getElementById('field').addEventListener('input', (event) => socket.send(event.target.value));
      socket.onopen = resolve;
    }), http.address().port);
    const actions = { click: (input) => click(page.locator('#echo'), input), key: (input) => keystroke(page.locator('#field'), input) };
    return {
      async measure(kind, input, count) {
        // A tab behind another runs its frames and polling throttled.
        await page.bringToFront();
        if (kind === 'key') await page.focus('#field');
        return measureActions(page, received, 'root', actions[kind](input), count);
      },
      close,
    };
  } catch (error) {
    await close();
    throw error;
  }
}

const ms = (value) => `${value.toFixed(1)} ms`;

// p50 and p95 of a case's latencies over all rounds (each round's result
// has its lists: latencies to the change, frames to the frame after it).
export function latencySummary(results, list = 'latencies') {
  const all = results.flatMap((result) => result[list]);
  return `p50 ${ms(percentile(all, 50))}, p95 ${ms(percentile(all, 95))} (${all.length} times)`;
}

// How far a case's p95 lies above its floor's p95, taken round by round
// (both measured in the same round), the median of the rounds; and whether
// that meets the goal of at most goalMs.
export function marginOverFloor(results, floors, goalMs, list = 'latencies') {
  const margin = median(results.map((result, round) =>
    percentile(result[list], 95) - percentile(floors[round][list], 95)));
  return `p95 ${margin >= 0 ? '+' : ''}${ms(margin)} over the floor's (goal: within ${goalMs} ms): ` +
    `${margin <= goalMs ? 'met' : 'missed'}`;
}
