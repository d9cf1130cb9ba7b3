// Measures app-host in headless Chromium: cold start to first paint, the time
// from a click to the next animation frame after the DOM changed (200 clicks,
// median and p95), and app-host's peak resident memory. Runs against the
// release build unless CANTIVALE_BUILD_DIR names another.
//
// Headless Chromium paces frames by its own clock, which alone puts a click
// ~25 ms from its next frame; so each figure comes with a baseline (a click
// that changes the DOM in the page itself, no app-host involved) and again
// with --disable-frame-rate-limit, where frames follow the changes at once.
// The time from the click to the DOM change is what the app and the bridge
// take, whatever the browser's frame clock.
//
//   cmake --preset release && cmake --build --preset release && npm run bench

import { readFileSync } from 'node:fs';

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { launchBrowser } = await import('../tests/e2e/support/browser.mjs');

const clicks = 200;

function summary(latencies) {
  const sorted = [...latencies].sort((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
  return `median ${at(50).toFixed(1)} ms, p95 ${at(95).toFixed(1)} ms, max ${sorted.at(-1).toFixed(1)} ms`;
}

function peakResidentMiB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(status.match(/VmHWM:\s+(\d+) kB/)[1]) / 1024;
}

// In the page: for each click, the time from the click event to the DOM
// below root changing, and to the first animation frame after that change.
function installProbe(rootId) {
  window.latencies = { change: [], frame: [] };
  let clickedAt = null;
  document.addEventListener('click', (event) => { clickedAt = event.timeStamp; }, true);
  new MutationObserver(() => {
    if (clickedAt === null) return;
    const start = clickedAt;
    clickedAt = null;
    window.latencies.change.push(performance.now() - start);
    requestAnimationFrame(() => window.latencies.frame.push(performance.now() - start));
  }).observe(document.getElementById(rootId), { subtree: true, childList: true, characterData: true, attributes: true });
}

async function clickLatencies(page, selector, rootId) {
  await page.evaluate(installProbe, rootId);
  for (let i = 1; i <= clicks; ++i) {
    await page.click(selector);
    await page.waitForFunction((n) => window.latencies.frame.length >= n, i);
  }
  return page.evaluate(() => window.latencies);
}

// The same clicks on a page that changes its own DOM on the next task.
async function baselineLatencies(browser) {
  const page = await browser.newPage();
  await page.setContent('<main id="root"><button id="local">0</button></main>');
  await page.evaluate(() => {
    const button = document.getElementById('local');
    button.addEventListener('click', () => setTimeout(() => { button.textContent = String(Number(button.textContent) + 1); }));
  });
  const latencies = await clickLatencies(page, '#local', 'root');
  await page.close();
  return latencies;
}

async function measure(label, extraArgs) {
  const browser = await launchBrowser({ extraArgs });
  let host;
  try {
    const spawnedAt = Date.now();
    host = await startAppHost();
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
    const app = await clickLatencies(page, '#counter', 'web-view');
    const baseline = await baselineLatencies(browser);

    console.log(`${label}:`);
    console.log(`  cold start: ${printedAt - spawnedAt} ms to the printed address, ` +
      `${Math.round(paintedAt - spawnedAt)} ms to the first paint of the app (goal 300 ms)`);
    console.log(`  click to DOM change, app-host (${clicks} clicks): ${summary(app.change)}`);
    console.log(`  click to next frame, app-host (${clicks} clicks): ${summary(app.frame)} (goal p95 <= 16 ms)`);
    console.log(`  click to next frame, page alone (${clicks} clicks): ${summary(baseline.frame)}`);
    console.log(`  app-host peak resident memory: ${peakResidentMiB(host.pid).toFixed(1)} MiB`);
  } finally {
    await browser.close();
    await host?.stop();
  }
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
await measure('Chromium with its own frame pacing', []);
await measure('Chromium with --disable-frame-rate-limit', ['--disable-frame-rate-limit']);
