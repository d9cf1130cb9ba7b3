// The app on the keyboard alone, in a phone-sized Chromium window: a new
// screen puts the focus on its title; a dialog, a sheet, the error message and
// the scanner take the focus, keep Tab inside, close on Escape and give the
// focus back; a message shown while a sheet is open leaves its buttons free.

import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';

import { requireBuild } from './support/app_host.mjs';
import { followAppLink } from './support/cantivale_app.mjs';
import { startFakeBackend } from './support/fake_backend.mjs';
import { phoneWindows } from './support/phone_window.mjs';

const brokenCard = 'https://cards.cantivale.app/us/7';
const brokenTarget = '/api/v1/resolutions/card%3Acards.cantivale.app%2Fus%2F7';
const slow = { timeout: 30000 };

// The focused element as a player would name it: its tag and its label or text.
const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  if (element === null || element === document.body) return 'body';
  return `${element.localName} ${element.getAttribute('aria-label') ?? element.textContent.trim()}`;
});

// The focus moves once the app's render has arrived: waits for it a while.
async function expectFocus(page, expected, why) {
  const matches = (name) => (expected instanceof RegExp ? expected.test(name) : name === expected);
  for (let i = 0; i < 60 && !matches(await focused(page)); i += 1) await page.waitForTimeout(50);
  const name = await focused(page);
  assert.ok(matches(name), `${why}: the focus is on "${name}", expected ${expected}`);
}

// Waits until the app has enabled the button of that text: a Tab pressed
// before would pass it by.
async function waitForEnabled(page, text) {
  await page.waitForFunction((t) => [...document.querySelectorAll('#web-view button')]
    .some((button) => button.textContent.trim() === t && !button.disabled), text);
}

// Presses Tab until the focused element's name matches.
async function tabTo(page, name) {
  for (let i = 0; i < 40; i += 1) {
    await page.keyboard.press('Tab');
    if (name.test(await focused(page))) return;
  }
  assert.fail(`Tab never reached ${name}; the focus is on "${await focused(page)}"`);
}

// Presses Tab times times and checks that the focus stays inside the layer.
async function expectTabStaysIn(page, layer, times, why) {
  for (let i = 0; i < times; i += 1) {
    await page.keyboard.press(i % 3 === 2 ? 'Shift+Tab' : 'Tab');
    const inside = await layer.evaluate((element) => element.contains(document.activeElement));
    assert.ok(inside, `${why}: Tab ${i + 1} left it for "${await focused(page)}"`);
  }
}

