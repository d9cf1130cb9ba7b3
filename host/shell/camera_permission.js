// The camera permission, asked for by the app before it opens the scanner.
// The camera exists only in a secure context (127.0.0.1 or localhost here).

// Errors of getUserMedia that mean the camera is not granted: the user or the
// browser refused it, or there is no camera to grant.
const refusals = new Set(['NotAllowedError', 'NotFoundError']);

// The permission's state without asking: 'granted', 'denied' or 'prompt'
// ('prompt' also where the browser cannot tell).
export async function permissionState() {
  try {
    return (await navigator.permissions.query({ name: 'camera' })).state;
  } catch {
    return 'prompt';
  }
}

// Asks the user by opening the camera once, then stops it again: 'granted'
// or 'denied'. Other failures (a camera in use elsewhere) throw.
export async function request() {
  if (!navigator.mediaDevices?.getUserMedia) return 'denied';
  try {
    const stream = await navigator.mediaDevices.getUserMedia({ video: true });
    for (const track of stream.getTracks()) track.stop();
    return 'granted';
  } catch (error) {
    if (refusals.has(error?.name)) return 'denied';
    throw error;
  }
}
