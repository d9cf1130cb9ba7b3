// The C++ renderer's steady-state render and serialisation of a ~600-element
// page (runtime_bench) against Preact's and React's render to string of the
// same page in Node (render_peers.mjs), interleaved over rounds on the same
// machine: the ratio per round, and the median of the rounds. Goal: the C++
// renderer at least 5x faster than Preact.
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

const ratios = { steady: { preact: [], react: [] }, first: { preact: [], react: [] } };
const times = { steady: [], first: [], preact: [], react: [] };
for (let round = 0; round < rounds; ++round) {
  const steady = timeCpp('RenderAndWriteSetupPage').micros;
  const first = timeCpp('FirstRenderAndWriteSetupPage').micros;
  times.steady.push(steady);
  times.first.push(first);
  for (const [name, render] of Object.entries(peers)) {
    const peer = timeRenders(render);
    times[name].push(peer);
    ratios.steady[name].push(steady / peer);
    ratios.first[name].push(first / peer);
  }
}

const { counters } = timeCpp('RenderAndWriteSetupPage');
console.log(`page: ${counters.elements} elements, ${counters.html_bytes} bytes of HTML; ${rounds} rounds`);
console.log(`median per render: C++ steady ${median(times.steady).toFixed(1)} µs, C++ first ${median(times.first).toFixed(1)} µs, ` +
  `Preact ${median(times.preact).toFixed(1)} µs, React ${median(times.react).toFixed(1)} µs`);
for (const kind of ['steady', 'first']) {
  const preact = median(ratios[kind].preact);
  console.log(`C++ ${kind} / Preact = ${preact.toFixed(3)} (${(1 / preact).toFixed(1)}x faster; goal 5x), ` +
    `C++ ${kind} / React = ${median(ratios[kind].react).toFixed(3)}`);
}
