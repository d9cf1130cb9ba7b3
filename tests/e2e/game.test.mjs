// The game mode in the browser against the fake backend: a party game to a
// winner and again, a solo game that a mistake ends, back out of the photo
// sheet, leaving and resuming a game, a catalogue that fails and one that
// runs out, and songs that cannot be played.

import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { library, requireBuild, startAppHost } from './support/app_host.mjs';
import { openApp } from './support/browser.mjs';
import { followAppLink } from './support/cantivale_app.mjs';
import { startFakeBackend } from './support/fake_backend.mjs';
import { drawSong, nameRows, openGame, placeCard, readCatalogue, startGame } from './support/game_play.mjs';

const countRequests = (backend) => backend.requests().filter((line) => line.startsWith('GET /api/v1/songs/count')).length;

// The fake backend and app-host on free ports, and a browser that records vibrations.
async function openGameApp({ backendArgs = [], appData } = {}) {
  requireBuild();
  const backend = await startFakeBackend({ args: backendArgs });
  try {
    const app = await openApp(() => startAppHost({
      appLibrary: library('cantivale-app'), args: ['--backend', backend.address], appData,
    }));
    await app.browser.context.addInitScript(() => {
      window.__vibrations = [];
      navigator.vibrate = (pattern) => {
        window.__vibrations.push(pattern);
        return true;
      };
    });
    return { ...app, backend, async close() { await app.close(); await backend.stop(); } };
  } catch (error) {
    await backend.stop();
    throw error;
  }
}

async function clickTimes(page, name, times) {
  for (let i = 0; i < times; i += 1) await page.getByRole('button', { name, exact: true }).click();
}

async function endGameAndGoHome(page) {
  await page.getByRole('button', { name: 'Scores' }).click();
  await page.getByRole('button', { name: 'End game' }).click();
  await page.getByRole('button', { name: 'Home' }).click();
  await page.waitForURL((url) => url.pathname === '/');
}

