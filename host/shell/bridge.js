// The page's connection to app-host: one WebSocket that needs the run secret.
// The secret comes once in the address's fragment and stays in this tab's
// session storage, so a reload reconnects to the same running app. A dropped
// connection is retried; a connection taken over by another tab is not, until
// the player takes the app back to this tab (onReplaced gets the function
// that does so).
//
// Messages are JSON objects with a type t:
//   from app-host: render {version, html}, edits {version, base, attrs,
//                  children}, navigate {url, replace}, restore,
//                  call {id, fn, args}, banner {visible, label},
//                  interstitial {visible, label}, native-page {id, animated, page}
//   to app-host:   event {handler, event, value}, location {url, link},
//                  reply {id, ok, value | error}, rendered {version},
//                  resync, resumed, adclosed,
//                  native {id, event, button | available}, capabilities {capture}

const secretKey = 'cantivale.secret';
const replacedCode = 4001;

function runSecret() {
  const fragment = location.hash.slice(1);
  if (/^[0-9a-f]{64}$/.test(fragment)) sessionStorage.setItem(secretKey, fragment);
  return sessionStorage.getItem(secretKey);
}

// The address of one of app-host's sockets on this page's host, with the secret.
export function socketAddress(path) {
  return `ws://${location.host}${path}?s=${encodeURIComponent(runSecret())}`;
}

export function connect({ onMessage, onNotice, onClosed, onOpen, onReplaced }) {
  const secret = runSecret();
  let socket = null;
  let retryDelay = 250;

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }

  function open() {
    socket = new WebSocket(socketAddress('/_shell/ws'));
    socket.addEventListener('open', () => {
      retryDelay = 250;
      onNotice(null);
      onOpen();
    });
    socket.addEventListener('message', (event) => onMessage(JSON.parse(event.data)));
    socket.addEventListener('close', (event) => {
      onClosed();
      if (event.code === replacedCode) {
        onReplaced(open);
        return;
      }
      onNotice('Connecting to Cantivale…');
      setTimeout(open, retryDelay);
      retryDelay = Math.min(retryDelay * 2, 4000);
    });
  }

  if (!secret) {
    onNotice('Open Cantivale with the address that app-host printed.');
  } else {
    open();
  }
  return send;
}
