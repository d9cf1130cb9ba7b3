// Where the keyboard focus goes as the window's content changes, so a player
// on the keyboard or a screen reader follows the app as one with a mouse does:
// - a new screen takes the focus to its title (the page's one h1) when the
//   focused element went away with the old screen, or nothing had the focus;
// - a modal layer (an app dialog or sheet, the scanner, the full-screen ad,
//   the notice of a tab that lost the app)
//   takes the focus when it opens, keeps Tab and Shift+Tab inside, takes
//   Escape as its cancel (a click on its data-dismiss element) and gives the
//   focus back to where it was when it closes;
// - while one is open the snackbar messages move to the top of the window,
//   and app dialogs keep below them (--snackbar-room), so a message never
//   covers a dialog's buttons.
//
// After an update, only what the update changed is looked at (see
// web_view_landmarks.js); after any other change, the whole window.
//
//   const focus = watchFocus(webView, { onLayerChange: (layer) => ... });
//   focus.afterEdits(() => tree.apply(edits));
//   focus.around(() => tree.morph(html));

import { WebViewLandmarks } from './web_view_landmarks.js';

const focusable = [
  'a[href]', 'button:not(:disabled)', 'input:not(:disabled):not([type="hidden"])', 'select:not(:disabled)',
  'textarea:not(:disabled)', '[tabindex]:not([tabindex="-1"])',
].join(',');

function shown(element) {
  return element.getClientRects().length > 0;
}

function focusablesIn(root) {
  return [...root.querySelectorAll(focusable)].filter(shown);
}

function focusQuietly(element) {
  element.focus({ preventScroll: true });
}

// The shell's own layers: the notice of a tab that lost the app, the ad and the scanner.
function shellLayers() {
  const layers = [...document.body.children].filter((element) => element.classList.contains('camera-layer'));
  for (const id of ['interstitial', 'replaced']) {
    const layer = document.getElementById(id);
    if (!layer.hidden) layers.push(layer);
  }
  return layers;
}

// onLayerChange, when given, hears of each new layer on top (null for none).
export function watchFocus(webView, { onLayerChange } = {}) {
  const landmarks = new WebViewLandmarks(webView);
  let modal = null;
  let returnTo = null;
  let title = null;
  // What placeSnackbars last wrote.
  let modalOpen = false;
  let snackbarRoom = '0px';

  // The layer on top: the notice of a tab that lost the app, then the ad, the
  // scanner and the app's dialogs.
  function topModal() {
    const rank = ['camera-layer', 'interstitial', 'replaced'];
    const order = (layer) => rank.findIndex((name) => layer.id === name || layer.classList.contains(name));
    const layers = [...landmarks.modals(), ...shellLayers()];
    return layers.filter(shown).sort((a, b) => order(a) - order(b)).at(-1) ?? null;
  }

  function focusTitle() {
    const heading = landmarks.title();
    if (!heading) return;
    heading.setAttribute('tabindex', '-1');
    focusQuietly(heading);
  }

  function enter(layer) {
    if (layer.contains(document.activeElement)) return;
    focusQuietly(focusablesIn(layer)[0] ?? layer);
  }

  function leave() {
    const target = returnTo;
    returnTo = null;
    if (target && target !== document.body && target.isConnected && shown(target)) {
      focusQuietly(target);
      if (document.activeElement === target) return;
    }
    focusTitle();
  }

  // Written only when they change: a write would make the browser look at the page's styles again.
  function placeSnackbars() {
    const host = landmarks.snackbarHost();
    if (modalOpen !== (modal !== null)) {
      modalOpen = modal !== null;
      webView.toggleAttribute('data-modal-open', modalOpen);
    }
    const room = `${Math.ceil(modal && host?.childElementCount ? host.getBoundingClientRect().bottom + 8 : 0)}px`;
    if (room !== snackbarRoom) {
      snackbarRoom = room;
      webView.style.setProperty('--snackbar-room', room);
    }
  }

  function settle(before) {
    const layer = topModal();
    const heading = landmarks.title();
    const newTitle = heading !== title;
    title = heading;
    if (layer !== modal) {
      if (layer && !modal) returnTo = before;
      modal = layer;
      if (layer) enter(layer);
      else leave();
      onLayerChange?.(layer);
    } else if (modal) {
      enter(modal);
    } else if (document.activeElement === document.body || document.activeElement === null) {
      if (before !== document.body && before?.isConnected) focusQuietly(before);
      else if (before !== document.body || newTitle) focusTitle();
    }
    placeSnackbars();
  }

  function cancel(layer) {
    const dismiss = layer.closest('[data-dismiss]') ?? layer.querySelector('[data-dismiss]');
    dismiss?.click();
  }

  function trapTab(layer, event) {
    const items = focusablesIn(layer);
    const active = document.activeElement;
    const first = items[0] ?? layer;
    const last = items.at(-1) ?? layer;
    if (!layer.contains(active)) {
      event.preventDefault();
      focusQuietly(event.shiftKey ? last : first);
    } else if (event.shiftKey && (active === first || active === layer)) {
      event.preventDefault();
      focusQuietly(last);
    } else if (!event.shiftKey && active === last) {
      event.preventDefault();
      focusQuietly(first);
    }
  }

  document.addEventListener('keydown', (event) => {
    const layer = topModal();
    if (!layer || event.defaultPrevented) return;
    if (event.key === 'Tab') trapTab(layer, event);
    if (event.key === 'Escape') {
      event.preventDefault();
      cancel(layer);
    }
  });
  // A click outside the layer (on its backdrop) leaves the focus in it.
  document.addEventListener('focusin', (event) => {
    const layer = topModal();
    if (layer && !layer.contains(event.target)) enter(layer);
  });
  window.addEventListener('resize', placeSnackbars);

  return {
    // Runs change, which alters the window's content, then settles the focus.
    around(change) {
      const before = document.activeElement;
      try {
        return change();
      } finally {
        landmarks.findAll();
        settle(before);
      }
    },
    // Runs apply, which edits the web view and returns what it changed (as
    // PageTree.apply does), then settles the focus.
    afterEdits(apply) {
      const before = document.activeElement;
      let changes = null;
      try {
        changes = apply();
        return changes;
      } finally {
        // Edits that failed halfway say nothing of what they changed.
        if (changes) landmarks.noteChanges(changes);
        else landmarks.findAll();
        settle(before);
      }
    },
  };
}
