// Starts a helper program for a test and waits for the line that says it is
// ready. The program gets SIGTERM when the process that started it dies, so
// not even a killed test run leaves it behind.

import { spawn } from 'node:child_process';

// Resolves with the first match of pattern in the program's output, its
// whole output so far (stdout()), send(line) to its standard input and a
// stop() that ends it; rejects, after stopping it, when it ends first or
// prints no such line in time.
export async function startProgram(name, binary, args, pattern) {
  const child = spawn('setpriv', ['--pdeathsig', 'SIGTERM', '--', binary, ...args], {
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  let stderr = '';
  let stdout = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  child.stdout.on('data', (chunk) => { stdout += chunk; });
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  const running = () => child.exitCode === null && child.signalCode === null;

  async function stop() {
    if (running()) {
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    return exited;
  }

  try {
    const match = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${name} printed no ready line:\n${stderr}`)), 20000);
      child.stdout.on('data', () => {
        const found = stdout.match(pattern);
        if (found) {
          clearTimeout(timer);
          resolve(found);
        }
      });
      exited.then(({ code }) => {
        clearTimeout(timer);
        reject(new Error(`${name} ended with ${code} before it was ready:\n${stderr}`));
      });
    });
    const send = (line) => new Promise((resolve, reject) => {
      child.stdin.write(`${line}\n`, (error) => (error ? reject(error) : resolve()));
    });
    return { match, pid: child.pid, stderr: () => stderr, stdout: () => stdout, send, running, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}
