// Measures the heaviest game screens through app-host in headless Chromium:
// the set-up screen with ten players (each with a 35 KB photo) and all 60 tags
// shown, the results of a game of ten players with ten cards each, and ten
// players' timelines of twenty cards at once. For a keystroke in a name
// field, a tag chip click, a button click on the results and a gap click in
// one timeline: click-to-DOM-change p50 and p95, and the bytes app-host sends
// per update next to the page's size.
//
// The floor is a bare WebSocket echo measured in the same run and the same
// way (a click on the echo page's button for clicks, a keystroke in its field
// for keystrokes). The goals are p95 within 2 ms of the floor's p95 and bytes
// per update that follow the change, far below the page's size. Floors and
// cases are measured in interleaved rounds, so that load on the machine
// weighs on both alike. Runs against the release build unless
// CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:game

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { openApp } = await import('../tests/e2e/support/browser.mjs');
const { showTestPage } = await import('../tests/e2e/support/test_pages.mjs');
const { countReceivedBytes, measureActions, openEcho, percentile } = await import('./support/action_latency.mjs');

const rounds = 4;
const actionsPerRound = 50;

const floorLabels = { click: 'click on a button', key: 'keystroke in a field' };

// The set-up screen with all its tags; a screen already shown keeps its state.
async function openSetup(page) {
  await showTestPage(page, '/game-setup/heavy', '.game-setup');
  const showAll = page.getByRole('button', { name: 'Show all 60 tags' });
  if (await showAll.count() > 0) await showAll.click();
  await page.getByRole('button', { name: 'Show fewer' }).waitFor();
}

const cases = [
  {
    label: 'set-up, keystroke in a name field',
    floor: 'key',
    async open(page) {
      await openSetup(page);
      await page.getByRole('textbox', { name: 'Player name' }).first().click();
      await page.keyboard.press('End');
    },
    // Alternately types a letter and deletes it, so the name stays within its limit.
    act: (page, i) => page.keyboard.press(i % 2 === 1 ? 'x' : 'Backspace'),
  },
  {
    label: 'set-up, tag chip click',
    floor: 'click',
    open: openSetup,
    act: (page) => page.locator('.tag-chips button').nth(4).click(),
  },
  {
    label: 'results of ten players with ten cards, button click',
    floor: 'click',
    open: (page) => showTestPage(page, '/game-over/heavy', '.game-over'),
    act: (page) => page.getByRole('button', { name: 'Play again' }).click(),
  },
  {
    label: 'ten timelines of twenty cards, gap click',
    floor: 'click',
    open: (page) => showTestPage(page, '/timelines/heavy', '.timelines-page'),
    act: (page, i) => page.getByRole('list', { name: 'Eli’s timeline' }).getByRole('button').nth(i % 2 === 1 ? 7 : 8).click(),
  },
];

// The web view's elements and the length of its HTML.
function pageSize(page) {
  return page.evaluate(() => {
    const view = document.getElementById('web-view');
    return { elements: view.querySelectorAll('*').length, bytes: view.innerHTML.length };
  });
}

function collect(into, result) {
  into.latencies.push(...result.latencies);
  into.bytes.push(result.bytes);
}

const ms = (value) => `${value.toFixed(1)} ms`;

function report(label, result, floor, floorKind) {
  const p95 = percentile(result.latencies, 95);
  const floorP95 = percentile(floor.latencies, 95);
  const margin = p95 - floorP95;
  const bytes = result.bytes.reduce((sum, value) => sum + value, 0) / result.bytes.length;
  console.log(`${label} (${result.latencies.length} times; page of ${result.size.elements} elements):`);
  console.log(`  click to DOM change p50 ${ms(percentile(result.latencies, 50))}, p95 ${ms(p95)}; ` +
    `floor (${floorLabels[floorKind]}) p50 ${ms(percentile(floor.latencies, 50))}, p95 ${ms(floorP95)}; ` +
    `margin ${margin >= 0 ? '+' : ''}${ms(margin)}: ${margin <= 2 ? 'met' : 'missed'} (goal: p95 within 2 ms of the floor's)`);
  console.log(`  bytes per update: ${Math.round(bytes)} of a ${result.size.bytes}-byte page ` +
    `(${((100 * bytes) / result.size.bytes).toFixed(2)}%)`);
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const app = await openApp(() => startAppHost());
let echo;
try {
  echo = await openEcho(app.browser);
  const page = await app.openPage();
  const received = countReceivedBytes(page);
  await page.reload();

  const floors = Object.fromEntries(Object.keys(floorLabels).map((kind) => [kind, { latencies: [], bytes: [] }]));
  const results = cases.map(() => ({ latencies: [], bytes: [], size: null }));
  for (let round = 0; round < rounds; ++round) {
    for (const [kind, floor] of Object.entries(floors)) collect(floor, await echo.measure(kind, actionsPerRound));
    await page.bringToFront();
    for (const [index, { floor, open, act }] of cases.entries()) {
      await open(page);
      results[index].size ??= await pageSize(page);
      const eventType = floor === 'key' ? 'keydown' : 'click';
      collect(results[index], await measureActions(page, received, { rootId: 'web-view', eventType }, actionsPerRound,
        (i) => act(page, i)));
    }
  }

  for (const [kind, floor] of Object.entries(floors)) {
    console.log(`floor, bare WebSocket echo, ${floorLabels[kind]} (${floor.latencies.length} times): ` +
      `p50 ${ms(percentile(floor.latencies, 50))}, p95 ${ms(percentile(floor.latencies, 95))}`);
  }
  for (const [index, { label, floor }] of cases.entries()) report(label, results[index], floors[floor], floor);
} finally {
  await echo?.close();
  await app.close();
}
