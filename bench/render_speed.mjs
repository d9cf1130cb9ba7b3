// The C++ renderer's server work for a ~600-element page (runtime_bench)
// against Preact's and React's render to string of the same page in Node
// (render_peers.mjs), interleaved over rounds on the same machine: the ratio
// per round, and the median of the rounds. Three C++ paths:
//
//   click  a chip's click as app-host handles it: handler, render of the
//          page, diff against what the browser shows, edits message
//   whole  render of the page and all of it written into the render message
//          (a page that connects, reconnects or falls behind)
//   first  the same on the first render, every component new
//
// Goal: the click at least 5x faster than Preact's render to string.
//
//   cmake --preset release && cmake --build --preset release --target runtime_bench && npm run bench:render

import { execFileSync } from 'node:child_process';
import path from 'node:path';

import { peers, timeRenders } from './render_peers.mjs';

const rounds = 40;
const buildDir = path.resolve(process.env.CANTIVALE_BUILD_DIR ?? 'build/release');
const binary = path.join(buildDir, 'bench', 'runtime_bench');

function timeCpp(name) {
  const output = execFileSync(binary, [`--benchmark_filter=^${name}$`, '--benchmark_format=json',
    '--benchmark_min_time=0.1'], { encoding: 'utf8' });
  const [result] = JSON.parse(output).benchmarks;
  return { micros: result.real_time, counters: result };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

for (const render of Object.values(peers)) timeRenders(render, { bursts: 20 });  // warm the JIT

const paths = { click: 'ClickChipOnSetupPage', whole: 'RenderAndWriteSetupPage', first: 'FirstRenderAndWriteSetupPage' };
const ratios = Object.fromEntries(Object.keys(paths).map((kind) => [kind, { preact: [], react: [] }]));
const times = Object.fromEntries([...Object.keys(paths), ...Object.keys(peers)].map((name) => [name, []]));
for (let round = 0; round < rounds; ++round) {
  const cpp = Object.fromEntries(Object.entries(paths).map(([kind, name]) => [kind, timeCpp(name).micros]));
  for (const [kind, micros] of Object.entries(cpp)) times[kind].push(micros);
  for (const [name, render] of Object.entries(peers)) {
    const peer = timeRenders(render);
    times[name].push(peer);
    for (const [kind, micros] of Object.entries(cpp)) ratios[kind][name].push(micros / peer);
  }
}

const whole = timeCpp(paths.whole).counters;
const click = timeCpp(paths.click).counters;
console.log(`page: ${whole.elements} elements, ${whole.html_bytes} bytes of HTML, ${whole.message_bytes} bytes ` +
  `of render message; a click's edits message ${click.message_bytes} bytes; ${rounds} rounds`);
console.log(`median µs: ${Object.keys(times).map((name) => `${name} ${median(times[name]).toFixed(1)}`).join(', ')}`);
for (const kind of Object.keys(paths)) {
  const preact = median(ratios[kind].preact);
  console.log(`C++ ${kind} / Preact = ${preact.toFixed(3)} (${(1 / preact).toFixed(1)}x faster` +
    `${kind === 'click' ? '; goal 5x' : ''}), C++ ${kind} / React = ${median(ratios[kind].react).toFixed(3)}`);
}
