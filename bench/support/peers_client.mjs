// In Chromium: the set-up page mounted client-side by Preact and by React,
// and a timer for a click on one of its chips. Each click runs as the peer
// serves it in a browser: the event reaches the peer's handler, the peer
// renders the page again, diffs it against its last render and patches the
// DOM, flushed before the click returns (Preact's test rerender, React's
// flushSync) so that the whole change is inside the timed loop. Layout and
// paint are left out, as they are for the C++ path.
//
//   window.checkChange('preact')   // ['true', 'false']: two clicks, each toggling the chip
//   window.timeChanges('react', 300)   // microseconds per click

import { h, render } from 'preact';
import { useState } from 'preact/hooks';
import { setupRerender } from 'preact/test-utils';

import { setupPage } from './setup_page.mjs';

// The chip the C++ benchmark clicks: the sixth, initially off.
const chipIndex = 5;

function mountPreact(container) {
  const rerender = setupRerender();
  render(h(setupPage({ h, useState })), container);
  return (chip) => {
    chip.click();
    rerender();
  };
}

function mountReact(container) {
  const React = window.require('react');
  const { flushSync } = window.require('react-dom');
  const { createRoot } = window.require('react-dom/client');
  const page = setupPage({ h: React.createElement, useState: React.useState });
  const root = createRoot(container);
  flushSync(() => root.render(React.createElement(page)));
  return (chip) => flushSync(() => chip.click());
}

const peers = {};
for (const [name, mount] of Object.entries({ preact: mountPreact, react: mountReact })) {
  const container = document.createElement('div');
  document.body.append(container);
  peers[name] = { click: mount(container), chip: () => container.querySelectorAll('.chip')[chipIndex] };
}

window.checkChange = (name) => {
  const { click, chip } = peers[name];
  return [1, 2].map(() => {
    click(chip());
    return chip().getAttribute('aria-pressed');
  });
};

window.timeChanges = (name, calls) => {
  const { click, chip } = peers[name];
  const target = chip();
  const start = performance.now();
  for (let i = 0; i < calls; ++i) click(target);
  return ((performance.now() - start) * 1000) / calls;
};
