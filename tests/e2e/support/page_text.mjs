// Waits in the page until an element shows a text; the failure names what it
// showed instead.

export async function waitForText(page, selector, text, timeout = 5000) {
  try {
    await page.waitForFunction(
      ([s, t]) => document.querySelector(s)?.textContent === t,
      [selector, text],
      { timeout },
    );
  } catch (error) {
    const shown = await page.evaluate((s) => document.querySelector(s)?.textContent ?? '(no element)', selector);
    throw new Error(`${selector} shows "${shown}", expected "${text}"`, { cause: error });
  }
}

export function pathOf(page) {
  return new URL(page.url()).pathname;
}
