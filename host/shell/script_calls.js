// The functions the app may call in the page by name, and nothing else: a call
// names an entry of this table and never carries code.

import { permissionState, request } from './camera_permission.js';
import { openLink, pauseAudio, playAudio, releaseAudio, vibrate } from './devices.js';
import { goBack } from './history.js';
import { pickPhoto } from './photo_picker.js';

const functions = new Map([
  ['cantivale.historyBack', () => goBack()],
  ['cantivale.openLink', openLink],
  ['cantivale.audio.play', playAudio],
  ['cantivale.audio.pause', pauseAudio],
  ['cantivale.audio.release', releaseAudio],
  ['cantivale.vibrate', vibrate],
  ['cantivale.camera.permission', () => permissionState()],
  ['cantivale.camera.request', () => request()],
  ['cantivale.pickPhoto', pickPhoto],
]);

// Runs a call from the app and answers it with its value or its error.
export async function runCall(send, { id, fn, args }) {
  try {
    const target = functions.get(fn);
    if (!target) throw new Error(`The page has no function named ${fn}.`);
    const value = await target(...(Array.isArray(args) ? args : []));
    send({ t: 'reply', id, ok: true, value: value ?? null });
  } catch (error) {
    send({ t: 'reply', id, ok: false, error: String(error?.message ?? error) });
  }
}
