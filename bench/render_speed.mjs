// The C++ renderer's server work for a ~600-element page (runtime_bench)
// against Preact and React doing the same job for the same page
// (render_peers.mjs), like for like:
//
//   click  a chip's click as app-host handles it (handler, render, diff
//          against what the browser shows, edits message) against the
//          peer serving the same click client-side in Chromium (handler,
//          render, diff, DOM patch): each side's whole work for a change,
//          up to where the change leaves it
//   whole  the page rendered and all of it written into the render message
//          against the peer's render to string of the whole page
//   first  the same on the first render, every component new, against the
//          same render to string (the peer has no steady state there)
//
// Rounds interleave every case, so that load on the machine weighs on all
// alike; the ratio is taken per round and the median of the rounds printed.
// Goals: the click at least 5x faster than Preact's, the whole page at least
// 3x faster than Preact's render to string.
//
//   cmake --preset release && cmake --build --preset release --target runtime_bench && npm run bench:render

import { execFileSync } from 'node:child_process';
import path from 'node:path';

import { openClientPeers, timeRenders, wholePage } from './render_peers.mjs';
import { median, rounds } from './support/rounds.mjs';

const roundCount = 30;
const buildDir = path.resolve(process.env.CANTIVALE_BUILD_DIR ?? 'build/release');
const binary = path.join(buildDir, 'bench', 'runtime_bench');

function timeCpp(name) {
  const output = execFileSync(binary, [`--benchmark_filter=^${name}$`, '--benchmark_format=json',
    '--benchmark_min_time=0.1'], { encoding: 'utf8' });
  const [result] = JSON.parse(output).benchmarks;
  return { micros: result.real_time, counters: result };
}

const client = await openClientPeers();
try {
  const cases = {
    click: { cpp: 'ClickChipOnSetupPage', peer: (name) => client.timeChanges(name), peerLabel: 'client-side change',
      goal: 5 },
    whole: { cpp: 'RenderAndWriteSetupPage', peer: (name) => timeRenders(wholePage[name]),
      peerLabel: 'render to string', goal: 3 },
    first: { cpp: 'FirstRenderAndWriteSetupPage', peer: (name) => timeRenders(wholePage[name]),
      peerLabel: 'render to string' },
  };
  const peers = Object.keys(wholePage);
  const measurements = {};
  for (const [kind, { cpp, peer }] of Object.entries(cases)) {
    measurements[`${kind} C++`] = () => timeCpp(cpp).micros;
    for (const name of peers) measurements[`${kind} ${name}`] = () => peer(name);
  }
  for (const name of peers) await client.timeChanges(name, { bursts: 20 });  // warm the JITs
  for (const name of peers) await timeRenders(wholePage[name], { bursts: 20 });
  const times = await rounds(roundCount, measurements);

  const whole = timeCpp(cases.whole.cpp).counters;
  const click = timeCpp(cases.click.cpp).counters;
  console.log(`page: ${whole.elements} elements, ${whole.html_bytes} bytes of HTML, ${whole.message_bytes} bytes ` +
    `of render message; a click's edits message ${click.message_bytes} bytes; ${roundCount} rounds`);
  for (const [kind, { peerLabel, goal }] of Object.entries(cases)) {
    const cpp = times[`${kind} C++`];
    const line = peers.map((name) => {
      const peer = times[`${kind} ${name}`];
      const faster = median(peer.map((micros, round) => micros / cpp[round]));
      return `${name} ${median(peer).toFixed(1)} µs (C++ ${faster.toFixed(2)}x as fast)`;
    });
    console.log(`${kind}: C++ ${median(cpp).toFixed(1)} µs; ${peerLabel}: ${line.join(', ')}`);
    if (goal) {
      const faster = median(times[`${kind} preact`].map((micros, round) => micros / cpp[round]));
      console.log(`  goal: ${kind} at least ${goal}x as fast as Preact's ${peerLabel}: ` +
        `${faster >= goal ? 'met' : 'missed'} (${faster.toFixed(2)}x)`);
    }
  }
} finally {
  await client.close();
}