describe('game mode', () => {
  let app;
  const catalogue = readCatalogue();

  before(async () => {
    app = await openGameApp();
  });

  after(async () => {
    await app?.close();
  });

  test('a party game is played to a winner, played again, and left for home', async () => {
    const page = await openGame(app, 'party');
    const fields = page.getByLabel('Player name');
    assert.equal(await fields.count(), 2);
    assert.deepEqual(await fields.evaluateAll((inputs) => inputs.map((input) => input.value)), ['', '']);
    await nameRows(page, ['Ann', 'Bo']);
    await page.getByText(/^320 songs match/).waitFor();

    const counts = countRequests(app.backend);
    await page.getByRole('button', { name: /^Rock/ }).click();
    await page.getByRole('button', { name: /^Jazz/ }).click();
    await page.getByText(/^(?!320 )\d+ songs match your filters\.$/).waitFor();
    assert.equal(countRequests(app.backend), counts + 1, 'quick edits send one count request');
    const hint = await page.getByText(/songs match your filters/).textContent();
    assert.ok(Number(hint.split(' ')[0]) < 320, `the tags narrowed the count: ${hint}`);

    await clickTimes(page, 'Fewer cards to win', 7);
    await startGame(page);
    await page.getByText('Up next: Ann').waitFor();

    let placements = 0;
    while (await page.getByRole('button', { name: 'Play the song' }).count() > 0) {
      const year = await drawSong(app, page, catalogue);
      assert.ok(await placeCard(page, year, true));
      placements += 1;
      assert.equal(await page.evaluate(() => window.__vibrations.length), placements, 'each placement vibrates');
      const next = page.getByRole('button', { name: /^(Next player|Show results)$/ });
      const results = (await next.textContent()) === 'Show results';
      await next.click();
      if (results) break;
      await page.getByRole('button', { name: 'Play the song' }).waitFor();
    }
    await page.getByText('Ann wins!').waitFor();
    assert.equal(placements, 3, 'Ann places first and reaches three cards on her second turn');

    await page.getByRole('button', { name: 'Play again' }).click();
    await page.getByText('Up next: Ann').waitFor();
    await endGameAndGoHome(page);
    assert.match(page.url(), /\/\?view=1(#|$)/);
    await page.close();
  });

  test('every start against the full catalogue deals the cards', async () => {
    const page = await openGame(app, 'party');
    await nameRows(page, ['Ann', 'Bo']);
    for (const name of [/^Rock/, /^Jazz/]) {
      const chip = page.getByRole('button', { name, pressed: true });
      if (await chip.count() > 0) await chip.click();
    }
    await page.getByText(/^320 songs match/).waitFor();
    await startGame(page);
    for (let start = 1; start < 20; start += 1) {
      await page.getByRole('button', { name: 'Scores' }).click();
      await page.getByRole('button', { name: 'End game' }).click();
      await page.getByRole('button', { name: 'Play again' }).click();
      await page.getByRole('button', { name: 'Play the song' }).waitFor();
    }
    assert.equal(await page.getByRole('alert').count(), 0);
    await endGameAndGoHome(page);
    await page.close();
  });

  test('a solo game with a mistake limit of one ends at the first wrong placement', async () => {
    const page = await openGame(app, 'solo');
    await nameRows(page, ['Sol']);
    await clickTimes(page, 'More cards to win', 7);  // the party game before saved 3
    await page.getByRole('button', { name: 'Fewer mistakes allowed' }).click();
    await clickTimes(page, 'Fewer mistakes allowed', 9);
    await page.getByText('The game ends at this many mistakes.').waitFor();
    await startGame(page);
    for (;;) {
      const year = await drawSong(app, page, catalogue);
      if (await placeCard(page, year, false)) break;
      await placeCard(page, year, true);
      await page.getByRole('button', { name: 'Next song' }).click();
    }
    await page.getByRole('button', { name: 'Show results' }).click();
    await page.getByText('Game over').waitFor();
    await page.getByRole('button', { name: 'Home' }).click();
    await page.waitForURL((url) => url.pathname === '/');
    await page.close();
  });

  test('back on the set-up closes the photo sheet and stays on the set-up', async () => {
    const page = await openGame(app, 'party');
    await nameRows(page, ['Ann', 'Bo']);
    const sheet = page.getByRole('dialog', { name: 'Player photo' });
    await page.getByRole('button', { name: 'Photo of Bo' }).click();
    await sheet.waitFor();
    await page.goBack();
    await sheet.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Start game' }).waitFor();
    assert.equal(new URL(page.url()).pathname, '/game/party');

    // Back again, with no sheet open, leaves the set-up.
    await page.goBack();
    await page.waitForURL((url) => url.pathname === '/');
    await page.close();
  });

  test('back during a turn asks first; leaving keeps the game, which the same mode resumes', async () => {
    const page = await openGame(app, 'party');
    await startGame(page);  // the saved players of the last party game
    await page.goBack();
    const prompt = page.getByRole('dialog', { name: 'Leave the game?' });
    await prompt.waitFor();
    await page.goBack();
    await prompt.waitFor({ state: 'detached' });
    await page.goBack();
    await prompt.getByRole('button', { name: 'Leave' }).click();
    await page.waitForURL((url) => url.pathname === '/');

    await followAppLink(page, '/game/party');
    await page.getByRole('button', { name: 'Play the song' }).waitFor();
    await page.getByRole('button', { name: 'Scores' }).click();
    await page.getByRole('button', { name: 'End game' }).waitFor();
    await page.goBack();
    await page.getByRole('button', { name: 'End game' }).waitFor({ state: 'detached' });
    assert.equal(await page.getByRole('dialog').count(), 0, 'back closed only the scoreboard');
    await page.getByRole('button', { name: 'Play the song' }).waitFor();
    await endGameAndGoHome(page);
    await page.close();
  });

  test('a failing catalogue shows its error until a retry loads it', async () => {
    await app.backend.setFault('/api/v1/catalog/facets', 500);
    const page = await app.openPage();
    await followAppLink(page, '/game/party');
    await page.getByText('The server ran into a problem. Please try again later.').waitFor();
    await app.backend.clearFaults();
    await page.getByRole('button', { name: 'Try again' }).click();
    await page.getByRole('button', { name: /^Rock/ }).waitFor();
    assert.equal(await page.getByText('The server ran into a problem. Please try again later.').count(), 0);
    await page.close();
  });

  test('a filter that matches few songs runs out of songs', async () => {
    const page = await openGame(app, 'solo');
    await nameRows(page, ['Sol']);
    // Three country songs come from the 1950s: one is dealt, two are played.
    await page.getByLabel('From year').selectOption('1950');
    await page.getByLabel('To year').selectOption('1959');
    await page.getByRole('button', { name: /^Country/ }).click();
    await page.getByText(/^3 songs match/).waitFor();
    await startGame(page);
    for (let turn = 0; turn < 2; turn += 1) {
      assert.ok(await placeCard(page, await drawSong(app, page, catalogue), true));
      await page.getByRole('button', { name: 'Next song' }).click();
    }
    await page.getByRole('button', { name: 'Play the song' }).click();
    await page.getByRole('heading', { name: 'Out of songs' }).waitFor();
    await page.getByRole('button', { name: 'Home' }).click();
    await page.waitForURL((url) => url.pathname === '/');
    await page.close();
  });
});

describe('game mode with songs that cannot be played', () => {
  let app;
  let folder;

  before(async () => {
    // Every card of this catalogue fails to resolve.
    const { data } = readCatalogue();
    data.failures = data.songs.map((song) => ({ code: song.card, message: 'This card has been withdrawn.' }));
    folder = mkdtempSync(path.join(tmpdir(), 'cantivale-e2e-catalogue-'));
    const file = path.join(folder, 'catalog.json');
    writeFileSync(file, JSON.stringify(data));
    app = await openGameApp({ backendArgs: ['--catalog', file] });
  });

  after(async () => {
    await app?.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  test('three are skipped with a note each, then a warning leaves the card to the player', async () => {
    const page = await openGame(app, 'solo');
    await nameRows(page, ['Sol']);
    await startGame(page);
    await page.getByRole('button', { name: 'Play the song' }).click();
    await page.getByRole('alert').filter({ hasText: 'Several songs in a row could not be played' }).waitFor();
    const notes = await page.getByRole('status').filter({ hasText: 'This song cannot be played' }).count();
    assert.equal(notes, 3);
    await page.getByText('Where does it belong?').waitFor();
    await page.close();
  });
});

describe('player photos', () => {
  let folder;

  before(() => {
    folder = mkdtempSync(path.join(tmpdir(), 'cantivale-e2e-photos-'));
  });

  after(() => {
    rmSync(folder, { recursive: true, force: true });
  });

  // The stored photo files of an app-data folder, wherever the app keeps its photo folder.
  const photoFiles = (appData) => readdirSync(appData, { recursive: true })
    .filter((name) => name.split(path.sep).at(-2) === 'player_photos');
  const avatar = (page) => page.getByRole('button', { name: 'Photo of Ann' }).locator('img');

  // Waits until the image has loaded from app-host's address for a stored photo.
  async function assertPhotoShows(image, where) {
    await image.waitFor();
    assert.match(await image.getAttribute('src'), /^\/_files\/[0-9a-f]{32}$/, `${where}: a stored photo's address`);
    await image.evaluate((element) => element.decode()).catch(() => {});
    const width = await image.evaluate((element) => element.naturalWidth);
    assert.ok(width > 0, `${where}: the photo did not load (naturalWidth ${width}); look at app-host's answer to its address`);
  }

  // Writes a 2 by 2 pixel 24-bit bitmap for the file chooser.
  function writePicture(name) {
    const picture = path.join(folder, name);
    const bmp = Buffer.alloc(54 + 16);
    bmp.write('BM', 0);
    bmp.writeUInt32LE(bmp.length, 2);
    bmp.writeUInt32LE(54, 10);
    bmp.writeUInt32LE(40, 14);
    bmp.writeInt32LE(2, 18);
    bmp.writeInt32LE(2, 22);
    bmp.writeUInt16LE(1, 26);
    bmp.writeUInt16LE(24, 28);
    bmp.fill(0xc0, 54);
    writeFileSync(picture, bmp);
    return picture;
  }

  // Saves Ann and Bo with a photo of Ann chosen from the library, and closes the app.
  async function saveAnnWithPhoto(appData) {
    const picture = writePicture('ann.bmp');
    const app = await openGameApp({ appData });
    try {
      const page = await openGame(app, 'party');
      await nameRows(page, ['Ann', 'Bo']);
      await page.getByRole('button', { name: 'Photo of Ann' }).click();
      const [chooser] = await Promise.all([
        page.waitForEvent('filechooser'),
        page.getByRole('button', { name: 'Choose from library' }).click(),
      ]);
      await chooser.setFiles(picture);
      await assertPhotoShows(avatar(page), 'the chosen photo');
      assert.equal(photoFiles(appData).length, 1);
    } finally {
      await app.close();
    }
  }

  test('a chosen photo is the avatar, stays after a restart, and removing it deletes its file', async () => {
    const appData = path.join(folder, 'app');
    await saveAnnWithPhoto(appData);

    const app = await openGameApp({ appData });
    try {
      const page = await openGame(app, 'party');
      await assertPhotoShows(avatar(page), 'after a restart');
      await page.getByRole('button', { name: 'Photo of Ann' }).click();
      await page.getByRole('button', { name: 'Remove photo' }).click();
      await avatar(page).waitFor({ state: 'detached' });
      assert.deepEqual(photoFiles(appData), []);
      assert.ok(existsSync(appData));
    } finally {
      await app.close();
    }
  });

  test('an update that shows a photo carries its address, not its bytes', async () => {
    const appData = path.join(folder, 'updates');
    await saveAnnWithPhoto(appData);

    const app = await openGameApp({ appData });
    try {
      const page = await openGame(app, 'party');
      const frames = [];
      page.on('websocket', (socket) => socket.on('framereceived', (frame) => frames.push(String(frame.payload))));
      await page.reload();
      await startGame(page);
      await page.getByRole('button', { name: 'Scores' }).click();
      await assertPhotoShows(page.getByRole('button', { name: /^Ann/ }).locator('img'), 'on the scoreboard');
      assert.ok(frames.length > 1, `expected the page and its updates, saw ${frames.length} messages`);
      const photoAddresses = frames.filter((frame) => /\/_files\/[0-9a-f]{32}/.test(frame));
      assert.ok(photoAddresses.length > 1, 'the page and the scoreboard update name the photo by its address');
      const inline = frames.filter((frame) => frame.includes('data:image/jpeg'));
      assert.deepEqual(inline, [], 'no message carries a photo inline');
    } finally {
      await app.close();
    }
  });

  test('a saved photo that is no longer a readable picture file shows the initial', async () => {
    const appData = path.join(folder, 'unreadable');
    await saveAnnWithPhoto(appData);
    const photo = path.join(appData, photoFiles(appData)[0]);
    rmSync(photo);
    mkdirSync(photo);

    const app = await openGameApp({ appData });
    try {
      const page = await openGame(app, 'party');
      await page.getByRole('button', { name: 'Photo of Ann' }).getByText('A', { exact: true }).waitFor();
      assert.equal(await avatar(page).count(), 0);
      assert.deepEqual(await page.getByLabel('Player name').evaluateAll((fields) => fields.map((f) => f.value)),
        ['Ann', 'Bo'], 'the players themselves are kept');
    } finally {
      await app.close();
    }
  });
});
