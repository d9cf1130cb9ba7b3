// Measures the camera scanner in headless Chromium with the fake camera:
// with a card's QR code in view, the time from the scan's start (the click
// that calls ScanAsync) to its result on the page, over 20 scans, camera
// start included, and from the page's last frame message to the result; with
// no code in view, the decoder thread's frames per second and share of one
// core while the scanner keeps looking, and the page's time from a new video
// frame to its message. The floor, measured in the same browser after each
// scan, is the camera alone: getUserMedia to the first video frame in a page
// of app-host's origin. Runs against
// the release build unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:scan

import { readdirSync, readFileSync } from 'node:fs';

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { launchBrowser } = await import('../tests/e2e/support/browser.mjs');
const { fakeCameraArgs, qrVideo } = await import('../tests/e2e/support/fake_camera.mjs');
const { median, percentile } = await import('./support/rounds.mjs');

const scans = 20;
const lookingSeconds = 5;
const card = 'HITS-0042';
const clockTicks = 100;
const goalMs = 500;

function summary(values) {
  return `median ${percentile(values, 50).toFixed(1)} ms, p95 ${percentile(values, 95).toFixed(1)} ms`;
}

// CPU seconds of app-host's decoder thread so far.
function decoderCpuSeconds(pid) {
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    if (readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').trim() !== 'qr-decoder') continue;
    const fields = readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8').split(') ')[1].split(' ');
    return (Number(fields[11]) + Number(fields[12])) / clockTicks;
  }
  throw new Error('app-host has no qr-decoder thread');
}

// Counts the video frames the page sends and the whole pictures it sends
// after a video frame's viewfinder part (a frame whose viewfinder is all of
// it); keeps when the last frame went and how long the page took from a new
// video frame to sending it.
function countFrames() {
  window.framesSent = 0;
  window.wholeAfterPart = 0;
  window.grabTimes = [];
  let newFrameAt = null;
  let lastWasPart = false;
  const watch = HTMLVideoElement.prototype.requestVideoFrameCallback;
  HTMLVideoElement.prototype.requestVideoFrameCallback = function watchedCallback(callback) {
    return watch.call(this, (...args) => {
      newFrameAt = performance.now();
      callback(...args);
    });
  };
  const send = WebSocket.prototype.send;
  WebSocket.prototype.send = function countedSend(data) {
    if (typeof data !== 'string') {
      const [width, height, left, top, partWidth, partHeight] = new Uint16Array(data.slice(0, 12).buffer);
      const part = left === 0 && top === 0 && partWidth === width && partHeight === height;
      if (lastWasPart && !part) window.wholeAfterPart += 1;
      else window.framesSent += 1;
      lastWasPart = part;
      window.lastFrameSentAt = performance.now();
      if (newFrameAt !== null) window.grabTimes.push(window.lastFrameSentAt - newFrameAt);
      newFrameAt = null;
    }
    return send.call(this, data);
  };
}

async function scanOnce(page, number) {
  return page.evaluate((n) => new Promise((resolve) => {
    const result = document.getElementById('scan-result');
    const button = document.getElementById('scan');
    let started = 0;
    new MutationObserver((_, observer) => {
      if (!result.textContent.startsWith(`Scan ${n}: Scanned`)) return;
      observer.disconnect();
      const now = performance.now();
      resolve({ total: now - started, afterFrame: now - window.lastFrameSentAt });
    }).observe(result, { childList: true, characterData: true, subtree: true });
    started = performance.now();
    button.click();
  }), number);
}

// A page of app-host's origin that is not the app (the camera needs a secure
// origin such as 127.0.0.1; about:blank is none).
async function openCameraFloor(browser) {
  const page = await browser.newPage();
  await page.goto(`${host.origin}/_shell/shell.css`);
  return {
    measure: () => page.evaluate(async () => {
      const started = performance.now();
      const stream = await navigator.mediaDevices.getUserMedia({ video: { width: 640, height: 480 } });
      const video = document.createElement('video');
      video.muted = true;
      video.srcObject = stream;
      await video.play();
      await new Promise((resolve) => video.requestVideoFrameCallback(resolve));
      const elapsed = performance.now() - started;
      for (const track of stream.getTracks()) track.stop();
      return elapsed;
    }),
    close: () => page.close(),
  };
}

