// Measures the shell's own work per update in headless Chromium: the time its
// WebSocket message handler takes for one update (reading it, applying the
// edits, settling the keyboard focus) when a click marks the first of the
// keyed rows, a constant edit of under 100 bytes, on pages of ~200, ~2,000
// and ~8,000 elements; and the updates each click brings, empty ones apart.
// Each page size has its own app-host and tab; the sizes are measured in
// interleaved rounds, and the ~200-element page is the reference: the goal is
// a handler time on the larger pages within 1.5 times the reference's, taken
// round by round. Runs against the release build unless CANTIVALE_BUILD_DIR
// names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:shell

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { openApp } = await import('../tests/e2e/support/browser.mjs');
const { openRows, pageSize } = await import('./support/test_screens.mjs');
const { countReceivedBytes } = await import('./support/action_latency.mjs');
const { median, rounds } = await import('./support/rounds.mjs');

const sizes = [200, 2000, 8000];
const roundCount = 5;
const clicksPerRound = 40;
const goalRatio = 1.5;

// In the page, before its scripts: times each message listener of the
// shell's socket, keeping the times of edits messages.
function timeShellUpdates() {
  window.shellUpdateTimes = [];
  const add = WebSocket.prototype.addEventListener;
  WebSocket.prototype.addEventListener = function addTimed(type, listener, options) {
    if (type !== 'message' || !this.url.includes('/_shell/ws')) return add.call(this, type, listener, options);
    return add.call(this, type, function timed(event) {
      const start = performance.now();
      try {
        return listener.call(this, event);
      } finally {
        if (event.data.startsWith('{"t":"edits"')) window.shellUpdateTimes.push(performance.now() - start);
      }
    }, options);
  };
}

// Clicks "mark the first" count times, each after the last one's update has
// been handled; returns the handler times and the updates per click.
async function measureClicks(page, received, count) {
  await page.bringToFront();
  const before = { updates: received.updates, empty: received.empty };
  await page.evaluate(() => { window.shellUpdateTimes = []; });
  for (let i = 1; i <= count; ++i) {
    await page.locator('#mark-first').evaluate((button) => button.click());
    await page.waitForFunction((n) => window.shellUpdateTimes.length >= n, i);
  }
  await page.waitForTimeout(200);
  const times = await page.evaluate(() => window.shellUpdateTimes);
  return {
    times,
    mean: times.reduce((sum, time) => sum + time, 0) / times.length,
    updates: (received.updates - before.updates) / count,
    empty: (received.empty - before.empty) / count,
  };
}

const ms = (value) => `${value.toFixed(3)} ms`;

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const apps = [];
try {
  const tabs = [];
  for (const elements of sizes) {
    const app = await openApp(() => startAppHost());
    apps.push(app);
    const page = await app.browser.newPage();
    await page.addInitScript(timeShellUpdates);
    const received = countReceivedBytes(page);
    await page.goto(new URL('/', app.host.origin).href + '#' + app.host.secret);
    process.stdout.write(`growing the rows page to ~${elements} elements... `);
    await openRows(page, elements);
    const size = await pageSize(page);
    console.log(`${size.elements} elements`);
    tabs.push({ page, received, size });
  }
  const measurements = Object.fromEntries(tabs.map(({ page, received }, index) =>
    [index, () => measureClicks(page, received, clicksPerRound)]));
  const results = await rounds(roundCount, measurements);

  const reference = results[0];
  for (const [index, { size }] of tabs.entries()) {
    const result = results[index];
    const means = result.map((round) => round.mean);
    const updates = median(result.map((round) => round.updates));
    const empty = median(result.map((round) => round.empty));
    let line = `rows page of ${size.elements} elements: handler per update ${ms(median(means))} ` +
      `(median of ${roundCount} round means of ${clicksPerRound}); ${updates.toFixed(2)} updates per click, ` +
      `${empty.toFixed(2)} of them empty`;
    if (index > 0) {
      const ratio = median(means.map((mean, round) => mean / reference[round].mean));
      line += `; ${ratio.toFixed(2)}x the ${tabs[0].size.elements}-element page's ` +
        `(goal: within ${goalRatio}x): ${ratio <= goalRatio ? 'met' : 'missed'}`;
    }
    console.log(line);
  }
} finally {
  for (const app of apps) await app.close();
}
