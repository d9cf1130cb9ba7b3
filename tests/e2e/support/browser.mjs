// Debian's Chromium, headless, with a fresh profile per test file; never a
// downloaded browser.

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

// The flags every test's Chromium runs with.
export const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export async function launchBrowser({ extraArgs = [] } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'cantivale-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [...chromiumArgs, ...extraArgs],
  });
  return {
    context,
    async newPage() {
      return context.newPage();
    },
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A started app-host and a browser for one test file; close() always stops both.
export async function openApp(startHost, { browserArgs = [] } = {}) {
  const host = await startHost();
  let browser;
  try {
    browser = await launchBrowser({ extraArgs: browserArgs });
  } catch (error) {
    await host.stop();
    throw error;
  }
  return {
    host,
    browser,
    async openPage(relative = '/') {
      const page = await browser.newPage();
      await page.goto(new URL(relative, host.origin).href + '#' + host.secret);
      return page;
    },
    async close() {
      await browser.close().catch(() => {});
      await host.stop();
    },
  };
}
