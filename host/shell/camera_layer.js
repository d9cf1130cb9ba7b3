// The modal layer of a native camera page, drawn over the web view outside
// the morphed area. app-host sends the page's description (texts, looks and
// camera state) as native-page messages and null to close it; the layer
// reports shown, button clicks, the browser's back action, the tab going
// hidden and whether the camera offers a torch. Camera on and off are
// getUserMedia and stopping the tracks. While the camera socket is being
// opened again the layer says so; when that fails for good it says the
// scanner cannot read cards and offers to try again beside the page's own
// cancel button.

import { interceptSteps } from './history.js';
import { streamFrames } from './camera_frames.js';
import { coolCamera, openCamera, stopStream, warmCamera } from './camera_stream.js';

let layer = null;

function element(tag, className, parent) {
  const node = document.createElement(tag);
  node.className = className;
  parent?.append(node);
  return node;
}

function build(id, animated, send) {
  const root = element('div', animated ? 'camera-layer camera-layer-animated' : 'camera-layer');
  root.setAttribute('role', 'dialog');
  root.setAttribute('aria-modal', 'true');
  root.setAttribute('aria-labelledby', 'camera-layer-title');
  root.tabIndex = -1;
  const video = element('video', 'camera-video', root);
  video.muted = true;
  video.playsInline = true;
  const overlay = element('div', 'camera-overlay', root);
  const header = element('div', 'camera-header', overlay);
  // The page under the layer has the window's one h1.
  const title = element('h2', 'camera-title', header);
  title.id = 'camera-layer-title';
  const hint = element('p', 'camera-hint', header);
  const viewfinder = element('div', 'camera-viewfinder', overlay);
  const trouble = buildTrouble(overlay);
  const buttons = element('div', 'camera-buttons', overlay);
  document.body.append(root);
  const state = { id, root, video, title, hint, viewfinder, trouble, buttons, send, camera: null, page: null };
  trouble.retry.addEventListener('click', () => state.camera?.frames.retry());
  buttons.addEventListener('click', (event) => {
    const index = [...buttons.children].indexOf(event.target.closest('button'));
    if (index >= 0) send({ t: 'native', id, event: 'click', button: index });
  });
  // Escape cancels the scan, as the back action does.
  root.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    send({ t: 'native', id, event: 'back' });
  });
  overlay.addEventListener('click', (event) => {
    if (event.target === overlay || event.target === viewfinder) focusAt(state, event);
  });
  return state;
}

// The panel over the viewfinder that tells about the camera socket.
function buildTrouble(overlay) {
  const panel = element('div', 'camera-trouble', overlay);
  panel.hidden = true;
  const text = element('p', 'camera-trouble-text', panel);
  text.setAttribute('role', 'status');
  const actions = element('div', 'camera-trouble-actions', panel);
  const retry = element('button', 'camera-trouble-button', actions);
  retry.type = 'button';
  retry.textContent = 'Try again';
  return { panel, text, actions, retry };
}

const connectionTexts = {
  reopening: 'The scanner lost its connection. Reconnecting…',
  lost: 'The scanner cannot reach the app, so it cannot read cards. Try again, or cancel the scan.',
};

function showConnection(state, connection) {
  const { panel, text, actions, retry } = state.trouble;
  const hadFocus = panel.contains(document.activeElement);
  panel.hidden = connection === 'open';
  text.textContent = connectionTexts[connection] ?? '';
  actions.hidden = connection !== 'lost';
  if (connection === 'lost') retry.focus();
  else if (hadFocus) state.root.focus();
}

function applyLabel(node, label) {
  node.textContent = label.text;
  node.style.fontSize = `${label.size}px`;
  node.style.fontWeight = label.bold ? '700' : '400';
  node.style.color = label.color;
}

function applyButtons(container, buttons) {
  while (container.children.length > buttons.length) container.lastElementChild.remove();
  buttons.forEach((look, index) => {
    const button = container.children[index] ?? element('button', 'camera-button', container);
    button.type = 'button';
    button.textContent = look.text;
    Object.assign(button.style, {
      background: look.background,
      color: look.color,
      fontWeight: look.bold ? '700' : '400',
      borderRadius: `${look.radius}px`,
      width: `${look.width}px`,
      height: `${look.height}px`,
    });
  });
}

