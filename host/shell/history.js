// Keeps the browser's session history in step with the app's navigation.
// Every entry the app makes carries its position ({ i }) so that a back or
// forward step can be measured and, when the app prevents it, undone.

let position = 0;
let lastStep = 0;
let undoing = false;
let stepInterceptor = null;

function currentAddress() {
  return location.pathname + location.search;
}

// Reports the browser's back and forward steps as location changes that are
// not link clicks.
export function watchHistory(send) {
  position = Number.isInteger(history.state?.i) ? history.state.i : 0;
  // The address's fragment carried the run secret; it leaves the address bar.
  history.replaceState({ i: position }, '', currentAddress());
  window.addEventListener('popstate', (event) => {
    const next = Number.isInteger(event.state?.i) ? event.state.i : 0;
    if (undoing) {
      undoing = false;
      position = next;
      return;
    }
    lastStep = next - position;
    position = next;
    if (stepInterceptor) {
      undoLastStep();
      stepInterceptor();
      return;
    }
    send({ t: 'location', url: currentAddress(), link: false });
  });
}

// While a modal layer is open, the browser's back (or forward) step belongs
// to the layer: the step is undone, so the app's history stays where it was,
// and handler runs instead. null ends the interception.
export function interceptSteps(handler) {
  stepInterceptor = handler;
}

// The app navigated: a new entry, or the current one replaced.
export function navigate(url, replace) {
  if (replace) {
    history.replaceState({ i: position }, '', url);
  } else {
    position += 1;
    history.pushState({ i: position }, '', url);
  }
}

// The app prevented the last back or forward step: return to the entry it
// left.
export function undoLastStep() {
  if (lastStep === 0) return;
  undoing = true;
  position -= lastStep;
  history.go(-lastStep);
  lastStep = 0;
}

// One entry back, which must be an entry of this window's app history; the
// caller falls back to its own navigation when there is none.
export function goBack() {
  if (position <= 0) throw new Error('There is no earlier page in this window.');
  history.back();
}

// A click on a link to an address of the app.
export function followLink(send, url) {
  send({ t: 'location', url, link: true });
}
