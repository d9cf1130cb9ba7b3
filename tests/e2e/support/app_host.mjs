// Starts app-host for a test on a free port and stops it again. The address
// it prints (with the run secret) is what the browser opens.

import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { startProgram } from './process.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// The build the tests run against: CANTIVALE_BUILD_DIR, else the asan build.
export function buildFolder() {
  return path.resolve(root, process.env.CANTIVALE_BUILD_DIR ?? 'build/asan');
}

export function hostBinary() {
  return path.join(buildFolder(), 'host', 'app-host');
}

export function library(name) {
  return path.join(buildFolder(), 'host', `lib${name}.so`);
}

export function requireBuild() {
  for (const file of [hostBinary(), library('cantivale-e2e-pages')]) {
    if (!existsSync(file)) throw new Error(`${file} is missing: build the asan preset first`);
  }
}

// Resolves once app-host (the build's, or the given binary) has printed its
// address; rejects if it ends first or prints nothing in time. The app's
// files go to a new folder removed at stop(), or to the given appData folder,
// which outlives the host (a restart of the app).
export async function startAppHost({
  appLibrary = library('cantivale-e2e-pages'), args = [], appData: kept, binary = hostBinary(),
} = {}) {
  const appData = kept ?? mkdtempSync(path.join(tmpdir(), 'cantivale-e2e-'));
  const removeAppData = () => { if (!kept) rmSync(appData, { recursive: true, force: true }); };
  const hostArgs = ['--port', '0', '--app-data', appData, '--app-library', appLibrary, ...args];
  let program;
  try {
    program = await startProgram('app-host', binary, hostArgs, /Open (http:\/\/\S+\/#[0-9a-f]{64})/);
  } catch (error) {
    removeAppData();
    throw error;
  }
  const address = program.match[1];
  const url = new URL(address);
  return {
    address,
    appData,
    pid: program.pid,
    origin: url.origin,
    secret: url.hash.slice(1),
    stderr: program.stderr,
    running: program.running,
    async stop() {
      const exited = await program.stop();
      removeAppData();
      return exited;
    },
  };
}
