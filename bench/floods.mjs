// Measures app-host under floods from local programs without the run secret:
// 1,000 connections that send nothing, waves of honest clients beyond the
// connection cap, and 64 clients that ask for the icon font and never read.
// Under each, and in a control run without one, 10 cold page loads in
// Chromium (a new browser context each: no cache, no open connections) are
// timed until the app's first screen shows with every style sheet and both
// fonts loaded, and one scan with the fake camera is timed from the tap on
// "Scan cards" to the card's resolve request at the fake backend. Each run
// has its own app-host, started with a soft descriptor limit of 1,024 (a
// desktop session's usual one), so that the floods reach its connection cap.
// A slow reader does not learn that app-host cut it off (what was sent waits
// in its buffers), so app-host's open descriptors before and after the loads
// show what the floods hold.
// The goal: under each flood 10 of 10 loads complete within a few times the
// control's median, and the scan reads. Runs against the release build unless
// CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:floods

import { fork } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { hostBinary, library, requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { chromiumArgs } = await import('../tests/e2e/support/browser.mjs');
const { startFakeBackend } = await import('../tests/e2e/support/fake_backend.mjs');
const { fakeCameraArgs, qrVideo } = await import('../tests/e2e/support/fake_camera.mjs');
const { median } = await import('./support/rounds.mjs');

const loads = 10;
const loadLimitMs = 60000;
const scanLimitMs = 60000;
const descriptorLimit = 1024;
const goalRatio = 3;
const card = 'https://cards.cantivale.app/de/1';
const floodClient = path.join(path.dirname(fileURLToPath(import.meta.url)), 'support', 'flood_client.mjs');
const runs = [
  { label: 'control, no flood' },
  { label: '1,000 idle connections', mode: 'idle', count: 1000 },
  { label: 'waves of 600 honest clients', mode: 'burst', count: 600 },
  { label: '64 slow readers of the icon font', mode: 'slow', count: 64 },
];

const openDescriptors = (pid) => readdirSync(`/proc/${pid}/fd`).length;

// app-host behind a shell that lowers its descriptor limit first.
function limitedHostBinary(folder) {
  const wrapper = path.join(folder, 'app-host');
  writeFileSync(wrapper, `#!/bin/sh\nulimit -n ${descriptorLimit}\nexec "${hostBinary()}" "$@"\n`, { mode: 0o755 });
  return wrapper;
}

async function startFlood({ mode, count }, origin) {
  const url = new URL(origin);
  const child = fork(floodClient, [mode, url.hostname, url.port, String(count)]);
  await new Promise((resolve, reject) => {
    child.once('message', resolve);
    child.once('exit', (code) => reject(new Error(`the ${mode} flood ended with ${code}`)));
  });
  let counts;
  return {
    // Its counts; stops it on the first call.
    stop() {
      counts ??= new Promise((resolve) => {
        child.once('message', resolve);
        child.send('stop');
      });
      return counts;
    },
  };
}

// In the page: the app's first screen shows, every style sheet has loaded,
// and both fonts have loaded (asked for, as the screens use them).
async function renderedCompletely() {
  if (!document.querySelector('#web-view h1, #web-view h2')) return false;
  if ([...document.querySelectorAll('link[rel=stylesheet]')].some((link) => !link.sheet)) return false;
  try {
    await Promise.all([document.fonts.load('400 16px Roboto'), document.fonts.load('24px "Material Symbols Outlined"')]);
  } catch {
    return false;
  }
  const loaded = [...document.fonts].filter((face) => face.status === 'loaded')
    .map((face) => face.family.replaceAll('"', ''));
  return loaded.includes('Roboto') && loaded.includes('Material Symbols Outlined');
}

// Milliseconds from the start of the load to a complete render, or why not.
async function coldLoad(browser, address) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  const started = performance.now();
  try {
    await page.goto(address, { timeout: loadLimitMs });
    await page.waitForFunction(renderedCompletely, null, { timeout: loadLimitMs, polling: 50 });
    return { ms: performance.now() - started, context, page };
  } catch (error) {
    return { failed: error.message.split('\n')[0], context, page };
  }
}

