// Measures app-host in headless Chromium: cold start to first paint; for a
// click (real input, as a player's) on pages of the sizes the app reaches,
// the time to the DOM change and to the next animation frame after it,
// against a bare WebSocket echo clicked the same way; and app-host's peak
// resident memory. The pages: a counter (a handful of elements), the set-up
// screen with ten players, their photos and all tags, ten timelines of
// twenty cards, and a synthetic page of keyed rows at ~600 and ~2,000
// elements. Floor and pages are measured in interleaved rounds; the goal is
// p95 within 2 ms of the floor's p95 (round by round), to the change and to
// the frame. Runs against the release build unless CANTIVALE_BUILD_DIR names
// another.
//
// Headless Chromium paces frames by its own clock, which alone puts a click
// up to a frame from its next frame; so everything is measured twice: with
// that pacing and with --disable-frame-rate-limit, where frames follow the
// changes at once.
//
//   cmake --preset release && cmake --build --preset release && npm run bench

import { readFileSync } from 'node:fs';

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { launchBrowser } = await import('../tests/e2e/support/browser.mjs');
const { showTestPage } = await import('../tests/e2e/support/test_pages.mjs');
const { click, countReceivedBytes, latencySummary, marginOverFloor, measureActions, openEcho } =
  await import('./support/action_latency.mjs');
const { rounds } = await import('./support/rounds.mjs');
const { openRows, openSetup, openTimelines, pageSize, timelineGapClick } = await import('./support/test_screens.mjs');

const roundCount = 3;
const clicksPerRound = 40;
const goalMs = 2;
const coldStartGoalMs = 300;

const cases = [
  { label: 'counter', open: (page) => showTestPage(page, '/', '#counter'),
    action: (page) => click(page.locator('#counter'), 'real') },
  { label: 'set-up, ten players with photos, all tags; chip click', open: openSetup,
    action: (page) => click(page.locator('.tag-chips button').nth(4), 'real') },
  { label: 'ten timelines of twenty; gap click', open: openTimelines, action: (page) => timelineGapClick(page, 'real') },
  ...[600, 2000].map((elements) => ({ label: `keyed rows, ~${elements} elements; mark the first`,
    open: (page) => openRows(page, elements), action: (page) => click(page.locator('#mark-first'), 'real') })),
];

function peakResidentMiB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(status.match(/VmHWM:\s+(\d+) kB/)[1]) / 1024;
}

// Spawns app-host and opens its page: the times to the printed address and
// to the first frame after the app's first render.
async function coldStart(browser) {
  const spawnedAt = Date.now();
  const host = await startAppHost();
  const printedAt = Date.now();
  const page = await browser.newPage();
  await page.goto(host.address);
  const paintedAt = await page.evaluate(() => new Promise((resolve) => {
    const painted = () => requestAnimationFrame(() => resolve(performance.timeOrigin + performance.now()));
    if (document.getElementById('counter')) return painted();
    new MutationObserver((_, observer) => {
      if (!document.getElementById('counter')) return;
      observer.disconnect();
      painted();
    }).observe(document.getElementById('web-view'), { childList: true, subtree: true });
  }));
  return { host, page, printed: printedAt - spawnedAt, painted: Math.round(paintedAt - spawnedAt) };
}

async function measure(label, extraArgs) {
  const browser = await launchBrowser({ extraArgs });
  let host;
  let echo;
  try {
    const start = await coldStart(browser);
    host = start.host;
    const { page } = start;
    const received = countReceivedBytes(page);
    echo = await openEcho(browser);
    const sizes = [];
    const measurements = { floor: () => echo.measure('click', 'real', clicksPerRound) };
    for (const [index, { open, action }] of cases.entries()) {
      measurements[index] = async () => {
        await page.bringToFront();
        await open(page);
        sizes[index] ??= await pageSize(page);
        return measureActions(page, received, 'web-view', action(page), clicksPerRound);
      };
    }
    const results = await rounds(roundCount, measurements);

    console.log(`${label}:`);
    console.log(`  cold start: ${start.printed} ms to the printed address, ${start.painted} ms to the first paint ` +
      `of the app (goal ${coldStartGoalMs} ms: ${start.painted <= coldStartGoalMs ? 'met' : 'missed'})`);
    console.log(`  floor, bare WebSocket echo, real click: to the change ${latencySummary(results.floor)}; ` +
      `to the frame ${latencySummary(results.floor, 'frames')}`);
    for (const [index, { label: page }] of cases.entries()) {
      const result = results[index];
      console.log(`  ${page} (${sizes[index].elements} elements, ${sizes[index].bytes} bytes):`);
      for (const [list, name] of [['latencies', 'change'], ['frames', 'frame']]) {
        console.log(`    to the ${name}: ${latencySummary(result, list)}; ` +
          `${marginOverFloor(result, results.floor, goalMs, list)}`);
      }
    }
    console.log(`  app-host peak resident memory: ${peakResidentMiB(host.pid).toFixed(1)} MiB`);
  } finally {
    await echo?.close();
    await browser.close();
    await host?.stop();
  }
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
await measure('Chromium with its own frame pacing', []);
await measure('Chromium with --disable-frame-rate-limit', ['--disable-frame-rate-limit']);
