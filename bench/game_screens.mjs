// Measures the heaviest game screens through app-host in headless Chromium:
// the set-up screen with ten players (each with a 35 KB photo) and all 60 tags
// shown, the results of a game of ten players with ten cards each, and ten
// players' timelines of twenty cards at once. For a keystroke in a name
// field, a tag chip click, a button click on the results and a gap click in
// one timeline: action-to-DOM-change p50 and p95, the bytes app-host sends
// per update next to the page's size, and the updates per action (none of
// them empty).
//
// Every action is measured twice: as real input (the driver's mouse or
// keyboard event, which the browser handles, frame and all, before the page
// sees it) and dispatched by script in the page (the app's own work). Each
// has its floor: a bare WebSocket echo acted on the same way (a click on the
// echo page's button for clicks, a keystroke in its field for keystrokes).
// Floors and cases are measured in interleaved rounds; the goal is p95
// within 2 ms of the floor's p95, taken round by round. Runs against the
// release build unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:game

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { openApp } = await import('../tests/e2e/support/browser.mjs');
const { showTestPage } = await import('../tests/e2e/support/test_pages.mjs');
const { openSetup, openTimelines, pageSize, timelineGapClick } = await import('./support/test_screens.mjs');
const { click, countReceivedBytes, inputs, keystroke, latencySummary, marginOverFloor, measureActions, openEcho } =
  await import('./support/action_latency.mjs');
const { rounds } = await import('./support/rounds.mjs');

const roundCount = 4;
const actionsPerRound = 30;
const goalMs = 2;

const floorLabels = { click: 'click on a button', key: 'keystroke in a field' };

const cases = [
  {
    label: 'set-up, keystroke in a name field',
    kind: 'key',
    async open(page) {
      await openSetup(page);
      await page.getByRole('textbox', { name: 'Player name' }).first().click();
      await page.keyboard.press('End');
    },
    action: (page, input) => keystroke(page.getByRole('textbox', { name: 'Player name' }).first(), input),
  },
  {
    label: 'set-up, tag chip click',
    kind: 'click',
    open: openSetup,
    action: (page, input) => click(page.locator('.tag-chips button').nth(4), input),
  },
  {
    label: 'results of ten players with ten cards, button click',
    kind: 'click',
    open: (page) => showTestPage(page, '/game-over/heavy', '.game-over'),
    action: (page, input) => click(page.getByRole('button', { name: 'Play again' }), input),
  },
  {
    label: 'ten timelines of twenty cards, gap click',
    kind: 'click',
    open: openTimelines,
    action: timelineGapClick,
  },
];

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const app = await openApp(() => startAppHost());
let echo;
try {
  echo = await openEcho(app.browser);
  const page = await app.openPage();
  const received = countReceivedBytes(page);
  await page.reload();

  const sizes = [];
  const measurements = {};
  for (const input of inputs) {
    for (const kind of Object.keys(floorLabels)) {
      measurements[`floor ${kind} ${input}`] = () => echo.measure(kind, input, actionsPerRound);
    }
    for (const [index, { open, action }] of cases.entries()) {
      measurements[`${index} ${input}`] = async () => {
        await page.bringToFront();
        await open(page);
        sizes[index] ??= await pageSize(page);
        return measureActions(page, received, 'web-view', action(page, input), actionsPerRound);
      };
    }
  }
  const results = await rounds(roundCount, measurements);

  for (const input of inputs) {
    for (const [kind, label] of Object.entries(floorLabels)) {
      console.log(`floor, bare WebSocket echo, ${input} ${label}: ${latencySummary(results[`floor ${kind} ${input}`])}`);
    }
  }
  for (const [index, { label, kind }] of cases.entries()) {
    console.log(`${label} (page of ${sizes[index].elements} elements, ${sizes[index].bytes} bytes):`);
    for (const input of inputs) {
      const result = results[`${index} ${input}`];
      console.log(`  ${input} input: ${latencySummary(result)}; ` +
        `${marginOverFloor(result, results[`floor ${kind} ${input}`], goalMs)}`);
    }
    const bytes = results[`${index} script`].map((round) => round.bytes);
    const perUpdate = bytes.reduce((sum, value) => sum + value, 0) / bytes.length;
    console.log(`  bytes per update: ${Math.round(perUpdate)} of a ${sizes[index].bytes}-byte page ` +
      `(${((100 * perUpdate) / sizes[index].bytes).toFixed(2)}%)`);
    const all = inputs.flatMap((input) => results[`${index} ${input}`]);
    const mean = (name) => (all.reduce((sum, round) => sum + round[name], 0) / all.length).toFixed(2);
    console.log(`  updates per action: ${mean('updates')}, empty ones: ${mean('empty')} (goal 0)`);
  }
} finally {
  await echo?.close();
  await app.close();
}
