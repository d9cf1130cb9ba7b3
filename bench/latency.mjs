// Measures app-host in headless Chromium: cold start to first paint, the time
// from a click to the next animation frame after the DOM changed (200 clicks,
// median and p95), and app-host's peak resident memory. Runs against the
// release build unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench

import { readFileSync } from 'node:fs';

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { launchBrowser } = await import('../tests/e2e/support/browser.mjs');

const clicks = 200;

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function peakResidentKiB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(status.match(/VmHWM:\s+(\d+) kB/)[1]);
}

// In the page: after each click, the time from the click event to the first
// animation frame after the web view's DOM changed.
function installProbe() {
  const webView = document.getElementById('web-view');
  window.latencies = [];
  let clickedAt = null;
  document.addEventListener('click', (event) => { clickedAt = event.timeStamp; }, true);
  new MutationObserver(() => {
    if (clickedAt === null) return;
    const start = clickedAt;
    clickedAt = null;
    requestAnimationFrame(() => window.latencies.push(performance.now() - start));
  }).observe(webView, { subtree: true, childList: true, characterData: true, attributes: true });
}

async function main() {
  requireBuild();
  const browser = await launchBrowser();
  const spawnedAt = Date.now();
  const host = await startAppHost();
  const printedAt = Date.now();
  try {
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

    await page.evaluate(installProbe);
    for (let i = 1; i <= clicks; ++i) {
      await page.click('#counter');
      await page.waitForFunction((n) => window.latencies.length >= n, i);
    }
    const latencies = (await page.evaluate(() => window.latencies)).sort((a, b) => a - b);
    const pid = host.pid;

    console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
    console.log(`cold start: ${printedAt - spawnedAt} ms to the printed address, ` +
      `${Math.round(paintedAt - spawnedAt)} ms to the first paint of the app (goal 300 ms)`);
    console.log(`click to next frame over ${latencies.length} clicks: median ${percentile(latencies, 50).toFixed(1)} ms, ` +
      `p95 ${percentile(latencies, 95).toFixed(1)} ms, max ${latencies.at(-1).toFixed(1)} ms (goal p95 <= 16 ms)`);
    console.log(`app-host peak resident memory: ${(peakResidentKiB(pid) / 1024).toFixed(1)} MiB`);
  } finally {
    await browser.close();
    await host.stop();
  }
}

await main();
