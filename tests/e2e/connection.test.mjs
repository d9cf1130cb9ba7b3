// The page's connection: only the shell page of this run may open the
// socket, requests beyond the size limits are dropped, the app's state lives
// in the process across reloads and tabs, and a page that sends garbage loses
// its own connection and nothing else.

import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import http from 'node:http';
import { after, before, describe, test } from 'node:test';

import { requireBuild, startAppHost } from './support/app_host.mjs';
import { openApp } from './support/browser.mjs';
import { waitForText } from './support/page_text.mjs';

// The status app-host answers a request with, or 'closed' when it drops the
// connection without an answer.
function statusOf(origin, target, { method = 'GET', headers = {}, body } = {}) {
  return new Promise((resolve) => {
    const request = http.request(new URL(target, origin), { method, headers });
    request.on('upgrade', (response, socket) => {
      socket.destroy();
      resolve(response.statusCode);
    });
    request.on('response', (response) => {
      response.resume();
      resolve(response.statusCode);
    });
    request.on('error', () => resolve('closed'));
    request.end(body);
  });
}

// In the page: the WCAG contrast ratio of the element's text against the
// nearest background colour behind it (all opaque here but the backdrop).
function contrastRatio(selector) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
      const s = Number(c) / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const element = document.querySelector(selector);
  let behind = element;
  while (getComputedStyle(behind).backgroundColor === 'rgba(0, 0, 0, 0)') behind = behind.parentElement;
  const [light, dark] = [getComputedStyle(element).color, getComputedStyle(behind).backgroundColor]
    .map(luminance).sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

function upgradeStatus(origin, target, headers) {
  return statusOf(origin, target, {
    headers: {
      Connection: 'Upgrade',
      Upgrade: 'websocket',
      'Sec-WebSocket-Version': '13',
      'Sec-WebSocket-Key': randomBytes(16).toString('base64'),
      ...headers,
    },
  });
}

describe('the page connection', () => {
  let app;
  let page;

  before(async () => {
    requireBuild();
    app = await openApp(() => startAppHost());
  });

  after(async () => {
    await app?.close();
  });

  test('the page and camera sockets refuse a missing or wrong secret and a foreign origin', async () => {
    const { origin, secret } = app.host;
    const wrong = secret.replace(/.$/, (c) => (c === '0' ? '1' : '0'));
    const cases = ['/_shell/ws', '/_shell/camera'].flatMap((path) => [
      [path, { Origin: origin }, 403],
      [`${path}?s=${wrong}`, { Origin: origin }, 403],
      [`${path}?s=${secret}`, {}, 403],
      [`${path}?s=${secret}`, { Origin: 'http://evil.example' }, 403],
      [`${path}?s=${secret}`, { Origin: origin.replace('127.0.0.1', 'localhost') }, 403],
      [`${path}?s=${secret}`, { Origin: origin }, 101],
    ]);
    for (const [target, headers, expected] of cases) {
      assert.equal(await upgradeStatus(origin, target, headers), expected, `${target} ${JSON.stringify(headers)}`);
    }
  });

  test('an oversized request header or a request body ends the HTTP connection unanswered', async () => {
    const { origin } = app.host;
    assert.equal(await statusOf(origin, '/', { headers: { 'X-Filler': 'a'.repeat(4 * 1024) } }), 200);
    assert.equal(await statusOf(origin, '/', { headers: { 'X-Filler': 'a'.repeat(10 * 1024) } }), 'closed');
    assert.equal(await statusOf(origin, '/', { method: 'POST' }), 405);
    assert.equal(await statusOf(origin, '/', { method: 'POST', body: 'x'.repeat(1024) }), 'closed');
    assert.ok(app.host.running());
  });

  test('a reload reconnects to the running app and keeps its state', async () => {
    page = await app.openPage();
    for (let i = 1; i <= 3; ++i) {
      await page.click('#counter');
      await waitForText(page, '#counter', `Count: ${i}`);
    }
    await page.reload();
    await waitForText(page, '#counter', 'Count: 3');
    await page.click('#counter');
    await waitForText(page, '#counter', 'Count: 4');
  });

  test('a second tab becomes the window; the first one says so and takes the app back', async () => {
    const second = await app.openPage();
    await waitForText(second, '#counter', 'Count: 4');
    const lost = page.getByRole('alertdialog', { name: 'Cantivale is open in another tab' });
    await lost.waitFor({ timeout: 5000 });
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), 'Use Cantivale here',
      'the way back has keyboard focus');
    for (const part of ['#replaced-title', '#replaced-text', '#replaced-use-here']) {
      const ratio = await page.evaluate(contrastRatio, part);
      assert.ok(ratio >= 4.5, `${part} has contrast ${ratio.toFixed(2)}:1, below 4.5:1`);
    }
    await second.click('#counter');
    await waitForText(second, '#counter', 'Count: 5');

    await page.keyboard.press('Enter');
    await lost.waitFor({ state: 'hidden', timeout: 5000 });
    await waitForText(page, '#counter', 'Count: 5');
    await page.click('#counter');
    await waitForText(page, '#counter', 'Count: 6');
    await second.getByRole('alertdialog', { name: 'Cantivale is open in another tab' }).waitFor({ timeout: 5000 });

    await second.close();
    await page.reload();
    await waitForText(page, '#counter', 'Count: 6');
  });

  test('a malformed or oversized message closes only that connection', async () => {
    const codes = await page.evaluate(async (secret) => {
      async function closeCodeAfter(payload) {
        const socket = new WebSocket(`ws://${location.host}/_shell/ws?s=${secret}`);
        await new Promise((resolve, reject) => {
          socket.onopen = resolve;
          socket.onerror = reject;
        });
        const closed = new Promise((resolve) => { socket.onclose = (event) => resolve(event.code); });
        socket.send(payload);
        return closed;
      }
      return [
        await closeCodeAfter('not json'),
        await closeCodeAfter('{"t":"eval","code":"alert(1)"}'),
        await closeCodeAfter('{"t":"event","handler":"1; drop","event":"click"}'),
        await closeCodeAfter(new Uint8Array([123, 125])),
        await closeCodeAfter('x'.repeat(100 * 1024)),
      ];
    }, app.host.secret);
    // The oversized message is cut off unread, so the browser may see the
    // connection reset (1006) before the close frame (1009).
    assert.deepEqual(codes.slice(0, 4), [4002, 4002, 4002, 4002]);
    assert.ok([1006, 1009].includes(codes[4]), `closed with ${codes[4]}`);
    assert.ok(app.host.running());

    await page.reload();
    await waitForText(page, '#counter', 'Count: 6');
    assert.match(app.host.stderr(), /outside the shell protocol/);
    assert.match(app.host.stderr(), /binary message/);
    assert.match(app.host.stderr(), /message over 65536 bytes/);
    assert.ok(!app.host.stderr().includes(app.host.secret), 'the log holds the run secret');
  });
});
