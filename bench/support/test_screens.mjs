// The screens of the e2e page set the latency benchmarks act on, at the
// sizes the game's screens reach and at synthetic sizes:
//
//   await openSetup(page);                 // ten players with photos, all 60 tags
//   await openTimelines(page);             // ten timelines of twenty cards
//   await openRows(page, 2000);            // keyed rows, about 2,000 elements
//   timelineGapClick(page, 'real');        // an action for measureActions

import { showTestPage } from '../../tests/e2e/support/test_pages.mjs';
import { click } from './action_latency.mjs';

// The set-up screen with all its tags; a screen already shown keeps its state.
export async function openSetup(page) {
  await showTestPage(page, '/game-setup/heavy', '.game-setup');
  const showAll = page.getByRole('button', { name: 'Show all 60 tags' });
  if (await showAll.count() > 0) await showAll.click();
  await page.getByRole('button', { name: 'Show fewer' }).waitFor();
}

export const openTimelines = (page) => showTestPage(page, '/timelines/heavy', '.timelines-page');

// A click on a gap of one timeline, alternating between two gaps so that
// every click changes the selection.
export function timelineGapClick(page, input) {
  const gaps = page.getByRole('list', { name: 'Eli’s timeline' }).getByRole('button');
  const actions = [7, 8].map((n) => click(gaps.nth(n), input));
  return { eventType: 'click', act: (i) => actions[i % 2].act(i) };
}

// The web view's elements and the length of its HTML.
export function pageSize(page) {
  return page.evaluate(() => {
    const view = document.getElementById('web-view');
    return { elements: view.querySelectorAll('*').length, bytes: view.innerHTML.length };
  });
}

// The rows page grown (or shrunk) by its own buttons until the web view
// holds about `elements` elements; each row adds four.
export async function openRows(page, elements) {
  await showTestPage(page, '/rows', '#summary');
  const rowCount = () => page.locator('#summary').evaluate((p) => Number(p.textContent.match(/\d+/)[0]));
  const base = (await pageSize(page)).elements - 4 * (await rowCount());
  const wanted = Math.round((elements - base) / 4);
  for (let rows = await rowCount(); rows !== wanted; rows = await rowCount()) {
    await page.locator(rows < wanted ? '#add-end' : '#remove-second').evaluate((button) => button.click());
    await page.waitForFunction((n) => !document.getElementById('summary').textContent.startsWith(`Rows: ${n} `), rows);
  }
}
