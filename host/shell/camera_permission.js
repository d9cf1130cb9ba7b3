// The camera permission, asked for by the app before it opens the scanner.
// Each function returns when the camera is granted and throws otherwise.
// The camera exists only in a secure context (127.0.0.1 or localhost here).

function mediaDevices() {
  if (!navigator.mediaDevices?.getUserMedia) {
    throw new Error('This page cannot use a camera: open it on 127.0.0.1 or localhost.');
  }
  return navigator.mediaDevices;
}

// Granted already, without asking.
export async function requireGranted() {
  const status = await navigator.permissions.query({ name: 'camera' });
  if (status.state !== 'granted') throw new Error(`The camera permission is ${status.state}.`);
}

// Asks the user by opening the camera once, then stops it again. A refusal
// (NotAllowedError) or no camera (NotFoundError) throws.
export async function request() {
  const stream = await mediaDevices().getUserMedia({ video: true });
  for (const track of stream.getTracks()) track.stop();
}
