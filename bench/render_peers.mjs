// Preact and React running the set-up page of render_bench.cpp
// (support/setup_page.mjs), the peers the C++ renderer is measured against:
//
//   - the whole page: each peer's render to string in Node, what the peer
//     does to send a whole page;
//   - a change: each peer client-side in Chromium, re-rendering the page for
//     a chip's click and patching the DOM (support/peers_client.mjs), what
//     the peer does to serve a click.
//
//   const client = await openClientPeers();
//   const micros = await client.timeChanges('preact', { calls: 300 });
//   timeRenders(wholePage.preact);

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// React's production build, as an app would ship it.
process.env.NODE_ENV = 'production';
const { h } = await import('preact');
const { useState } = await import('preact/hooks');
const { renderToString: preactToString } = await import('preact-render-to-string');
const React = await import('react');
const { renderToString: reactToString } = await import('react-dom/server');
const { launchBrowser } = await import('../tests/e2e/support/browser.mjs');
const { setupPage } = await import('./support/setup_page.mjs');

const PreactPage = setupPage({ h, useState });
const ReactPage = setupPage({ h: React.createElement, useState: React.useState });

export const wholePage = {
  preact: () => preactToString(h(PreactPage)),
  react: () => reactToString(React.createElement(ReactPage)),
};

// Microseconds per call of measure(calls), the median of `bursts` bursts.
export async function medianOfBursts(measure, { bursts = 5, calls = 300 } = {}) {
  const perCall = [];
  for (let b = 0; b < bursts; ++b) perCall.push(await measure(calls));
  perCall.sort((x, y) => x - y);
  return perCall[Math.floor(perCall.length / 2)];
}

export function timeRenders(render, options) {
  return medianOfBursts((calls) => {
    const start = process.hrtime.bigint();
    for (let i = 0; i < calls; ++i) render();
    return Number(process.hrtime.bigint() - start) / 1000 / calls;
  }, options);
}

// The files the client page loads, by address: Preact's modules as they
// are, React's CommonJS builds wrapped for a tiny loader in the page.
const file = (specifier) => fileURLToPath(import.meta.resolve(specifier));
// Each package's production build, beside its entry point.
const production = (name, build) => path.join(path.dirname(file(name)), 'cjs', build);
const reactModules = {
  react: production('react', 'react.production.js'),
  'react-dom': production('react-dom', 'react-dom.production.js'),
  'react-dom/client': production('react-dom', 'react-dom-client.production.js'),
  scheduler: production('scheduler', 'scheduler.production.js'),
};
const moduleFiles = {
  '/preact.mjs': file('preact'),
  '/hooks.mjs': file('preact/hooks'),
  '/test-utils.mjs': file('preact/test-utils'),
  '/setup_page.mjs': file('./support/setup_page.mjs'),
  '/peers_client.mjs': file('./support/peers_client.mjs'),
};
const origin = 'http://peers.bench';

function clientFiles() {
  const files = Object.fromEntries(Object.entries(moduleFiles).map(([address, name]) => [address, readFileSync(name)]));
  const wrapped = Object.entries(reactModules).map(([name, source]) =>
    `defineModule(${JSON.stringify(name)}, function (module, exports, require, process) {\n` +
    `${readFileSync(source, 'utf8')}\n});`);
  files['/react.js'] = `${wrapped.join('\n')}\n`;
  files['/'] = `<!doctype html><meta charset="utf-8">
<script type="importmap">{"imports": {"preact": "/preact.mjs", "preact/hooks": "/hooks.mjs",
  "preact/test-utils": "/test-utils.mjs"}}</script>
<script>
  const factories = {}, loaded = {};
  const process = { env: { NODE_ENV: 'production' } };
  window.defineModule = (name, factory) => { factories[name] = factory; };
  window.require = (name) => {
    if (!loaded[name]) {
      loaded[name] = { exports: {} };
      factories[name](loaded[name], loaded[name].exports, window.require, process);
    }
    return loaded[name].exports;
  };
</script>
<script src="/react.js"></script>
<script type="module" src="/peers_client.mjs"></script>`;
  return files;
}

// Chromium with both peers mounted in one page; checks that a click changes the page.
export async function openClientPeers() {
  const browser = await launchBrowser();
  try {
    const files = clientFiles();
    const page = await browser.newPage();
    await page.route(`${origin}/**`, (route) => {
      const address = new URL(route.request().url()).pathname;
      const type = address === '/' ? 'text/html' : 'text/javascript';
      return files[address] ? route.fulfill({ body: files[address], contentType: type }) : route.fulfill({ status: 404 });
    });
    await page.goto(`${origin}/`);
    await page.waitForFunction(() => typeof window.timeChanges === 'function');
    for (const peer of Object.keys(wholePage)) {
      const states = await page.evaluate((name) => window.checkChange(name), peer);
      if (states.join() !== 'true,false') throw new Error(`${peer}'s chip did not toggle on click: ${states}`);
    }
    return {
      timeChanges: (peer, options) => medianOfBursts((calls) =>
        page.evaluate(([name, n]) => window.timeChanges(name, n), [peer, calls]), options),
      close: () => browser.close(),
    };
  } catch (error) {
    await browser.close();
    throw error;
  }
}
