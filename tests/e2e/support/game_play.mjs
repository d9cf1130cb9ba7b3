// Playing the game mode in the browser the way a player does: by the texts,
// roles and labels on screen. The fake backend's catalogue tells which song
// an opened link belongs to, so a test can place a card where it belongs.
//
//   const page = await openGame(app, 'party');
//   await nameRows(page, ['Ann', 'Bo']);
//   await startGame(page);
//   const year = await drawSong(app, page, catalogue);
//   await placeCard(page, year, true);

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { followAppLink } from './cantivale_app.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const cataloguePath = path.join(root, 'tests', 'support', 'fake_backend', 'catalog.json');

// The fake backend's catalogue: its songs, and a song by any of its link addresses.
export function readCatalogue(file = cataloguePath) {
  const data = JSON.parse(readFileSync(file, 'utf8'));
  const byUrl = new Map();
  for (const song of data.songs) for (const link of song.links) byUrl.set(link.url, song);
  return { data, songByUrl: (url) => byUrl.get(url) };
}

export async function openGame(app, mode) {
  const page = await app.openPage();
  await followAppLink(page, `/game/${mode}`);
  await page.getByRole('button', { name: 'Start game' }).waitFor();
  // The filter chips come with the catalogue; a test that reads or toggles
  // them before it has loaded would see none.
  await page.locator('button[aria-pressed]').first().waitFor();
  return page;
}

export async function nameRows(page, names) {
  const fields = page.getByLabel('Player name');
  for (let i = 0; i < names.length; i += 1) {
    if (await fields.count() <= i) await page.getByRole('button', { name: 'Add player' }).click();
    await fields.nth(i).fill(names[i]);
    await fields.nth(i).blur();
  }
}

export async function startGame(page) {
  await page.getByRole('button', { name: 'Start game' }).click();
  await page.getByRole('button', { name: 'Play the song' }).waitFor();
}

// The song whose link the browser asks for next (music services cannot be
// reached from a test machine, so the tab it opens in shows an error).
export function nextSongRequest(context, catalogue) {
  return new Promise((resolve) => {
    const seen = (request) => {
      const song = catalogue.songByUrl(request.url());
      if (!song) return;
      context.off('request', seen);
      resolve(song);
    };
    context.on('request', seen);
  });
}

// Draws the song and returns its year, known from the link it opened.
export async function drawSong(app, page, catalogue) {
  const context = app.browser.context;
  const requested = nextSongRequest(context, catalogue);
  const [tab] = await Promise.all([
    context.waitForEvent('page'),
    page.getByRole('button', { name: 'Play the song' }).click(),
  ]);
  const song = await requested;
  await tab.close();
  await page.getByText('Where does it belong?').waitFor();
  return song.year;
}

// The gap buttons of the current player's timeline with the years around each gap.
async function gaps(page) {
  const buttons = page.getByRole('button', { name: /^(Place it here|Before \d+|After \d+|Between \d+ and \d+)$/ });
  const names = await buttons.evaluateAll((elements) => elements.map((element) => element.textContent));
  return names.map((name) => {
    const years = (name.match(/\d+/g) ?? []).map(Number);
    if (name.startsWith('Before')) return { name, low: -Infinity, high: years[0] };
    if (name.startsWith('After')) return { name, low: years[0], high: Infinity };
    if (name.startsWith('Between')) return { name, low: years[0], high: years[1] };
    return { name, low: -Infinity, high: Infinity };
  });
}

// Places the card of that year in a gap where it belongs (right) or not;
// false when no gap is wrong for it.
export async function placeCard(page, year, right) {
  const gap = (await gaps(page)).find(({ low, high }) => (low <= year && year <= high) === right);
  if (!gap) return false;
  await page.getByRole('button', { name: gap.name, exact: true }).click();
  await page.getByRole('button', { name: 'Place the card here' }).click();
  await page.getByRole('status').filter({ hasText: right ? 'Correct!' : 'Not quite' }).waitFor();
  return true;
}
