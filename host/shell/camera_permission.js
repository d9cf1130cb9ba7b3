// The camera permission, asked for by the app before it opens the scanner.
// The camera exists only in a secure context (127.0.0.1 or localhost here).

import { warmCamera } from './camera_stream.js';

// Errors of getUserMedia that mean the camera is not granted: the user or the
// browser refused it, or there is no camera to grant.
const refusals = new Set(['NotAllowedError', 'NotFoundError']);

// The permission's state without asking: 'granted', 'denied' or 'prompt'
// ('prompt' also where the browser cannot tell). The app checks it just
// before it opens the scanner, so a granted camera starts warming up at once.
export async function permissionState() {
  let state;
  try {
    state = (await navigator.permissions.query({ name: 'camera' })).state;
  } catch {
    return 'prompt';
  }
  if (state === 'granted') warmCamera();
  return state;
}

// Asks the user by starting the camera, which stays on a moment for the
// scanner that follows: 'granted' or 'denied'. Other failures (a camera in
// use elsewhere) throw.
export async function request() {
  try {
    await warmCamera();
    return 'granted';
  } catch (error) {
    if (refusals.has(error?.name)) return 'denied';
    throw error;
  }
}
