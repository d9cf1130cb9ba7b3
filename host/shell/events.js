// Delegates the page's user events to the app. Elements carry the ids of the
// app's handlers as data-on-<event> attributes; an event goes to each handler
// on its way up to the web view's root, until an element asks to stop it
// (data-stop-<event>). data-prevent-<event> cancels the browser's default.
// Same-origin links without a prevented click become app navigations.

import { followLink } from './history.js';

const delegated = ['click', 'input', 'change', 'keydown', 'submit'];

function eventValue(type, element, event) {
  if (type === 'keydown') return event.key;
  if (type !== 'input' && type !== 'change') return null;
  if (element instanceof HTMLInputElement && (element.type === 'checkbox' || element.type === 'radio')) {
    return element.checked ? 'true' : 'false';
  }
  return 'value' in element ? String(element.value) : null;
}

function linkAddress(root, event) {
  const link = event.target instanceof Element ? event.target.closest('a[href]') : null;
  if (!link || !root.contains(link)) return null;
  if (link.target && link.target !== '_self') return null;
  if (link.hasAttribute('download')) return null;
  if (event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return null;
  const url = new URL(link.href, location.href);
  if (url.origin !== location.origin) return null;
  return url.pathname + url.search;
}

function deliver(root, event, send) {
  const type = event.type;
  let element = event.target instanceof Element ? event.target : null;
  while (element && element !== root.parentElement) {
    if (element.hasAttribute(`data-prevent-${type}`)) event.preventDefault();
    const handler = element.getAttribute(`data-on-${type}`);
    if (handler !== null && /^\d+$/.test(handler)) {
      send({ t: 'event', handler, event: type, value: eventValue(type, element, event) });
    }
    if (element.hasAttribute(`data-stop-${type}`)) break;
    if (element === root) break;
    element = element.parentElement;
  }
}

export function delegateEvents(root, send) {
  for (const type of delegated) {
    root.addEventListener(type, (event) => {
      deliver(root, event, send);
      if (type === 'submit') event.preventDefault();
      if (type === 'click' && !event.defaultPrevented) {
        const url = linkAddress(root, event);
        if (url !== null) {
          event.preventDefault();
          followLink(send, url);
        }
      }
    });
  }
}