function apply(state, page) {
  state.page = page;
  state.root.style.background = page.background;
  applyLabel(state.title, page.title);
  applyLabel(state.hint, page.hint);
  Object.assign(state.viewfinder.style, {
    width: `${page.viewfinder.width}px`,
    height: `${page.viewfinder.height}px`,
    borderRadius: `${page.viewfinder.radius}px`,
    border: `${page.viewfinder.thickness}px solid ${page.viewfinder.color}`,
  });
  applyButtons(state.buttons, page.buttons);
  if (page.camera.on && !state.camera) startCamera(state);
  if (!page.camera.on && state.camera) stopCamera(state);
  if (state.camera) applyTorch(state.camera, page.camera.torch);
}

// The camera socket opens while the camera starts; frames follow the video.
async function startCamera(state) {
  const camera = { stream: null, frames: null, torch: false };
  state.camera = camera;
  camera.frames = streamFrames(state.video, state.viewfinder, {
    onDetected: () => detected(state),
    onConnection: (connection) => showConnection(state, connection),
  });
  try {
    const stream = await openCamera(state.page.camera.quality);
    camera.stream = stream;
    if (state.camera !== camera) {
      stopTracks(camera);
      return;
    }
    state.video.srcObject = stream;
    await state.video.play();
    const track = stream.getVideoTracks()[0];
    const available = track?.getCapabilities?.().torch === true;
    state.send({ t: 'native', id: state.id, event: 'torch', available });
  } catch (error) {
    state.hint.textContent = `The camera could not start: ${error.message}`;
  }
}

function stopTracks(camera) {
  camera.frames?.stop();
  stopStream(camera.stream);
}

function stopCamera(state) {
  if (!state.camera) return;
  stopTracks(state.camera);
  state.camera = null;
  state.trouble.panel.hidden = true;
  state.video.srcObject = null;
}

function applyTorch(camera, on) {
  const track = camera.stream?.getVideoTracks()[0];
  if (!track || camera.torch === on || track.getCapabilities?.().torch !== true) return;
  camera.torch = on;
  track.applyConstraints({ advanced: [{ torch: on }] }).catch(() => {});
}

function focusAt(state, event) {
  const track = state.camera?.stream?.getVideoTracks()[0];
  const modes = track?.getCapabilities?.().focusMode ?? [];
  if (!state.page?.camera.tapToFocus || !modes.includes('single-shot')) return;
  const box = state.video.getBoundingClientRect();
  const point = { x: (event.clientX - box.left) / box.width, y: (event.clientY - box.top) / box.height };
  track.applyConstraints({ advanced: [{ focusMode: 'single-shot', pointsOfInterest: [point] }] }).catch(() => {});
}

function detected(state) {
  if (state.page?.camera.vibrate) navigator.vibrate?.(200);
}

export function closeNativePage() {
  if (!layer) return;
  coolCamera();
  stopCamera(layer);
  layer.root.remove();
  layer = null;
  interceptSteps(null);
}

// Shows, updates or closes the layer as a native-page message says.
export function showNativePage({ id, animated, page }, send) {
  if (page === null) {
    if (layer?.id === id) closeNativePage();
    return;
  }
  if (layer && layer.id !== id) closeNativePage();
  const opening = !layer;
  if (opening) {
    // The page turns its camera on once it is shown: the camera starts meanwhile.
    warmCamera(page.camera.quality);
    layer = build(id, animated, send);
    interceptSteps(() => send({ t: 'native', id, event: 'back' }));
  }
  apply(layer, page);
  if (opening) send({ t: 'native', id, event: 'shown' });
}

// A hidden tab dismisses the layer: the camera stops at once, app-host is told.
export function watchVisibility(send) {
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'hidden' || !layer) return;
    send({ t: 'native', id: layer.id, event: 'hidden' });
    closeNativePage();
  });
}
