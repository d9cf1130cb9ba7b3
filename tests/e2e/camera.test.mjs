// The camera scanner in the real browser, with Chromium's fake camera playing
// a video of a card's QR code (or of no code): a scan reads the card, also
// one held closer than the viewfinder's frame and in a browser without
// VideoFrame, and
// cancel, back, a hidden tab and a reload end it as Cancelled; without the
// user's yes to the camera prompt it ends as PermissionDenied. The scanner's
// texts stay readable over a white and a grey table, its torch button tells
// a camera without a torch, and a camera socket that closes is opened again
// (one that keeps failing says so, with a way on).

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { expectAccessible } from './support/accessibility.mjs';
import { requireBuild, startAppHost } from './support/app_host.mjs';
import { launchBrowser } from './support/browser.mjs';
import { fakeCameraArgs, greyVideo, qrVideo } from './support/fake_camera.mjs';
import { pathOf, waitForText } from './support/page_text.mjs';
import { scannerOpened, watchScanner } from './support/scanner.mjs';

const card = 'HITS-0042';
const scanTimeout = 10000;
// The camera's luma level that the browser shows as about rgb(225, 225, 225).
const BRIGHT_LEVEL = 209;

describe('the camera scanner', () => {
  let host;
  const browsers = {};

  before(async () => {
    requireBuild();
    host = await startAppHost();
    browsers.card = await launchBrowser({ extraArgs: fakeCameraArgs(qrVideo(card)) });
    // 8 pixels a module: the code spans 232 of the video's 480 rows, the viewfinder about 150.
    browsers.closeCard = await launchBrowser({ extraArgs: fakeCameraArgs(qrVideo(card, 8)) });
    browsers.blank = await launchBrowser({ extraArgs: fakeCameraArgs(qrVideo('')) });
    browsers.refusing = await launchBrowser({ extraArgs: fakeCameraArgs(qrVideo(card), { acceptPermission: false }) });
    // A white table and a mid-grey one under the camera.
    browsers.bright = await launchBrowser({ extraArgs: fakeCameraArgs(greyVideo(BRIGHT_LEVEL)) });
    browsers.grey = await launchBrowser({ extraArgs: fakeCameraArgs(greyVideo(128)) });
  });

  after(async () => {
    for (const browser of Object.values(browsers)) await browser.close().catch(() => {});
    await host?.stop();
  });

  // A phone-sized page of the app on the scanner page. The app keeps its
  // place between pages, so only the first one follows the link there.
  async function openScanPage(browser) {
    const page = await browser.newPage();
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto(`${host.origin}/#${host.secret}`);
    await page.waitForSelector('#to-scan, #scan');
    if (await page.locator('#to-scan').count()) await page.click('#to-scan');
    await page.getByRole('button', { name: 'Scan a card' }).waitFor();
    return page;
  }

  // The text the next scan's result will show; scans are counted across tests.
  async function nextResult(page, outcome) {
    const shown = await page.locator('#scan-result').textContent();
    const last = Number(/^Scan (\d+)/.exec(shown)?.[1] ?? 0);
    return `Scan ${last + 1}: ${outcome}`;
  }

  // For a scanner that stays open (no card in view, or no frame reaches
  // app-host): its dialog shows, then its video.
  async function startScan(page) {
    await page.getByRole('button', { name: 'Scan a card' }).click();
    const scanner = page.getByRole('dialog', { name: 'Scan a song card' });
    await scanner.waitFor();
    await page.waitForFunction(() => document.querySelector('.camera-video')?.videoWidth > 0);
    return scanner;
  }

  // A card in view is read from the video's first frame and the scanner
  // closes at once, so neither its video nor its dialog is waited for in the
  // page; the page notes the dialog as it opens.
  async function startCardScan(page) {
    await watchScanner(page);
    await page.getByRole('button', { name: 'Scan a card' }).click();
    await scannerOpened(page);
    return page.getByRole('dialog', { name: 'Scan a song card' });
  }

  // How the page reads the video's pictures: it counts the frames it copies
  // straight from the video, or has no VideoFrame and draws them on a canvas.
  const readers = {
    videoFrame: () => {
      window.framesCopied = 0;
      const copyTo = VideoFrame.prototype.copyTo;
      VideoFrame.prototype.copyTo = function countedCopyTo(...args) {
        window.framesCopied += 1;
        return copyTo.apply(this, args);
      };
    },
    canvas: () => {
      delete window.VideoFrame;
    },
  };

  const cards = [
    { camera: 'card', held: 'in front of the camera', reader: 'videoFrame' },
    { camera: 'closeCard', held: "held closer than the viewfinder's frame", reader: 'videoFrame' },
    { camera: 'card', held: 'in front of the camera, drawn through a canvas', reader: 'canvas' },
  ];
  for (const { camera, held, reader } of cards) {
    test(`a scan returns the text of the card ${held} and closes the scanner`, async () => {
      const page = await openScanPage(browsers[camera]);
      await page.evaluate(readers[reader]);
      const expected = await nextResult(page, `Scanned ${card}`);
      const scanner = await startCardScan(page);
      await waitForText(page, '#scan-result', expected, scanTimeout);
      await scanner.waitFor({ state: 'detached' });
      assert.equal(await page.evaluate(() => document.querySelectorAll('video').length), 0);
      if (reader === 'videoFrame') {
        assert.ok(await page.evaluate(() => window.framesCopied > 0), 'the page read no frame straight from the video');
      }
      await page.close();
    });
  }

  test('the scanner shows its texts, viewfinder and buttons over the page', async () => {
    const page = await openScanPage(browsers.blank);
    const scanner = await startScan(page);
    assert.equal(await scanner.getByText('Hold the QR code inside the frame').count(), 1);
    const box = await page.locator('.camera-viewfinder').boundingBox();
    // Sub-pixel layout can land a hair under the size the style sets.
    assert.deepEqual([box.width, box.height].map(Math.round), [260, 260]);
    await scanner.getByRole('button', { name: 'Torch on' }).waitFor();
    // CANTIVALE_SCANNER_SCREENSHOT=file.png keeps a picture of the scanner to look at.
    const screenshot = process.env.CANTIVALE_SCANNER_SCREENSHOT;
    if (screenshot) await page.screenshot({ path: screenshot });
    await scanner.getByRole('button', { name: 'Cancel' }).click();
    await page.close();
  });

  test('cancel ends the scan as Cancelled and stops the camera', async () => {
    const page = await openScanPage(browsers.blank);
    const expected = await nextResult(page, 'Cancelled -');
    const scanner = await startScan(page);
    await scanner.getByRole('button', { name: 'Cancel' }).click();
    await waitForText(page, '#scan-result', expected);
    await scanner.waitFor({ state: 'detached' });
    await page.close();
  });

  test('the browser back action closes the scanner as Cancelled and leaves the address as it was', async () => {
    const page = await openScanPage(browsers.blank);
    await page.getByRole('link', { name: 'Next round' }).click();
    await page.waitForURL(/round=2/);
    const expected = await nextResult(page, 'Cancelled -');
    await startScan(page);
    await page.goBack();
    await waitForText(page, '#scan-result', expected);
    assert.equal(pathOf(page) + new URL(page.url()).search, '/scan?round=2');
    assert.equal(await page.getByRole('dialog').count(), 0);
    await page.close();
  });

  // Headless Chromium keeps every tab visible, so the page is told it was
  // hidden the way the browser tells it: visibilityState and its event.
  test('the tab going hidden ends the scan as Cancelled', async () => {
    const page = await openScanPage(browsers.blank);
    const expected = await nextResult(page, 'Cancelled -');
    const scanner = await startScan(page);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitForText(page, '#scan-result', expected);
    await scanner.waitFor({ state: 'detached' });
    await page.close();
  });

  test('a reload while the scanner is open ends the scan as Cancelled', async () => {
    const page = await openScanPage(browsers.blank);
    const expected = await nextResult(page, 'Cancelled -');
    await startScan(page);
    await page.reload();
    await waitForText(page, '#scan-result', expected);
    assert.equal(await page.getByRole('dialog').count(), 0);
    await page.close();
  });

  // A frame: a 2 x 1 picture whose viewfinder is its first pixel, in full range.
  const frame = [2, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 255, 255];
  // An 8 x 1 frame of stripes two pixels wide, all of it the viewfinder: fine detail, as of a card coming into view.
  const stripes = [8, 0, 1, 0, 0, 0, 0, 0, 8, 0, 1, 0, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255];

  test('the camera socket stops a frame when no scanner is open and closes on anything but a frame', async () => {
    const page = await openScanPage(browsers.blank);
    const replies = await page.evaluate(async ({ secret, frameBytes }) => {
      const open = () => new Promise((resolve) => {
        const socket = new WebSocket(`ws://${location.host}/_shell/camera?s=${secret}`);
        socket.binaryType = 'arraybuffer';
        socket.addEventListener('open', () => resolve(socket));
      });
      const reply = (socket, message) => new Promise((resolve) => {
        socket.addEventListener('message', (event) => resolve(event.data));
        socket.addEventListener('close', (event) => resolve(`closed ${event.code}`));
        socket.send(message);
      });
      const frame = new Uint8Array(frameBytes);
      const tooLarge = new Uint8Array(14 + 1025 * 1024);
      return [
        await reply(await open(), frame),
        await reply(await open(), 'next'),
        await reply(await open(), frame.slice(0, 13)),
        await reply(await open(), tooLarge),
      ];
    }, { secret: host.secret, frameBytes: frame });
    assert.deepEqual(replies, ['stop', 'closed 1008', 'closed 1008', 'closed 1009']);
    await page.close();
  });

  test('while scanning, a detailed viewfinder part without a code asks for the whole picture, which asks for the next frame', async () => {
    const page = await openScanPage(browsers.blank);
    // The scanner's own socket stays open and unanswered, so it never closes
    // and opens again over this test's socket, which reaches app-host alone.
    let sockets = 0;
    await page.routeWebSocket(/\/_shell\/camera/, (socket) => {
      sockets += 1;
      if (sockets > 1) socket.connectToServer();
    });
    const scanner = await startScan(page);
    const replies = await page.evaluate(async ({ secret, frameBytes }) => {
      const socket = await new Promise((resolve) => {
        const opened = new WebSocket(`ws://${location.host}/_shell/camera?s=${secret}`);
        opened.addEventListener('open', () => resolve(opened));
      });
      const reply = (message) => new Promise((resolve) => {
        socket.addEventListener('message', (event) => resolve(event.data), { once: true });
        socket.send(message);
      });
      const frame = new Uint8Array(frameBytes);
      const answers = [await reply(frame), await reply(frame), await reply(frame)];
      socket.close();
      return answers;
    }, { secret: host.secret, frameBytes: stripes });
    assert.deepEqual(replies, ['whole', 'next', 'whole']);
    await scanner.getByRole('button', { name: 'Cancel' }).click();
    await page.close();
  });

  test('a new camera socket replaces the one before, which closes', async () => {
    const page = await openScanPage(browsers.blank);
    const events = await page.evaluate(async ({ secret, frameBytes }) => {
      const seen = [];
      const open = (name) => new Promise((resolve) => {
        const socket = new WebSocket(`ws://${location.host}/_shell/camera?s=${secret}`);
        socket.addEventListener('open', () => resolve(socket));
        socket.addEventListener('message', (event) => seen.push(`${name}: ${event.data}`));
        socket.addEventListener('close', () => seen.push(`${name}: closed`));
      });
      const first = await open('first');
      const closed = new Promise((resolve) => first.addEventListener('close', resolve));
      const second = await open('second');
      // A first socket left open shows in what was seen, not as a hang.
      await Promise.race([closed, new Promise((resolve) => setTimeout(resolve, 3000))]);
      const answered = new Promise((resolve) => second.addEventListener('message', resolve));
      second.send(new Uint8Array(frameBytes));
      await answered;
      second.close();
      return seen;
    }, { secret: host.secret, frameBytes: frame });
    assert.deepEqual(events, ['first: closed', 'second: stop']);
    await page.close();
  });

  // The contrast of each scanner text against what lies under it: the
  // camera's picture (read from the video) with every background between it
  // and the text laid over it, as the browser composites them.
  function scannerContrasts() {
    const video = document.querySelector('.camera-video');
    const canvas = document.createElement('canvas');
    canvas.width = video.videoWidth;
    canvas.height = video.videoHeight;
    const context = canvas.getContext('2d');
    context.drawImage(video, 0, 0);
    const picture = [...context.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data.slice(0, 3)];
    const rgba = (text) => {
      const [r, g, b, a = 1] = text.match(/[\d.]+/g).map(Number);
      return [r, g, b, a];
    };
    const under = (element) => {
      const layers = [];
      for (let node = element; node && !node.classList.contains('camera-layer'); node = node.parentElement) {
        layers.unshift(rgba(getComputedStyle(node).backgroundColor));
      }
      return layers.reduce((below, [r, g, b, a]) => [r, g, b].map((c, i) => c * a + below[i] * (1 - a)), picture);
    };
    const luminance = (rgb) => {
      const [r, g, b] = rgb.map((c) => {
        const s = c / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const contrast = (element) => {
      const [text, back] = [rgba(getComputedStyle(element).color).slice(0, 3), under(element)].map(luminance);
      return Math.round(((Math.max(text, back) + 0.05) / (Math.min(text, back) + 0.05)) * 100) / 100;
    };
    const texts = {
      title: document.querySelector('.camera-title'),
      hint: document.querySelector('.camera-hint'),
      torch: document.querySelector('.camera-button'),
    };
    return { picture, contrasts: Object.fromEntries(Object.entries(texts).map(([name, el]) => [name, contrast(el)])) };
  }

  const pictures = [
    { camera: 'bright', name: 'a bright picture', check: ([r]) => r >= 215 },
    { camera: 'grey', name: 'a mid-grey picture', check: ([r]) => r >= 100 && r <= 160 },
  ];
  for (const { camera, name, check } of pictures) {
    test(`the scanner's title, hint and torch label keep 4.5:1 over ${name}`, async () => {
      const page = await openScanPage(browsers[camera]);
      const scanner = await startScan(page);
      await page.waitForFunction(() => !document.querySelector('.camera-layer-animated')?.getAnimations().length);
      const { picture, contrasts } = await page.evaluate(scannerContrasts);
      assert.ok(check(picture), `the camera shows ${name}: rgb(${picture})`);
      for (const [text, ratio] of Object.entries(contrasts)) {
        assert.ok(ratio >= 4.5, `the ${text} has ${ratio}:1 over rgb(${picture})`);
      }
      // CANTIVALE_BRIGHT_SCANNER_SCREENSHOT=file.png keeps a picture of the scanner over a white table.
      const screenshot = process.env.CANTIVALE_BRIGHT_SCANNER_SCREENSHOT;
      if (screenshot && camera === 'bright') await page.screenshot({ path: screenshot });
      await scanner.getByRole('button', { name: 'Cancel' }).click();
      await page.close();
    });
  }

  test('on a camera without a torch the torch button says so instead of offering to switch it off', async () => {
    const page = await openScanPage(browsers.blank);
    const scanner = await startScan(page);
    await scanner.getByRole('button', { name: 'Torch on' }).click();
    await scanner.getByRole('button', { name: 'No torch' }).waitFor();
    assert.equal(await scanner.getByRole('button', { name: 'Torch off' }).count(), 0);
    await scanner.getByRole('button', { name: 'No torch' }).click();
    await scanner.getByRole('button', { name: 'Torch on' }).waitFor();
    await scanner.getByRole('button', { name: 'Cancel' }).click();
    await page.close();
  });

  const cameraSocket = /\/_shell\/camera/;
  const lostText = 'The scanner cannot reach the app, so it cannot read cards. Try again, or cancel the scan.';

  test('a camera socket closed under the scanner is opened again and the card read', async () => {
    const page = await openScanPage(browsers.card);
    let connections = 0;
    await page.routeWebSocket(cameraSocket, (socket) => {
      connections += 1;
      // The first socket closes as the first frame arrives; the next ones reach app-host.
      if (connections === 1) socket.onMessage(() => socket.close());
      else socket.connectToServer();
    });
    const expected = await nextResult(page, `Scanned ${card}`);
    const scanner = await startCardScan(page);
    await waitForText(page, '#scan-result', expected, scanTimeout);
    await scanner.waitFor({ state: 'detached' });
    assert.equal(connections, 2);
    await page.close();
  });

  test('a camera socket that keeps failing says so and offers to try again, which reads the card', async () => {
    const page = await openScanPage(browsers.card);
    let failing = true;
    let connections = 0;
    await page.routeWebSocket(cameraSocket, (socket) => {
      connections += 1;
      if (failing) socket.close();
      else socket.connectToServer();
    });
    const expected = await nextResult(page, `Scanned ${card}`);
    const scanner = await startScan(page);
    await scanner.getByText(lostText).waitFor({ timeout: scanTimeout });
    assert.equal(connections, 5, 'the first socket and four more, each after a longer wait');
    const retry = scanner.getByRole('button', { name: 'Try again' });
    assert.ok(await retry.evaluate((button) => button === document.activeElement), 'focus moves to Try again');
    await expectAccessible(page, 'scanner that lost its connection');
    // CANTIVALE_SOCKET_FAILURE_SCREENSHOT=file.png keeps a picture of the message.
    const screenshot = process.env.CANTIVALE_SOCKET_FAILURE_SCREENSHOT;
    if (screenshot) await page.screenshot({ path: screenshot });

    failing = false;
    await retry.click();
    await waitForText(page, '#scan-result', expected, scanTimeout);
    await page.close();
  });

  test('after the camera socket failed for good, cancel ends the scan as Cancelled', async () => {
    const page = await openScanPage(browsers.card);
    await page.routeWebSocket(cameraSocket, (socket) => socket.close());
    const expected = await nextResult(page, 'Cancelled -');
    const scanner = await startScan(page);
    await scanner.getByText(lostText).waitFor({ timeout: scanTimeout });
    await scanner.getByRole('button', { name: 'Cancel' }).click();
    await waitForText(page, '#scan-result', expected);
    await scanner.waitFor({ state: 'detached' });
    await page.close();
  });

  test('without the user allowing the camera the scan is PermissionDenied and no scanner shows', async () => {
    const page = await openScanPage(browsers.refusing);
    const expected = await nextResult(page, 'PermissionDenied -');
    await page.getByRole('button', { name: 'Scan a card' }).click();
    await waitForText(page, '#scan-result', expected, scanTimeout);
    assert.equal(await page.getByRole('dialog').count(), 0);
    await page.close();
  });
});