// A phone-sized page of the app on the scanner page, counting its frames.
async function openScanPage(browser) {
  const page = await browser.newPage();
  await page.setViewportSize({ width: 390, height: 844 });
  await page.addInitScript(countFrames);
  await page.goto(host.address);
  await page.waitForSelector('#to-scan, #scan');
  if (await page.locator('#to-scan').count()) await page.click('#to-scan');
  await page.waitForSelector('#scan');
  return page;
}

// Scans, each followed by its floor, so that both see the same load.
async function scanToResult(browser) {
  const page = await openScanPage(browser);
  const camera = await openCameraFloor(browser);
  const results = [];
  const floor = [];
  for (let i = 1; i <= scans; ++i) {
    await page.bringToFront();
    results.push(await scanOnce(page, i));
    floor.push(await camera.measure());
  }
  const framesPerScan = (await page.evaluate(() => window.framesSent)) / scans;
  await camera.close();
  await page.close();
  return {
    times: results.map((result) => result.total),
    afterFrame: results.map((result) => result.afterFrame),
    floor,
    framesPerScan,
  };
}

// The scanner open with no code in view: the decoder reads every frame.
async function decoderLoad(browser) {
  const page = await openScanPage(browser);
  await page.click('#scan');
  await page.getByRole('button', { name: 'Cancel' }).waitFor();
  await page.waitForFunction(() => window.framesSent > 0);
  const [frames, wholes] = await page.evaluate(() => [window.framesSent, window.wholeAfterPart]);
  const cpu = decoderCpuSeconds(host.pid);
  const started = performance.now();
  await page.waitForTimeout(lookingSeconds * 1000);
  const wall = (performance.now() - started) / 1000;
  const result = {
    framesPerSecond: ((await page.evaluate(() => window.framesSent)) - frames) / wall,
    wholesPerSecond: ((await page.evaluate(() => window.wholeAfterPart)) - wholes) / wall,
    coreShare: (decoderCpuSeconds(host.pid) - cpu) / wall,
    grabTimes: await page.evaluate(() => window.grabTimes),
  };
  await page.getByRole('button', { name: 'Cancel' }).click();
  await page.close();
  return result;
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const cardCamera = await launchBrowser({ extraArgs: fakeCameraArgs(qrVideo(card)) });
const emptyCamera = await launchBrowser({ extraArgs: fakeCameraArgs(qrVideo('')) });
const host = await startAppHost();
try {
  const { times, afterFrame, floor, framesPerScan } = await scanToResult(cardCamera);
  const load = await decoderLoad(emptyCamera);

  const met = percentile(times, 50) < goalMs ? 'met' : 'missed';
  console.log(`scan to result (${scans} scans): ${summary(times)} (goal: median under ${goalMs} ms, ${met}), ` +
    `${framesPerScan.toFixed(1)} frames a scan`);
  console.log(`last message sent to result: ${summary(afterFrame)}`);
  console.log(`camera alone, getUserMedia to first frame (floor): ${summary(floor)}`);
  console.log(`ratio scan / floor, scan by scan: median ${median(times.map((t, i) => t / floor[i])).toFixed(2)}`);
  console.log(`decoder with no code in view (${lookingSeconds} s): ${load.framesPerSecond.toFixed(1)} frames/s ` +
    `(whole picture asked for ${load.wholesPerSecond.toFixed(1)}/s), ` +
    `${(load.coreShare * 100).toFixed(1)}% of one core, ` +
    `new video frame to frame sent: ${summary(load.grabTimes)}`);
} finally {
  await cardCamera.close();
  await emptyCamera.close();
  await host.stop();
}
