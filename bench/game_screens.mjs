// Measures the heaviest game screens through app-host in headless Chromium:
// the set-up screen with ten players (each with a 35 KB photo) and 60 tags,
// and the results of a game of ten players with ten cards each. For a
// keystroke in a name field, a tag chip click and a button click on the
// results: click-to-DOM-change p50 and p95, and the bytes app-host sends per
// update. The floor is a bare WebSocket echo measured in the same run (a
// click that sends one message to a local echo server and changes the DOM
// when the reply arrives); the goals are p95 within 2 ms of the floor's p95
// and bytes per update that follow the change, far below the page's size.
// Runs against the release build unless CANTIVALE_BUILD_DIR names another.
//
//   cmake --preset release && cmake --build --preset release && npm run bench:game

process.env.CANTIVALE_BUILD_DIR ??= 'build/release';
const { requireBuild, startAppHost } = await import('../tests/e2e/support/app_host.mjs');
const { openApp } = await import('../tests/e2e/support/browser.mjs');
const { showTestPage } = await import('../tests/e2e/support/test_pages.mjs');
const { countReceivedBytes, echoFloor, measureActions, percentile } = await import('./support/action_latency.mjs');

const actions = 200;

async function pageBytes(page) {
  return page.evaluate(() => document.getElementById('web-view').innerHTML.length);
}

function report(label, result, floor, size) {
  const p50 = percentile(result.latencies, 50);
  const p95 = percentile(result.latencies, 95);
  const floorP95 = percentile(floor.latencies, 95);
  const latencyGoal = p95 <= floorP95 + 2 ? 'met' : 'missed';
  console.log(`${label} (${actions} times):`);
  console.log(`  click to DOM change: p50 ${p50.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms; ` +
    `p95 / floor p95 = ${(p95 / floorP95).toFixed(2)}, ${(p95 - floorP95).toFixed(1)} ms above (goal <= 2 ms: ${latencyGoal})`);
  console.log(`  bytes per update: ${Math.round(result.bytes)} of a ${size}-byte page ` +
    `(${((100 * result.bytes) / size).toFixed(1)}% of the page)`);
}

requireBuild();
console.log(`build: ${process.env.CANTIVALE_BUILD_DIR}`);
const app = await openApp(() => startAppHost());
try {
  const floor = await echoFloor(app.browser, actions);
  console.log(`floor, bare WebSocket echo (${actions} clicks): p50 ${percentile(floor.latencies, 50).toFixed(1)} ms, ` +
    `p95 ${percentile(floor.latencies, 95).toFixed(1)} ms, ${Math.round(floor.bytes)} bytes per reply`);

  const page = await app.openPage();
  const received = countReceivedBytes(page);
  await page.reload();
  await showTestPage(page, '/game-setup/heavy', '.game-setup');
  const setupSize = await pageBytes(page);

  const field = page.getByRole('textbox', { name: 'Player name' }).first();
  await field.click();
  await page.keyboard.press('End');
  // Alternately types a letter and deletes it, so the name stays within its limit.
  const keys = await measureActions(page, received, { rootId: 'web-view', eventType: 'keydown' }, actions,
    (i) => page.keyboard.press(i % 2 === 1 ? 'x' : 'Backspace'));
  report('set-up, keystroke in a name field', keys, floor, setupSize);

  const chip = page.locator('.tag-chips button').nth(4);
  const chips = await measureActions(page, received, { rootId: 'web-view', eventType: 'click' }, actions,
    () => chip.click());
  report('set-up, tag chip click', chips, floor, setupSize);

  await showTestPage(page, '/game-over/heavy', '.game-over');
  const overSize = await pageBytes(page);
  const again = page.getByRole('button', { name: 'Play again' });
  const results = await measureActions(page, received, { rootId: 'web-view', eventType: 'click' }, actions,
    () => again.click());
  report('results of ten players with ten cards, button click', results, floor, overSize);
} finally {
  await app.close();
}