// From the tap on "Scan cards" to the card's first request at the backend (a
// stored resolution's lookup, or a resolve once none is stored).
async function scan(page, backend) {
  const cardRequest = /^(GET \/api\/v1\/resolutions\/|POST \/api\/v1\/resolve)/;
  const resolves = () => backend.requests().filter((line) => cardRequest.test(line)).length;
  const picker = page.getByRole('heading', { name: 'How should songs play?' });
  const start = page.getByRole('heading', { name: 'How do you want to play?' });
  await picker.or(start).waitFor({ timeout: scanLimitMs });
  if (await picker.isVisible()) {
    await page.locator('.card-service-row', { hasText: 'Preview in app' }).click();
    await page.getByRole('button', { name: 'Continue' }).click();
    await start.waitFor({ timeout: scanLimitMs });
  }
  const before = resolves();
  const started = performance.now();
  await page.locator('.card-option-row', { hasText: 'Scan cards' }).click();
  while (resolves() === before) {
    if (performance.now() - started > scanLimitMs) return { failed: `no read in ${scanLimitMs / 1000} s` };
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  return { ms: performance.now() - started };
}

async function measure(run, browser, backend, folder) {
  const host = await startAppHost({
    binary: limitedHostBinary(folder),
    appLibrary: library('cantivale-app'),
    args: ['--backend', backend.address],
  });
  let flood;
  try {
    if (run.mode) flood = await startFlood(run, host.origin);
    // Let the flood take hold.
    await new Promise((resolve) => setTimeout(resolve, run.mode ? 2000 : 0));
    const descriptors = [openDescriptors(host.pid)];
    const times = [];
    const failures = [];
    let last;
    for (let i = 0; i < loads; ++i) {
      if (last) await last.context.close();
      last = await coldLoad(browser, host.address);
      if (last.failed) failures.push(last.failed);
      else times.push(last.ms);
    }
    descriptors.push(openDescriptors(host.pid));
    const scanned = last.failed ? { failed: 'the last load did not render' }
      : await scan(last.page, backend).catch((error) => ({ failed: error.message.split('\n')[0] }));
    await last.context.close();
    return { times, failures, scanned, descriptors, counts: await flood?.stop() };
  } finally {
    await flood?.stop();
    await host.stop();
  }
}

function describe(result, control) {
  const { times, failures, scanned, descriptors, counts } = result;
  const lines = [];
  if (times.length) {
    const ratio = control ? ` (${(median(times) / control).toFixed(1)}x the control's median)` : '';
    lines.push(`${times.length} of ${loads} loads rendered completely: median ${median(times).toFixed(0)} ms, ` +
      `slowest ${Math.max(...times).toFixed(0)} ms${ratio}`);
  } else {
    lines.push(`0 of ${loads} loads rendered completely`);
  }
  for (const failure of new Set(failures)) lines.push(`not rendered: ${failure}`);
  lines.push(scanned.failed ? `scan: ${scanned.failed}` : `scan read in ${scanned.ms.toFixed(0)} ms`);
  lines.push(`app-host's open descriptors: ${descriptors[0]} before the loads, ${descriptors[1]} after them`);
  if (counts) {
    const closed = counts.closedByServer ? `, ${counts.closedByServer} closed by app-host` : '';
    const requests = counts.requests ? `; ${counts.requests} requests, ${counts.answered} answered, ` +
      `${counts.lost} lost${counts.lost ? ` ${JSON.stringify(counts.errors)}` : ''}` : '';
    lines.push(`flood: ${counts.connections} connections${closed}${requests}`);
  }
  return lines;
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}; app-host's descriptor limit ${descriptorLimit}`);
const folder = mkdtempSync(path.join(tmpdir(), 'cantivale-floods-'));
const backend = await startFakeBackend();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: [...chromiumArgs, ...fakeCameraArgs(qrVideo(card))],
});
try {
  let control;
  let met = true;
  for (const run of runs) {
    const result = await measure(run, browser, backend, folder);
    const controlMedian = control && median(control.times);
    if (!run.mode) control = result;
    const complete = result.times.length === loads && !result.scanned.failed;
    const fast = !controlMedian || median(result.times) <= goalRatio * controlMedian;
    if (run.mode) met &&= complete && fast;
    console.log(`${run.label}:`);
    for (const line of describe(result, controlMedian)) console.log(`  ${line}`);
  }
  console.log(`goal: under each flood ${loads} of ${loads} complete loads with a median within ${goalRatio}x ` +
    `the control's, and a scan that reads: ${met ? 'met' : 'missed'}`);
} finally {
  await browser.close();
  await backend.stop();
  rmSync(folder, { recursive: true, force: true });
}
