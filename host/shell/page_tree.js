// The app's output in the web view. The app writes an id on every element it
// renders (data-n); after the whole page, each render comes as edits that
// name the elements they change by those ids, so applying one touches only
// what changed:
//   attrs:    [id, name, value | null]       set or remove an attribute
//   children: [id, [id | html, ...]]         the element's new child list:
//             elements it keeps by id (moved into order, state kept), the
//             rest as HTML. Id 0 is the web view itself.
// The whole page is morphed, keeping focus, caret and the value being typed.

import { Idiomorph } from './idiomorph.js';

const idAttribute = 'data-n';
const svgNamespace = 'http://www.w3.org/2000/svg';

function isTextField(element) {
  return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement;
}

// While a field has the focus its value is the user's: a render that was made
// before the latest keystrokes reached the app must not undo them.
function keepsTypedValue(attribute, element) {
  return attribute === 'value' && element === document.activeElement && isTextField(element);
}

function idOf(element) {
  return Number(element.getAttribute(idAttribute));
}

// Attributes that only set a form control's initial state also set its
// current state, as a fresh page would show it.
function setAttribute(element, name, value) {
  if (value === null) {
    element.removeAttribute(name);
  } else {
    element.setAttribute(name, value);
  }
  if (name === 'value' && element instanceof HTMLInputElement && !keepsTypedValue(name, element)) {
    element.value = value ?? '';
  } else if (name === 'checked' && element instanceof HTMLInputElement) {
    element.checked = value !== null;
  } else if (name === 'selected' && element instanceof HTMLOptionElement) {
    element.selected = value !== null;
  }
}

function moveBefore(parent, node, cursor) {
  if (parent.moveBefore) {
    parent.moveBefore(node, cursor);
  } else {
    parent.insertBefore(node, cursor);
  }
}

export class PageTree {
  #root;
  #elements = new Map();

  constructor(root) {
    this.#root = root;
    this.#elements.set(0, root);
  }

  // The whole page.
  morph(html) {
    Idiomorph.morph(this.#root, html, {
      morphStyle: 'innerHTML',
      callbacks: { beforeAttributeUpdated: (attribute, element) => !keepsTypedValue(attribute, element) },
    });
    this.#elements.clear();
    this.#elements.set(0, this.#root);
    this.#register(this.#root);
  }

  // One render's edits; throws when the page does not hold what they name.
  // Returns what they changed: the elements they added (each with its
  // content) and those whose attributes they set.
  apply({ attrs, children }) {
    const added = [];
    for (const [id, items] of children) this.#replaceChildren(this.#element(id), items, added);
    const edited = attrs.map(([id, name, value]) => {
      const element = this.#element(id);
      setAttribute(element, name, value);
      return element;
    });
    return { added, edited };
  }

  #element(id) {
    const element = this.#elements.get(id);
    if (!element) throw new Error(`The page has no element ${id}.`);
    return element;
  }

  #register(root) {
    for (const element of root.querySelectorAll(`[${idAttribute}]`)) this.#elements.set(idOf(element), element);
  }

  #forget(node) {
    if (!(node instanceof Element)) return;
    this.#elements.delete(idOf(node));
    for (const element of node.querySelectorAll(`[${idAttribute}]`)) this.#elements.delete(idOf(element));
  }

  #replaceChildren(parent, items, added) {
    const kept = new Set();
    for (const item of items) {
      if (typeof item !== 'number') continue;
      const element = this.#element(item);
      if (element.parentNode !== parent) throw new Error(`Element ${item} is not in element ${idOf(parent)}.`);
      kept.add(element);
    }
    for (let node = parent.firstChild; node !== null;) {
      const next = node.nextSibling;
      if (!kept.has(node)) {
        this.#forget(node);
        node.remove();
      }
      node = next;
    }
    let cursor = parent.firstChild;
    for (const item of items) {
      if (typeof item !== 'number') {
        const content = this.#parse(item, parent);
        if (content instanceof DocumentFragment) added.push(...content.children);
        parent.insertBefore(content, cursor);
      } else if (this.#elements.get(item) === cursor) {
        cursor = cursor.nextSibling;
      } else {
        moveBefore(parent, this.#elements.get(item), cursor);
      }
    }
  }

  // New content for parent; plain text needs no parser.
  #parse(html, parent) {
    if (!/[<&]/.test(html)) return document.createTextNode(html);
    const template = document.createElement('template');
    const inSvg = parent.namespaceURI === svgNamespace && parent.localName !== 'foreignObject';
    template.innerHTML = inSvg ? `<svg>${html}</svg>` : html;
    let fragment = template.content;
    if (inSvg) {
      fragment = document.createDocumentFragment();
      fragment.append(...template.content.firstChild.childNodes);
    }
    this.#register(fragment);
    return fragment;
  }
}
