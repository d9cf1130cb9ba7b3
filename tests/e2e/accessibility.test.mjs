// Every screen of both modes, as a phone-sized window shows it, checked with
// axe-core: the card mode's picker, start options, scanner, resolve steps,
// playing and message screens, its dialogs and error overlay; settings; the
// game's set-up with a chosen tag, photo sheet, turn start, play screen,
// result, scoreboard, quit prompt, the card page's prompt to go on with it,
// and results; and the text for an address that matches no page.

import { after, afterEach, before, describe, test } from 'node:test';

import { expectAccessible } from './support/accessibility.mjs';
import { requireBuild } from './support/app_host.mjs';
import { followAppLink } from './support/cantivale_app.mjs';
import { startFakeBackend } from './support/fake_backend.mjs';
import { drawSong, nameRows, placeCard, readCatalogue, startGame } from './support/game_play.mjs';
import { phoneWindows } from './support/phone_window.mjs';
import { scannerVideoShown } from './support/scanner.mjs';

const previewCard = 'https://cards.cantivale.app/de/1';
const noYoutubeCard = 'https://cards.cantivale.app/de/41';
const failingCard = 'https://cards.cantivale.app/us/9001';
const brokenCard = 'https://cards.cantivale.app/us/7';
const brokenTarget = '/api/v1/resolutions/card%3Acards.cantivale.app%2Fus%2F7';
const slow = { timeout: 30000 };

