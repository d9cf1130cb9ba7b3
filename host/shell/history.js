// Keeps the browser's session history in step with the app's navigation.
// Every entry the app makes carries its position ({ i }) so that a back or
// forward step can be measured and, when the app prevents it, undone.
//
// A sheet that closes on the system back (showSheet) gets an entry of its
// own on top of the app's, so that back has a step to take even on the app's
// first entry: the step leaves the sheet's entry and closes the sheet. When
// the sheet closes otherwise, its entry is stepped off again.

let position = 0;
let lastStep = 0;
let undoing = false;
let afterUndo = null;
let stepInterceptor = null;
// How to close the open sheet, or null; whether the current entry is its own.
let closeSheet = null;
let sheetEntry = false;

function currentAddress() {
  return location.pathname + location.search;
}

function pushSheetEntry() {
  position += 1;
  history.pushState({ i: position, sheet: true }, '', currentAddress());
  sheetEntry = true;
}

// Back from the sheet's entry to the app's, unseen by the app; then runs next.
function stepOffSheetEntry(next = null) {
  sheetEntry = false;
  undoing = true;
  afterUndo = next;
  position -= 1;
  history.back();
}

// The step left the sheet's entry: the app stays on its own entry, and the
// sheet closes.
function leaveSheetEntry(next) {
  sheetEntry = false;
  const appEntry = position - 1;
  position = next;
  if (next !== appEntry) {
    undoing = true;
    history.go(appEntry - next);
    position = appEntry;
  }
  const close = closeSheet;
  closeSheet = null;
  close?.();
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
      const then = afterUndo;
      afterUndo = null;
      then?.();
      // A sheet that opened or closed meanwhile.
      if (closeSheet && !sheetEntry) pushSheetEntry();
      if (!closeSheet && sheetEntry) stepOffSheetEntry();
      return;
    }
    if (sheetEntry && !stepInterceptor) {
      leaveSheetEntry(next);
      return;
    }
    lastStep = next - position;
    position = next;
    // The entry of a sheet that has closed since: nothing for the app.
    if (stepInterceptor || event.state?.sheet) {
      undoLastStep();
      stepInterceptor?.();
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

// A sheet that closes on back opened (close closes it) or closed (null).
export function showSheet(close) {
  closeSheet = close;
  if (undoing) return;  // the entry follows once the step on its way is done
  if (close && !sheetEntry) pushSheetEntry();
  if (!close && sheetEntry) stepOffSheetEntry();
}

// The app navigated: a new entry, or the current one replaced. The entry of
// a sheet still open becomes the app's new entry, or is stepped off first.
export function navigate(url, replace) {
  if (sheetEntry) {
    if (!replace) {
      sheetEntry = false;
      history.replaceState({ i: position }, '', url);
    } else {
      stepOffSheetEntry(() => history.replaceState({ i: position }, '', url));
    }
    return;
  }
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
  const steps = sheetEntry ? 2 : 1;
  const appEntry = position - steps + 1;
  if (appEntry <= 0) throw new Error('There is no earlier page in this window.');
  sheetEntry = false;
  position = appEntry;
  history.go(-steps);
}

// A click on a link to an address of the app.
export function followLink(send, url) {
  send({ t: 'location', url, link: true });
}
