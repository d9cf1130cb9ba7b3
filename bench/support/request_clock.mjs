// A forwarding proxy in front of a server that notes, for each request whose
// path starts with a prefix, when it arrived and when the server's reply
// ended: the gaps between a client's requests, measured where they travel.
//
//   const clock = await startRequestClock(backend.address, '/api/v1/resolve');
//   // ... point the client at clock.address ...
//   clock.calls();   // [{ arrived, answered }] in milliseconds, in order

import { createServer, request as forwardRequest } from 'node:http';
import { performance } from 'node:perf_hooks';

export async function startRequestClock(target, prefix) {
  const calls = [];
  const server = createServer((request, response) => {
    const arrived = performance.now();
    const forward = forwardRequest(new URL(request.url, target), { method: request.method, headers: request.headers },
      (reply) => {
        response.writeHead(reply.statusCode, reply.headers);
        reply.pipe(response);
        reply.on('end', () => {
          if (request.url.startsWith(prefix)) calls.push({ arrived, answered: performance.now() });
        });
      });
    forward.on('error', () => response.destroy());
    request.pipe(forward);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    address: `http://127.0.0.1:${server.address().port}`,
    calls: () => [...calls],
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
