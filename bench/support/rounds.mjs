// Interleaved measuring: every case (floors and references included) is
// measured once per round, in an order that alternates between rounds, so
// that load on the machine and warm-up weigh on all cases alike; ratios are
// then taken per round, and the median of the rounds reported.
//
//   const times = await rounds(20, { floor: () => echo(), app: () => click() });
//   const ratio = median(times.app.map((t, round) => t / times.floor[round]));

export async function rounds(count, measurements) {
  const names = Object.keys(measurements);
  const results = Object.fromEntries(names.map((name) => [name, []]));
  for (let round = 0; round < count; ++round) {
    const order = round % 2 === 0 ? names : [...names].reverse();
    for (const name of order) results[name][round] = await measurements[name](round);
  }
  return results;
}

export function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
}

export const median = (values) => percentile(values, 50);
