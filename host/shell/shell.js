// The shell page: connects to app-host, morphs the web view to each render
// (keeping focus, caret and the value being typed), follows the app's
// navigations, runs its script calls, shows the native camera layer and
// reports events and visibility.

import { Idiomorph } from './idiomorph.js';
import { connect } from './bridge.js';
import { closeNativePage, showNativePage, watchVisibility } from './camera_layer.js';
import { delegateEvents } from './events.js';
import { navigate, undoLastStep, watchHistory } from './history.js';
import { canCapture } from './photo_picker.js';
import { runCall } from './script_calls.js';

const webView = document.getElementById('web-view');
const bannerHost = document.getElementById('banner-host');
const interstitial = document.getElementById('interstitial');
const interstitialLabel = document.getElementById('interstitial-label');
const interstitialClose = document.getElementById('interstitial-close');
const notice = document.getElementById('shell-notice');

function showNotice(text) {
  notice.textContent = text ?? '';
  notice.hidden = text === null;
}

// While a field has the focus its value is the user's: a render that was made
// before the latest keystrokes reached the app must not undo them.
function keepsTypedValue(attribute, element) {
  return attribute === 'value' && element === document.activeElement &&
    (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement);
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
  if (visible) interstitialClose.focus();
}

function render(html) {
  Idiomorph.morph(webView, html, {
    morphStyle: 'innerHTML',
    callbacks: { beforeAttributeUpdated: (attribute, element) => !keepsTypedValue(attribute, element) },
  });
}

const handlers = {
  render: (message) => {
    render(message.html);
    send({ t: 'rendered', version: message.version });
  },
  navigate: (message) => navigate(message.url, message.replace),
  restore: () => undoLastStep(),
  call: (message) => runCall(send, message),
  banner: showBanner,
  interstitial: showInterstitial,
  'native-page': (message) => showNativePage(message, send),
};

const send = connect({
  onMessage: (message) => handlers[message.t]?.(message),
  onNotice: showNotice,
  // app-host dismisses the native page of a page that went away.
  onClosed: closeNativePage,
  onOpen: () => send({ t: 'capabilities', capture: canCapture() }),
});

interstitialClose.addEventListener('click', () => send({ t: 'adclosed' }));
watchHistory(send);
delegateEvents(webView, send);
watchVisibility(send);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'visible') send({ t: 'resumed' });
});
