// Render updates in the real browser: after the whole page, each click's
// render arrives as edits, and whatever the edits did, the web view then
// holds exactly what a fresh page of the same app state shows.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { requireBuild, startAppHost } from './support/app_host.mjs';
import { openApp } from './support/browser.mjs';
import { waitForText } from './support/page_text.mjs';
import { showTestPage } from './support/test_pages.mjs';

// Passes the page's WebSocket through, keeping each message from app-host
// (and its type), and can break the connection as a network fault would.
async function watchSocket(page) {
  const received = [];
  const messages = [];
  let connection = null;
  await page.routeWebSocket(/\/_shell\/ws/, (ws) => {
    const server = ws.connectToServer();
    server.onMessage((message) => {
      messages.push(JSON.parse(message));
      received.push(messages.at(-1).t);
      ws.send(message);
    });
    connection = { ws, server };
  });
  return {
    received,
    messages,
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

  test('a chip, a keystroke or a gap sends one update for what it changed and no empty one after it', async () => {
    const page = await app.browser.newPage();
    const socket = await watchSocket(page);
    await page.goto(new URL('/', app.host.origin).href + '#' + app.host.secret);
    const edits = () => socket.messages.filter((message) => message.t === 'edits');
    const pressed = async (button) => page.waitForFunction((b) => b.getAttribute('aria-pressed') === 'true',
      await button.elementHandle());
    // Each action waits for its change on the page; the updates between two
    // changes are the later action's and whatever the earlier one sent after.
    const steps = [];
    async function act(label, action, changed) {
      const before = edits().length;
      await action();
      await changed();
      steps.push({ label, updates: edits().length - before });
    }

    await showTestPage(page, '/game-setup', '.game-setup');
    for (const tag of ['Genre 3', 'Genre 4']) {
      const chip = page.getByRole('button', { name: new RegExp(`^${tag} `) });
      await act(`chip ${tag}`, () => chip.click(), () => pressed(chip));
    }
    const field = page.getByRole('textbox', { name: 'Player name' }).first();
    await field.click();
    await page.keyboard.press('End');
    for (const typed of ['Player 1x', 'Player 1xy']) {
      await act(`keystroke to ${typed}`, () => page.keyboard.press(typed.at(-1)),
        () => page.getByRole('button', { name: `Photo of ${typed}`, exact: true }).waitFor());
    }

    await showTestPage(page, '/timelines/heavy', '.timelines-page');
    const timeline = page.getByRole('list', { name: 'Eli’s timeline' });
    for (const name of ['Between 1973 and 1979', 'Between 1979 and 1981', 'Between 1973 and 1979']) {
      const gap = timeline.getByRole('button', { name, exact: true });
      await act(`gap ${name}`, () => gap.click(), () => pressed(gap));
    }
    // The last gap's updates arrive before those of a later screen.
    await showTestPage(page, '/game-setup', '.game-setup');

    const empty = edits().filter((message) => message.attrs.length === 0 && message.children.length === 0);
    assert.deepEqual(empty, [], 'an update that changes nothing is not sent');
    const versions = edits().map((message) => [message.base, message.version]);
    assert.ok(versions.every(([base, version], i) => version === base + 1 && (i === 0 || base === versions[i - 1][1])),
      `each update follows the one before: ${JSON.stringify(versions)}`);
    // The first of each kind follows a navigation or a field's focus, whose own updates may still arrive.
    const later = steps.filter((_, i) => ![0, 2, 4].includes(i));
    assert.deepEqual(later.map(({ label, updates }) => `${label}: ${updates}`),
      later.map(({ label }) => `${label}: 1`), 'one update per action');
    await page.close();
  });
});
