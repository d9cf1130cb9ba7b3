// Checks what a page shows against axe-core's rules for assistive technology
// and contrast. Tests call it once they reach a screen; a moderate, serious or
// critical violation fails with the rule, its help text and the elements it
// found.
//
//   await page.getByRole('heading', { name: 'Settings' }).waitFor();
//   await expectAccessible(page, 'settings');

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const failing = new Set(['moderate', 'serious', 'critical']);
const fontLimitMs = 15000;

// axe tells an icon's ligature ("headphones") from visible text by the icon
// font; before that font has loaded, an icon reads as text the element's
// label lacks. Lays the page out, so that every font it shows starts loading,
// loads the icon font and waits until no font load is pending.
async function fontsLoaded(page, screen) {
  const loaded = await page.evaluate(async (limit) => {
    document.body.getBoundingClientRect();
    const fonts = (async () => {
      const icons = await document.fonts.load('24px "Material Symbols Outlined"', 'headphones');
      await document.fonts.ready;
      return icons.length > 0;
    })();
    const late = new Promise((resolve) => { setTimeout(() => resolve(false), limit); });
    return Promise.race([fonts.catch(() => false), late]);
  }, fontLimitMs);
  if (!loaded) {
    throw new Error(`The ${screen} screen's icon font did not load within ${fontLimitMs / 1000} s: ` +
      'check that app-host serves /_shell/fonts/material-symbols-outlined.woff2 (npm ci installs it).');
  }
}

async function runAxe(page, screen) {
  // Evaluated scripts are not subject to the shell's Content-Security-Policy.
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  await fontsLoaded(page, screen);
  // Animations that fade a screen in would make its colours read too light.
  return page.evaluate(async () => {
    for (const animation of document.getAnimations()) {
      if (animation.effect?.getTiming().iterations !== Infinity) animation.finish();
    }
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.map(({ id, impact, help, nodes }) => ({
      id, impact, help, nodes: nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
    }));
  });
}

export async function expectAccessible(page, screen) {
  const found = (await runAxe(page, screen)).filter((violation) => failing.has(violation.impact));
  if (found.length === 0) return;
  const lines = found.flatMap(({ id, impact, help, nodes }) =>
    [`${id} (${impact}): ${help}`, ...nodes.map((node) => `  ${node.replace(/\n/g, ' ')}`)]);
  throw new Error(`The ${screen} screen fails axe-core's checks:\n${lines.join('\n')}`);
}