describe('keyboard focus', () => {
  let backend;
  const windows = phoneWindows();
  const openPhone = async (code) => (await windows.open(backend, code)).page;

  before(async () => {
    requireBuild();
    backend = await startFakeBackend();
    await backend.setFault(brokenTarget, 500);
  });

  afterEach(async () => {
    await windows.closeAll();
    await backend.clearFaults();
    await backend.setFault(brokenTarget, 500);
  });

  after(async () => {
    await backend?.stop();
  });

  async function choosePreviewByKeyboard(page) {
    await tabTo(page, /Preview in app/);
    await page.keyboard.press('Enter');
    await waitForEnabled(page, 'Continue');
    await tabTo(page, /^button Continue$/);
    await page.keyboard.press('Enter');
    await expectFocus(page, 'h1 How do you want to play?', 'the start options are a new screen');
  }

  test('card mode: titles take the focus, the install sheet and the scanner keep it, Escape gives it back', slow, async () => {
    const page = await openPhone();
    await expectFocus(page, 'h1 How should songs play?', 'the first screen');

    await tabTo(page, /Spotify/);
    const row = await focused(page);
    await page.keyboard.press('Enter');
    const sheet = page.getByRole('dialog', { name: 'Get the app' });
    await sheet.waitFor();
    await expectFocus(page, 'button Open the app store', 'the opened sheet');
    await expectTabStaysIn(page, sheet, 6, 'the install sheet');
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'detached' });
    await expectFocus(page, row, 'the closed sheet gives the focus back');

    await choosePreviewByKeyboard(page);
    await tabTo(page, /Scan cards/);
    await page.keyboard.press('Enter');
    const scanner = page.getByRole('dialog', { name: 'Scan a song card' });
    await scanner.waitFor();
    await expectFocus(page, /^button /, 'the scanner takes the focus');
    await expectTabStaysIn(page, scanner, 4, 'the scanner');
    await page.keyboard.press('Escape');
    await scanner.waitFor({ state: 'detached' });
    await expectFocus(page, 'h1 Ready for the next card', 'the scan view is a new screen');
    assert.equal(await page.locator('h1').count(), 1, 'one title');
    assert.equal(await page.getByRole('main').count(), 1, 'one main landmark');
  });

  test('card mode: the error message is a dialog that takes the focus and closes on Escape', slow, async () => {
    const page = await openPhone(brokenCard);
    await expectFocus(page, 'h1 How should songs play?', 'the first screen');
    await choosePreviewByKeyboard(page);
    await tabTo(page, /Scan cards/);
    await page.keyboard.press('Enter');
    const error = page.getByRole('alertdialog', { name: 'Something went wrong' });
    await error.waitFor(slow);
    await expectFocus(page, 'button OK', 'the error message takes the focus');
    await expectTabStaysIn(page, error, 3, 'the error message');
    await page.keyboard.press('Escape');
    await error.waitFor({ state: 'detached' });
    await expectFocus(page, 'h1 Ready for the next card', 'the closed message leaves the focus on the scan view');
  });

  test('game mode: a new turn takes the focus to its title; the scoreboard keeps it and gives it back', slow, async () => {
    const page = await openPhone();
    await page.getByRole('heading', { name: 'How should songs play?' }).waitFor();
    await followAppLink(page, '/game/solo');
    await page.locator('button.chip').first().waitFor();
    await expectFocus(page, 'h1 Solo game', 'the set-up screen');
    await tabTo(page, /^input /);
    await page.keyboard.type('Sol');
    await waitForEnabled(page, 'Start game');
    await tabTo(page, /^button Start game$/);
    await page.keyboard.press('Enter');
    await expectFocus(page, 'h1 Your turn, Sol', 'the turn start is a new screen');

    await tabTo(page, /^button Scores$/);
    await page.keyboard.press('Enter');
    const scores = page.getByRole('dialog', { name: 'Scores' });
    await scores.waitFor();
    await expectTabStaysIn(page, scores, 5, 'the scoreboard');
    await page.keyboard.press('Escape');
    await scores.waitFor({ state: 'detached' });
    await expectFocus(page, 'button Scores', 'the closed scoreboard gives the focus back');
  });

  test('a message shown while a sheet is open leaves the sheet\'s buttons visible and clickable', slow, async () => {
    const page = await openPhone();
    await page.getByRole('heading', { name: 'How should songs play?' }).waitFor();
    await followAppLink(page, '/game/party');
    await page.locator('button.chip').first().waitFor();
    await backend.setFault('/api/v1/songs/count', 500);
    await page.locator('button.chip[aria-pressed="false"]').first().click();
    const warning = page.getByRole('alert');
    await warning.waitFor();

    await page.getByRole('button', { name: /^Photo of / }).first().click();
    const sheet = page.getByRole('dialog', { name: 'Player photo' });
    await sheet.waitFor();
    assert.equal(await warning.isVisible(), true, 'the message is still shown');
    for (const button of await sheet.getByRole('button').all()) {
      const name = await button.textContent();
      // A trial click fails when another element would take the click.
      await button.click({ trial: true, timeout: 2000 })
        .catch((error) => assert.fail(`"${name}" is covered: ${error.message.split('\n')[0]}`));
    }
  });
});
