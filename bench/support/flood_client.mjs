// A local program without the run secret that floods app-host, run as its
// own process so that its work does not slow the measuring one. Started with
// fork(); the message 'stop' ends the flood, and it answers with its counts.
//
//   node bench/support/flood_client.mjs idle 127.0.0.1 8123 1000
//
// idle:   keeps count connections open that send nothing; one the server
//         closes comes back a second later.
// burst:  waves of count honest clients at once, each asking for the shell's
//         style sheet and reading the whole reply; counts replies and requests
//         lost (closed or failed without a whole reply).
// slow:   count clients that ask for the icon font and never read, each four
//         times at once (pipelined), so that the replies outgrow what the
//         socket buffers take. A client cannot tell that the server cut it
//         off (what was sent waits in its buffers), so each makes way for a
//         new one after 20 s.

import http from 'node:http';
import net from 'node:net';

const [mode, host, portText, countText] = process.argv.slice(2);
const port = Number(portText);
const count = Number(countText);
const reconnectDelayMs = 1000;
const slowReaderLifetimeMs = 20000;
const counts = { connections: 0, closedByServer: 0, requests: 0, answered: 0, lost: 0, errors: {} };
let running = true;

function idleConnection() {
  if (!running) return;
  const socket = net.connect(port, host);
  counts.connections += 1;
  socket.on('error', () => {});
  socket.on('close', () => {
    if (!running) return;
    counts.closedByServer += 1;
    setTimeout(idleConnection, reconnectDelayMs);
  });
}

function slowReader() {
  if (!running) return;
  const request = `GET /_shell/fonts/material-symbols-outlined.woff2 HTTP/1.1\r\nHost: ${host}:${port}\r\n\r\n`;
  const socket = net.connect(port, host, () => socket.write(request.repeat(4)));
  counts.connections += 1;
  // Never read: a socket without a data listener stops reading once its
  // small buffer is full.
  socket.pause();
  socket.on('error', () => {});
  setTimeout(() => {
    socket.destroy();
    slowReader();
  }, slowReaderLifetimeMs);
}

function honestRequest() {
  return new Promise((resolve) => {
    counts.requests += 1;
    const request = http.get({ host, port, path: '/_shell/shell.css', agent: false }, (response) => {
      const expected = Number(response.headers['content-length']);
      let received = 0;
      response.on('data', (chunk) => { received += chunk.length; });
      response.on('end', () => {
        if (response.statusCode === 200 && received === expected) {
          counts.answered += 1;
        } else {
          counts.lost += 1;
          const why = `status ${response.statusCode}, ${received} of ${expected} bytes`;
          counts.errors[why] = (counts.errors[why] ?? 0) + 1;
        }
        resolve();
      });
      response.on('error', () => { counts.lost += 1; resolve(); });
    });
    request.on('error', (error) => {
      counts.lost += 1;
      counts.errors[error.code] = (counts.errors[error.code] ?? 0) + 1;
      resolve();
    });
  });
}

async function bursts() {
  while (running) {
    await Promise.all(Array.from({ length: count }, honestRequest));
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

process.on('message', (message) => {
  if (message !== 'stop') return;
  running = false;
  process.send(counts, () => process.exit(0));
});

if (mode === 'idle') for (let i = 0; i < count; ++i) idleConnection();
else if (mode === 'slow') for (let i = 0; i < count; ++i) slowReader();
else if (mode === 'burst') bursts();
else throw new Error(`unknown flood ${mode}`);
process.send('started');