describe('accessibility of every screen', () => {
  let backend;
  const windows = phoneWindows();
  const openPhone = (code) => windows.open(backend, code);

  before(async () => {
    requireBuild();
    backend = await startFakeBackend({ args: ['--pending-polls', '2'] });
    await backend.setFault(brokenTarget, 500);
  });

  afterEach(() => windows.closeAll());

  after(async () => {
    await backend?.stop();
  });

  async function chooseService(page, name) {
    await page.getByRole('heading', { name: 'How should songs play?' }).waitFor();
    const exactName = page.locator('.card-service-name').getByText(name, { exact: true });
    await page.locator('.card-service-row').filter({ has: exactName }).click();
    await page.getByRole('button', { name: 'Continue' }).click();
    await page.getByRole('heading', { name: 'How do you want to play?' }).waitFor();
  }

  const scanFromStart = (page) => page.locator('.card-option-row', { hasText: 'Scan cards' }).click();

  test('card mode: picker, install panel, start options, resolve steps, playing, scan view, settings', slow, async () => {
    const { page } = await openPhone(previewCard);
    await page.getByRole('heading', { name: 'How should songs play?' }).waitFor();
    await expectAccessible(page, 'service picker');
    await page.locator('.card-service-row', { hasText: 'Spotify' }).click();
    const panel = page.getByRole('dialog', { name: 'Get the app' });
    await panel.waitFor();
    await expectAccessible(page, 'install panel');
    await panel.getByRole('button', { name: 'Not now' }).click();
    await panel.waitFor({ state: 'detached' });

    await chooseService(page, 'Preview in app');
    await expectAccessible(page, 'start options');
    await scanFromStart(page);
    await page.locator('li.card-step--current', { hasText: 'Getting the song ready' }).waitFor(slow);
    await expectAccessible(page, 'resolve progress');
    await page.getByRole('button', { name: 'Reveal' }).waitFor(slow);
    await expectAccessible(page, 'now playing');
    await page.getByRole('button', { name: 'Reveal' }).click();
    await page.locator('.card-answer-year').waitFor();
    await expectAccessible(page, 'revealed answer');

    await page.goBack();
    await page.getByRole('button', { name: 'Scan a card' }).waitFor();
    await expectAccessible(page, 'scan view');
    await page.getByRole('button', { name: 'Settings' }).click();
    await page.getByRole('heading', { name: 'Settings' }).waitFor();
    await expectAccessible(page, 'settings');
  });

  // The scanner reads a card in view and closes within milliseconds, so it is
  // checked with a camera that shows no card: it stays open while axe runs.
  test('card mode: the scanner, its camera showing no card', slow, async () => {
    const { page } = await openPhone();
    await chooseService(page, 'Preview in app');
    await scanFromStart(page);
    await page.getByRole('dialog', { name: 'Scan a song card' }).waitFor();
    await scannerVideoShown(page);
    await expectAccessible(page, 'scanner');
  });

  for (const [screen, code, service, shown] of [
    ['message', failingCard, 'Preview in app', (page) => page.getByText('This card has been withdrawn from the game.')],
    ['switch-service dialog', noYoutubeCard, 'YouTube',
      (page) => page.getByRole('dialog').filter({ hasText: 'Not available on YouTube' })],
    ['error overlay', brokenCard, 'Preview in app', (page) => page.getByRole('alertdialog')],
  ]) {
    test(`card mode: the ${screen} after a scan`, slow, async () => {
      const { page } = await openPhone(code);
      await chooseService(page, service);
      await scanFromStart(page);
      await shown(page).waitFor(slow);
      await expectAccessible(page, screen);
    });
  }

  test('game mode: set-up, photo sheet, turn start, play screen, result, scoreboard, quit prompt, results', slow, async () => {
    const { browser, page } = await openPhone();
    await page.waitForFunction(() => document.getElementById('web-view').childElementCount > 0);
    await followAppLink(page, '/game/party');
    await page.getByRole('button', { name: 'Start game' }).waitFor();
    await page.locator('button.chip').first().waitFor();
    await expectAccessible(page, 'game set-up');
    await backend.setFault('/api/v1/songs/count', 500);
    const chip = page.locator('div.tag-chips button.chip').first();
    await chip.click();
    await page.getByRole('alert').waitFor();
    await chip.and(page.locator('[aria-pressed="true"]')).waitFor();
    await expectAccessible(page, 'game set-up with a warning and a chosen tag');
    await backend.clearFaults();
    await backend.setFault(brokenTarget, 500);
    await chip.click();
    await nameRows(page, ['Ann', 'Bo']);
    await page.getByRole('button', { name: 'Photo of Ann' }).click();
    await page.getByRole('button', { name: 'Choose from library' }).waitFor();
    await expectAccessible(page, 'photo sheet');
    await page.locator('.modal-backdrop').click({ position: { x: 5, y: 5 } });
    await page.getByRole('button', { name: 'Choose from library' }).waitFor({ state: 'detached' });

    await startGame(page);
    await expectAccessible(page, 'turn start');
    const year = await drawSong({ browser }, page, readCatalogue());
    await expectAccessible(page, 'play screen');
    await placeCard(page, year, false) || await placeCard(page, year, true);
    await expectAccessible(page, 'result');
    await page.getByRole('button', { name: 'Scores' }).click();
    await page.getByRole('button', { name: 'End game' }).waitFor();
    await expectAccessible(page, 'scoreboard');
    await page.goBack();
    await page.getByRole('button', { name: 'End game' }).waitFor({ state: 'detached' });
    await page.goBack();
    await page.getByRole('dialog', { name: 'Leave the game?' }).waitFor();
    await expectAccessible(page, 'quit prompt');
    await page.goBack();
    await page.getByRole('dialog', { name: 'Leave the game?' }).waitFor({ state: 'detached' });
    await followAppLink(page, '/');
    const running = page.getByRole('dialog', { name: 'Game in progress' });
    await running.waitFor();
    await expectAccessible(page, 'running game prompt');
    await running.getByRole('button', { name: 'Continue the game' }).click();
    await page.getByRole('button', { name: 'Scores' }).click();
    await page.getByRole('button', { name: 'End game' }).click();
    await page.getByRole('button', { name: 'Home' }).waitFor();
    await expectAccessible(page, 'results');
  });

  test('an address that matches no page', slow, async () => {
    const { page } = await openPhone();
    await page.waitForFunction(() => document.getElementById('web-view').childElementCount > 0);
    await followAppLink(page, '/no/such/page');
    await page.getByRole('heading', { level: 1, name: 'Sorry, there is nothing at this address.' }).waitFor();
    await expectAccessible(page, 'not-found');
  });
});
