// The shell page: connects to app-host, shows the app's output in the web
// view (the whole page, then each render's edits), follows the app's
// navigations, runs its script calls, shows the native camera layer,
// reports events and visibility, and keeps the keyboard focus where the
// player is (focus.js).

import { connect } from './bridge.js';
import { closeNativePage, showNativePage, watchVisibility } from './camera_layer.js';
import { stopAudio } from './devices.js';
import { delegateEvents } from './events.js';
import { watchFocus } from './focus.js';
import { navigate, showSheet, undoLastStep, watchHistory } from './history.js';
import { PageTree } from './page_tree.js';
import { canCapture } from './photo_picker.js';
import { runCall } from './script_calls.js';

const webView = document.getElementById('web-view');
const bannerHost = document.getElementById('banner-host');
const interstitial = document.getElementById('interstitial');
const interstitialLabel = document.getElementById('interstitial-label');
const interstitialClose = document.getElementById('interstitial-close');
const notice = document.getElementById('shell-notice');
const replaced = document.getElementById('replaced');
const useHere = document.getElementById('replaced-use-here');
const tree = new PageTree(webView);
const focus = watchFocus(webView, { onLayerChange: (layer) => showSheet(sheetOnTop(layer)) });
// The render version the web view shows, and whether the whole page was asked for.
let shown = null;
let resyncing = false;

// A sheet that closes on the system back, when it is the layer on top: how to
// close it (a click on its dismiss element, as Escape does).
function sheetOnTop(layer) {
  return layer?.closest('[data-dismiss-on-back]') ? closeSheetOnTop : null;
}

function closeSheetOnTop() {
  webView.querySelector('[data-dismiss-on-back]')?.click();
}

function showNotice(text) {
  notice.textContent = text ?? '';
  notice.hidden = text === null;
}

// Another tab has the app: this tab says so over everything it showed, and
// its button takes the app back here (the other tab then says so).
function showReplaced(takeBack) {
  replaced.hidden = false;
  setOthersInert(true);
  useHere.onclick = () => {
    focus.around(hideReplaced);
    takeBack();
  };
}

function hideReplaced() {
  replaced.hidden = true;
  setOthersInert(false);
}

function setOthersInert(inert) {
  for (const element of document.body.children) {
    if (element !== replaced) element.inert = inert;
  }
}

function shows(version) {
  shown = version;
  send({ t: 'rendered', version });
}

// The simulated network's banner: a labelled box in the main page's slot.
function showBanner({ visible, label }) {
  bannerHost.hidden = !visible;
  bannerHost.replaceChildren();
  if (!visible) return;
  const box = document.createElement('div');
  box.className = 'simulated-banner';
  box.setAttribute('role', 'complementary');
  box.setAttribute('aria-label', 'Advertisement');
  box.textContent = label;
  bannerHost.append(box);
}

// The simulated network's full-screen ad: covers the whole window, above
// everything the app shows, until the user closes it.
function showInterstitial({ visible, label }) {
  interstitial.hidden = !visible;
  interstitialLabel.textContent = label;
}

// Edits fit only the version they were made from; anything else (a missed
// message, a page that does not hold what they name) needs the whole page.
function applyEdits(message) {
  if (resyncing) return;
  try {
    if (message.base !== shown) throw new Error(`edits from version ${message.base} for version ${shown}`);
    focus.afterEdits(() => tree.apply(message));
  } catch (error) {
    console.warn('Asking for the whole page:', error);
    resyncing = true;
    send({ t: 'resync' });
    return;
  }
  shows(message.version);
}

const handlers = {
  render: (message) => {
    resyncing = false;
    focus.around(() => tree.morph(message.html));
    shows(message.version);
  },
  edits: applyEdits,
  navigate: (message) => navigate(message.url, message.replace),
  restore: () => undoLastStep(),
  call: (message) => runCall(send, message),
  banner: showBanner,
  interstitial: (message) => focus.around(() => showInterstitial(message)),
  'native-page': (message) => focus.around(() => showNativePage(message, send)),
};

const send = connect({
  onMessage: (message) => handlers[message.t]?.(message),
  onNotice: showNotice,
  // app-host dismisses the native page of a page that went away, and counts its sound as stopped.
  onClosed: () => {
    stopAudio();
    focus.around(closeNativePage);
  },
  onOpen: () => send({ t: 'capabilities', capture: canCapture() }),
  onReplaced: (takeBack) => focus.around(() => showReplaced(takeBack)),
});

interstitialClose.addEventListener('click', () => send({ t: 'adclosed' }));
watchHistory(send);
delegateEvents(webView, send);
watchVisibility(send);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'visible') send({ t: 'resumed' });
});
