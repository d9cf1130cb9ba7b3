// Starts app-host for a test on a free port and stops it again. The address
// it prints (with the run secret) is what the browser opens.

import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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

// Resolves once app-host has printed its address; rejects if it ends first or
// prints nothing in time, after stopping it. app-host gets SIGTERM when the
// process that started it dies, so not even a killed test run leaves it behind.
export async function startAppHost({ appLibrary = library('cantivale-e2e-pages'), args = [] } = {}) {
  const appData = mkdtempSync(path.join(tmpdir(), 'cantivale-e2e-'));
  const hostArgs = ['--port', '0', '--app-data', appData, '--app-library', appLibrary, ...args];
  const child = spawn('setpriv', ['--pdeathsig', 'SIGTERM', '--', hostBinary(), ...hostArgs], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  const running = () => child.exitCode === null && child.signalCode === null;

  async function stop() {
    if (running()) {
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(appData, { recursive: true, force: true });
    return exited;
  }

  let address;
  try {
    address = await new Promise((resolve, reject) => {
      let stdout = '';
      const timer = setTimeout(() => reject(new Error(`app-host printed no address:\n${stderr}`)), 20000);
      child.stdout.on('data', (chunk) => {
        stdout += chunk;
        const match = stdout.match(/Open (http:\/\/\S+\/#[0-9a-f]{64})/);
        if (match) {
          clearTimeout(timer);
          resolve(match[1]);
        }
      });
      exited.then(({ code }) => {
        clearTimeout(timer);
        reject(new Error(`app-host ended with ${code} before printing its address:\n${stderr}`));
      });
    });
  } catch (error) {
    await stop();
    throw error;
  }

  const url = new URL(address);
  return {
    address,
    appData,
    pid: child.pid,
    origin: url.origin,
    secret: url.hash.slice(1),
    stderr: () => stderr,
    running,
    stop,
  };
}
