// The measuring tools of the benchmarks that drive app-host in headless
// Chromium: the time from a user action to the first change of the DOM, the
// bytes received over the page's WebSockets, and the floor every server round
// trip stands on -- a bare WebSocket echo measured in the same run.
//
//   const floor = await echoFloor(browser, 200);
//   const echo = await openEcho(browser); await echo.measure('key', 50);
//   await installProbe(page, { rootId: 'web-view', eventType: 'click' });
//   const ms = await measureAction(page, () => button.click());

import { createServer } from 'node:http';
import { createRequire } from 'node:module';

// The WebSocket server that playwright-core bundles (an exported entry point).
const { wsServer: WebSocketServer } = createRequire(import.meta.url)('playwright-core/lib/utilsBundle');

export function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// In the page: for each action (a click or a key press), the time from the
// event to the first change of the DOM below root. Installing again starts a
// new list; each event type and root is watched once.
function probe({ rootId, eventType }) {
  window.latencies = [];
  window.actionProbe ??= { events: new Set(), roots: new Set(), startedAt: null };
  const state = window.actionProbe;
  if (!state.events.has(eventType)) {
    state.events.add(eventType);
    document.addEventListener(eventType, (event) => { state.startedAt = event.timeStamp; }, true);
  }
  if (!state.roots.has(rootId)) {
    state.roots.add(rootId);
    new MutationObserver(() => {
      if (state.startedAt === null) return;
      window.latencies.push(performance.now() - state.startedAt);
      state.startedAt = null;
    }).observe(document.getElementById(rootId), { subtree: true, childList: true, characterData: true, attributes: true });
  }
}

export async function installProbe(page, options) {
  await page.evaluate(probe, options);
}

// Runs act and returns the time from its event to the DOM change it caused.
export async function measureAction(page, act) {
  const before = await page.evaluate(() => window.latencies.length);
  await act();
  await page.waitForFunction((n) => window.latencies.length > n, before);
  return page.evaluate((n) => window.latencies[n], before);
}

// Runs act `count` times, each after the previous one changed the DOM;
// returns the latencies and the bytes received per action.
export async function measureActions(page, received, options, count, act) {
  await installProbe(page, options);
  const bytesBefore = received.bytes;
  const latencies = [];
  for (let i = 1; i <= count; ++i) latencies.push(await measureAction(page, () => act(i)));
  await page.waitForTimeout(200);
  return { latencies, bytes: (received.bytes - bytesBefore) / count };
}

// Counts the bytes and messages the page receives over its WebSockets.
export function countReceivedBytes(page) {
  const received = { bytes: 0, messages: 0 };
  page.on('websocket', (socket) => {
    socket.on('framereceived', (frame) => {
      received.bytes += Buffer.byteLength(frame.payload);
      received.messages += 1;
    });
  });
  return received;
}

// A page that sends one message to a local echo server and changes the DOM
// when the reply arrives: on a click of its button or on a keystroke in its
// text field, so that each kind of user action has its floor measured the
// same way. measure(kind, count) runs `count` actions of that kind.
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
    const actions = {
      click: { eventType: 'click', act: () => page.click('#echo') },
      key: { eventType: 'keydown', act: (i) => page.keyboard.press(i % 2 === 1 ? 'x' : 'Backspace') },
    };
    return {
      async measure(kind, count) {
        const { eventType, act } = actions[kind];
        // A tab behind another runs its frames and polling throttled.
        await page.bringToFront();
        if (kind === 'key') await page.focus('#field');
        return measureActions(page, received, { rootId: 'root', eventType }, count, act);
      },
      close,
    };
  } catch (error) {
    await close();
    throw error;
  }
}

// The click floor, `count` clicks.
export async function echoFloor(browser, count) {
  const echo = await openEcho(browser);
  try {
    return await echo.measure('click', count);
  } finally {
    await echo.close();
  }
}
