// Starts the fake backend for a test on a free port, with the client key the
// app is built with, and stops it again.
//
//   const backend = await startFakeBackend();
//   const host = await startAppHost({ appLibrary: library('cantivale-app'), args: ['--backend', backend.address] });
//   await backend.setFault('/api/v1/catalog/facets', 500);
//   await backend.setDelay('/api/v1/resolve', 3000);
//   await backend.setMalformed('/api/v1/songs?');
//   backend.requests().filter((line) => line.startsWith('GET /api/v1/songs/count'));

import { existsSync } from 'node:fs';
import path from 'node:path';

import { buildFolder } from './app_host.mjs';
import { startProgram } from './process.mjs';

export const devClientKey = 'cantivale-dev-client';

export function fakeBackendBinary() {
  return path.join(buildFolder(), 'tests', 'support', 'fake-backend');
}

export async function startFakeBackend({ args = [] } = {}) {
  const binary = fakeBackendBinary();
  if (!existsSync(binary)) throw new Error(`${binary} is missing: build the asan preset first`);
  const program = await startProgram('fake-backend', binary, ['--port', '0', '--client-key', devClientKey, ...args],
    /listening on (http:\/\/127\.0\.0\.1:\d+)/);
  return {
    address: program.match[1],
    stderr: program.stderr,
    running: program.running,
    stop: program.stop,
    // The requests served so far, one "VERB /path?query STATUS" line each.
    requests: () => program.stdout().split('\n').filter((line) => /^[A-Z]+ \//.test(line)),
    // Until clearFaults(), requests whose path and query start with prefix get
    // status, are answered milliseconds late, or get a body that is not JSON;
    // each call replaces what an earlier one set for the same prefix.
    setFault: (prefix, status) => program.send(`fault ${prefix} ${status}`),
    setDelay: (prefix, milliseconds) => program.send(`delay ${prefix} ${milliseconds}`),
    setMalformed: (prefix) => program.send(`malformed ${prefix}`),
    clearFaults: () => program.send('clear-faults'),
  };
}
