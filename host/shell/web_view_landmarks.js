// The few elements of the web view that the keyboard focus follows: its modal
// layers (aria-modal), its title (the page's one h1) and the snackbar host.
// They are looked for in the whole page once it is morphed; after edits, only
// in what the edits changed (the content they added, the elements whose
// attributes they set), so that the focus's work after an update follows the
// size of the update, not of the page.
//
//   const landmarks = new WebViewLandmarks(webView);
//   landmarks.findAll();                       // after the whole page changed
//   landmarks.noteChanges(tree.apply(edits));  // after edits
//   landmarks.modals(); landmarks.title(); landmarks.snackbarHost();

const modalSelector = '[aria-modal="true"]';
const titleSelector = 'h1';
const snackbarHostSelector = '.kit-snackbar-host';

// The first element of root and its descendants that matches selector.
function firstIn(root, selector) {
  return root.matches(selector) ? root : root.querySelector(selector);
}

function precedes(a, b) {
  return (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0;
}

export class WebViewLandmarks {
  #root;
  #modals = new Set();
  #title = null;
  #snackbarHost = null;

  constructor(root) {
    this.#root = root;
  }

  findAll() {
    this.#modals = new Set(this.#root.querySelectorAll(modalSelector));
    this.#title = this.#root.querySelector(titleSelector);
    this.#snackbarHost = this.#root.querySelector(snackbarHostSelector);
  }

  // What PageTree.apply changed: the added elements with their content, and
  // the elements whose attributes it set.
  noteChanges({ added, edited }) {
    for (const element of added) {
      for (const modal of element.querySelectorAll(modalSelector)) this.#modals.add(modal);
      this.#noteElement(element);
      const title = firstIn(element, titleSelector);
      if (title && !(this.#title?.isConnected && precedes(this.#title, title))) this.#title = title;
      this.#snackbarHost = firstIn(element, snackbarHostSelector) ?? this.#snackbarHost;
    }
    for (const element of edited) this.#noteElement(element);
  }

  // The modal layers in the web view, shown or not, in document order.
  modals() {
    for (const modal of this.#modals) {
      if (!modal.isConnected) this.#modals.delete(modal);
    }
    return [...this.#modals].sort((a, b) => (precedes(a, b) ? -1 : 1));
  }

  title() {
    // Gone with its screen: the page's h1 is looked for again once.
    if (this.#title && !this.#title.isConnected) this.#title = this.#root.querySelector(titleSelector);
    return this.#title;
  }

  snackbarHost() {
    if (this.#snackbarHost && !this.#snackbarHost.isConnected) {
      this.#snackbarHost = this.#root.querySelector(snackbarHostSelector);
    }
    return this.#snackbarHost;
  }

  #noteElement(element) {
    if (element.matches(modalSelector)) {
      this.#modals.add(element);
    } else {
      this.#modals.delete(element);
    }
  }
}
