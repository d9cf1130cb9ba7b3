// The game screens in the real browser, on the e2e page set with fixed data:
// the set-up screen's fields, chips, steppers and photo sheet, the play
// screen's gap choice and results, and the scoreboard over the turn start.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { requireBuild, startAppHost } from './support/app_host.mjs';
import { openApp } from './support/browser.mjs';
import { waitForText } from './support/page_text.mjs';
import { showTestPage } from './support/test_pages.mjs';

const pressed = (locator) => locator.getAttribute('aria-pressed');

describe('the game screens', () => {
  let app;
  let page;

  before(async () => {
    requireBuild();
    app = await openApp(() => startAppHost());
    page = await app.openPage();
  });

  after(async () => {
    await app?.close();
  });

  describe('set-up', () => {
    before(async () => {
      await showTestPage(page, '/game-setup', '.game-setup');
    });

    test('typing a name keeps the caret and commits exactly once when the field loses focus', async () => {
      const field = page.getByRole('textbox', { name: 'Player name' }).nth(1);
      await field.click();
      await page.keyboard.press('End');
      await page.keyboard.type('abc');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.type('XY');
      await page.waitForFunction(
        () => document.querySelectorAll('button.setup-player-photo')[1].getAttribute('aria-label') === 'Photo of Player 2aXYbc');
      assert.equal(await field.inputValue(), 'Player 2aXYbc');
      assert.equal(await field.evaluate((input) => input.selectionStart), 'Player 2aXY'.length);
      assert.equal(await page.textContent('#changes'), 'Changes: 0');

      await page.keyboard.press('Tab');
      await waitForText(page, '#changes', 'Changes: 1');
      await page.waitForTimeout(100);
      assert.equal(await page.textContent('#changes'), 'Changes: 1');
      assert.equal(await field.inputValue(), 'Player 2aXYbc');
    });

    test('a from-year above the to-year resets the to-year to any', async () => {
      const from = page.getByRole('combobox', { name: 'From year' });
      const to = page.getByRole('combobox', { name: 'To year' });
      await to.selectOption('1979');
      await page.waitForFunction(() => document.querySelector('button.chip[aria-pressed="true"]') === null);
      await from.selectOption('1990');
      await page.waitForFunction(
        () => document.querySelectorAll('select.year-select')[1].selectedOptions[0]?.value === '');
      assert.equal(await from.inputValue(), '1990');
      assert.equal(await to.inputValue(), '');
    });

    test('decade and tag chips toggle their pressed state', async () => {
      const all = page.getByRole('button', { name: 'All', exact: true });
      const eighties = page.getByRole('button', { name: '80s', exact: true });
      await eighties.click();
      await page.waitForFunction(() => document.querySelector('button.chip--selected')?.textContent === '80s');
      assert.equal(await pressed(eighties), 'true');
      assert.equal(await pressed(all), 'false');
      await all.click();
      await page.waitForFunction(() => document.querySelector('button.chip--selected')?.textContent === 'All');
      assert.equal(await pressed(eighties), 'false');

      const tag = page.getByRole('button', { name: /^Genre 3 / });
      await tag.click();
      await page.waitForFunction(() => document.querySelector('.tag-chips [aria-pressed="true"]') !== null);
      assert.equal(await pressed(tag), 'true');
      await tag.click();
      await page.waitForFunction(() => document.querySelector('.tag-chips [aria-pressed="true"]') === null);
      assert.equal(await pressed(tag), 'false');
    });

    test('a selected tag beyond the collapsed list stays visible when the list collapses', async () => {
      await page.getByRole('button', { name: 'Show all 20 tags' }).click();
      const late = page.getByRole('button', { name: /^Genre 15 / });
      await late.click();
      await page.waitForFunction(() => document.querySelector('.tag-chips [aria-pressed="true"]') !== null);
      await page.getByRole('button', { name: 'Show fewer' }).click();
      await page.getByRole('button', { name: /^Show all/ }).waitFor();
      assert.equal(await page.locator('.tag-chips button').count(), 13);
      assert.equal(await pressed(late), 'true');
      assert.equal(await page.getByRole('button', { name: /^Genre 16 / }).count(), 0);
    });

    test('the target stepper disables the button at its limit', async () => {
      const fewer = page.getByRole('button', { name: 'Fewer cards to win' });
      for (let value = 9; value >= 3; --value) {
        await fewer.click();
        await waitForText(page, '.stepper-value', String(value));
      }
      assert.equal(await fewer.isDisabled(), true);
      assert.equal(await page.getByRole('button', { name: 'More cards to win' }).isDisabled(), false);
    });

    // A shape inside an svg is restyled, laid out and painted on every frame
    // while it animates, which delays the page's replies to typing; a whole
    // svg element is moved by the browser's compositor.
    test('the running animations move whole elements, never shapes inside an svg', async () => {
      const targets = await page.evaluate(() => document.getAnimations()
        .filter((animation) => animation instanceof CSSAnimation && animation.playState === 'running')
        .map(({ effect: { target } }) => (target.ownerSVGElement ? `${target.localName} in an svg` : target.localName)));
      assert.deepEqual(targets, ['svg']);
    });

    test('the photo sheet opens from the avatar and closes on its backdrop', async () => {
      await page.getByRole('button', { name: 'Photo of Player 1' }).click();
      const sheet = page.getByRole('dialog', { name: 'Player photo' });
      await sheet.waitFor();
      await sheet.getByText('Photos stay on this phone.').click();
      assert.equal(await sheet.count(), 1);
      await page.mouse.click(195, 40);
      await sheet.waitFor({ state: 'detached' });
      assert.equal(await page.textContent('#photo-requests'), 'Photo requests: 0');

      await page.getByRole('button', { name: 'Photo of Player 1' }).click();
      await sheet.getByRole('button', { name: 'Take a photo' }).click();
      await waitForText(page, '#photo-requests', 'Photo requests: 1');
      await sheet.waitFor({ state: 'detached' });
      await page.locator('li.setup-player >> nth=0 >> img').waitFor();
    });
  });

  describe('solo set-up', () => {
    before(async () => {
      await showTestPage(page, '/game-setup/solo', '.game-setup');
    });

    test('the mistake stepper walks up to no limit and disables its ends', async () => {
      const more = page.getByRole('button', { name: 'More mistakes allowed' });
      const fewer = page.getByRole('button', { name: 'Fewer mistakes allowed' });
      const value = page.locator('.stepper-value').nth(1);
      for (let limit = 4; limit <= 10; ++limit) {
        await more.click();
        await page.waitForFunction((v) => document.querySelectorAll('.stepper-value')[1].textContent === v, String(limit));
      }
      await more.click();
      await page.getByLabel('No limit').waitFor();
      assert.equal(await value.textContent(), '∞');
      assert.equal(await more.isDisabled(), true);
      await fewer.click();
      await page.waitForFunction(() => document.querySelectorAll('.stepper-value')[1].textContent === '10');
      assert.equal(await more.isDisabled(), false);
    });
  });

  describe('play screen', () => {
    before(async () => {
      await showTestPage(page, '/game-play', '.play-screen');
    });

    test('the turn loads with its skip button until the song is ready', async () => {
      await page.getByText('Loading the song…').waitFor();
      assert.equal(await page.getByRole('button', { name: 'Skip, it does not play' }).count(), 1);
      assert.equal(await page.locator('button.timeline-gap-button').count(), 0);
      await page.click('#song-ready');
      await page.getByText('Where does it belong?').waitFor();
    });

    test('a chosen gap is pressed and enables the confirmation; a right placement marks the new card', async () => {
      const confirm = page.getByRole('button', { name: 'Choose a gap first' });
      assert.equal(await confirm.isDisabled(), true);
      const gap = page.getByRole('button', { name: 'Between 1975 and 1990' });
      await gap.click();
      await page.getByRole('button', { name: 'Place the card here' }).waitFor();
      assert.equal(await pressed(gap), 'true');
      assert.equal(await pressed(page.getByRole('button', { name: 'Before 1975' })), 'false');

      await page.getByRole('button', { name: 'Place the card here' }).click();
      const status = page.getByRole('status').filter({ hasText: 'Correct!' });
      await status.waitFor();
      assert.match(await status.textContent(), /1985.*Golden Hour.*Mira Vale/);
      assert.equal(await page.locator('li.timeline-card--placed .timeline-title').textContent(), 'Golden Hour');
      assert.equal(await page.getByText('It belonged', { exact: false }).count(), 0);
    });

    test('a wrong placement shows the card at the chosen gap and where it belonged', async () => {
      await page.getByRole('button', { name: 'Next turn' }).click();
      await page.click('#song-ready');
      await page.getByRole('button', { name: 'After 2005' }).click();
      await page.getByRole('button', { name: 'Place the card here' }).click();
      await page.getByRole('status').filter({ hasText: 'Not quite' }).waitFor();
      await page.getByText('It belonged between 1975 and 1990.').waitFor();
      const items = page.getByRole('list', { name: 'Ann’s timeline' }).getByRole('listitem');
      assert.equal(await items.count(), 4);
      assert.match(await items.nth(3).textContent(), /1985.*Golden Hour/);
    });
  });

  describe('scoreboard and results', () => {
    before(async () => {
      await showTestPage(page, '/game-turn', '.turn-start');
    });

    test('rows unfold and fold on a click, one at a time, and close raises its callback', async () => {
      await page.getByRole('button', { name: 'Scores' }).click();
      const dialog = page.getByRole('dialog', { name: 'Scores' });
      await dialog.waitFor();
      const rows = dialog.locator('button.scoreboard-row');
      await rows.nth(0).click();
      await page.waitForFunction(() => document.querySelectorAll('.scoreboard ol.timeline').length === 1);
      assert.equal(await rows.nth(0).getAttribute('aria-expanded'), 'true');
      await rows.nth(1).click();
      await page.waitForFunction(
        () => document.querySelectorAll('button.scoreboard-row')[1].getAttribute('aria-expanded') === 'true');
      assert.equal(await rows.nth(0).getAttribute('aria-expanded'), 'false');
      assert.equal(await dialog.locator('ol.timeline').count(), 1);
      await rows.nth(1).click();
      await page.waitForFunction(() => document.querySelectorAll('.scoreboard ol.timeline').length === 0);

      await dialog.getByRole('button', { name: 'Close' }).click();
      await dialog.waitFor({ state: 'detached' });
      await waitForText(page, '#turn-page-counts', 'Closed: 1, play again: 0, home: 0');
    });

    test('end game raises its callback and the results follow', async () => {
      await page.getByRole('button', { name: 'Scores' }).click();
      await page.getByRole('button', { name: 'End game' }).click();
      await page.getByRole('heading', { name: 'No winner this time' }).waitFor();
      assert.equal(await page.locator('li.standing-row').count(), 4);
      await page.getByRole('button', { name: 'Play again' }).click();
      await waitForText(page, '#turn-page-counts', 'Closed: 1, play again: 1, home: 0');
    });
  });
});
