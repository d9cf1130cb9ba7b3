// Render updates in the real browser: after the whole page, each click's
// render arrives as edits, and whatever the edits did, the web view then
// holds exactly what a fresh page of the same app state shows.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { requireBuild, startAppHost } from './support/app_host.mjs';
import { openApp } from './support/browser.mjs';
import { waitForText } from './support/page_text.mjs';

// Passes the page's WebSocket through, keeping the type of each message from
// app-host, and can break the connection as a network fault would.
async function watchSocket(page) {
  const received = [];
  let connection = null;
  await page.routeWebSocket(/\/_shell\/ws/, (ws) => {
    const server = ws.connectToServer();
    server.onMessage((message) => {
      received.push(JSON.parse(message).t);
      ws.send(message);
    });
    connection = { ws, server };
  });
  return {
    received,
    async drop() {
      await connection.server.close();
      await connection.ws.close({ code: 1011, reason: 'test' });
    },
  };
}

const webViewHtml = (page) => page.evaluate(() => document.getElementById('web-view').innerHTML);

// The rows as the page shows them: names, * for a marked row, +note when the
// note shows; or whether they are as expected.
function rowsState(expected) {
  const names = [...document.querySelectorAll('#names li')].map((li) => li.textContent + (li.title === 'marked' ? '*' : ''));
  const state = names.join(',') + (document.querySelector('#mixed em') ? '+note' : '');
  return expected === undefined ? state : state === expected;
}

async function clickThrough(page, steps) {
  for (const [selector, state] of steps) {
    await page.click(selector);
    try {
      await page.waitForFunction(rowsState, state, { timeout: 5000 });
    } catch (error) {
      throw new Error(`after ${selector} the page shows ${await page.evaluate(rowsState)}, expected ${state}`,
        { cause: error });
    }
  }
}

async function waitUntil(condition, what) {
  const end = Date.now() + 10000;
  while (!condition()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

describe('render updates', () => {
  let app;

  before(async () => {
    requireBuild();
    app = await openApp(() => startAppHost());
  });

  after(async () => {
    await app?.close();
  });

  test('edits after inserts, removals, reorders, text and attribute changes and a reconnect equal a fresh page',
    async () => {
      const page = await app.browser.newPage();
      const socket = await watchSocket(page);
      await page.goto(new URL('/', app.host.origin).href + '#' + app.host.secret);
      await page.click('#to-rows');
      await waitForText(page, '#summary', 'Rows: 3 total');
      const count = (type) => socket.received.filter((t) => t === type).length;

      // A kept row stays the same DOM element through inserts, removals and a reorder.
      await page.evaluate(() => { document.querySelector('#rows li:nth-child(2)').dataset.probe = 'kept'; });
      await clickThrough(page, [
        ['#add-end', 'Row 1,Row 2,Row 3,Row 4'],
        ['#add-front', 'Row 5,Row 1,Row 2,Row 3,Row 4'],
        ['#remove-second', 'Row 5,Row 2,Row 3,Row 4'],
        ['#reverse', 'Row 4,Row 3,Row 2,Row 5'],
        ['#rename-first', 'Row 4 & <more>,Row 3,Row 2,Row 5'],
        ['#mark-first', 'Row 4 & <more>*,Row 3,Row 2,Row 5'],
        ['#toggle-note', 'Row 4 & <more>*,Row 3,Row 2,Row 5+note'],
        ['#rows li:nth-child(2) .remove', 'Row 4 & <more>*,Row 2,Row 5+note'],
      ]);
      assert.equal(await page.$eval('#rows li:nth-child(2)', (li) => li.dataset.probe), 'kept');
      assert.equal(count('render'), 1, 'one whole page, then edits');
      assert.ok(count('edits') >= 8, `${count('edits')} edits`);

      await socket.drop();
      await waitUntil(() => count('render') === 2, 'the whole page again after reconnecting');
      await clickThrough(page, [
        ['#add-front', 'Row 6,Row 4 & <more>*,Row 2,Row 5+note'],
        ['#mark-first', 'Row 6*,Row 4 & <more>*,Row 2,Row 5+note'],
        ['#reverse', 'Row 5,Row 2,Row 4 & <more>*,Row 6*+note'],
        ['#toggle-note', 'Row 5,Row 2,Row 4 & <more>*,Row 6*'],
        ['#remove-second', 'Row 5,Row 4 & <more>*,Row 6*'],
      ]);
      assert.equal(count('render'), 2, 'edits only, no whole page asked for');
      const edited = await webViewHtml(page);

      const fresh = await app.openPage();
      await waitForText(fresh, '#summary', 'Rows: 3 total');
      assert.equal(await webViewHtml(fresh), edited);
      await fresh.close();
      await page.close();
    });
});
