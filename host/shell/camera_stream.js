// The camera's video stream, started as soon as a scan is known to come: a
// permission check that finds the camera granted, or the scanner's layer
// opening, starts it, so that the camera warms up while app-host shows the
// scanner and turns its camera on; the layer then takes that stream. A
// stream that nobody takes within a short time stops.

const resolutions = {
  low: { width: 320, height: 240 },
  medium: { width: 640, height: 480 },
  high: { width: 1280, height: 720 },
};
const unclaimedLifetime = 3000;

let warming = null;

function constraints(quality) {
  const size = resolutions[quality] ?? resolutions.medium;
  return { video: { facingMode: 'environment', width: { ideal: size.width }, height: { ideal: size.height } } };
}

// getUserMedia's promise; a page that is no secure context has no camera to start.
function startCamera(quality) {
  if (!navigator.mediaDevices?.getUserMedia) {
    return Promise.reject(new DOMException('This page cannot use the camera.', 'NotFoundError'));
  }
  return navigator.mediaDevices.getUserMedia(constraints(quality));
}

export function stopStream(stream) {
  for (const track of stream?.getTracks() ?? []) track.stop();
}

// Starts the camera for a scan at quality ('low', 'medium' or 'high'),
// unless it is starting already; the promise of its stream.
export function warmCamera(quality = 'medium') {
  if (warming) return warming.stream;
  const entry = { quality, stream: startCamera(quality) };
  entry.stream.catch(() => {
    if (warming === entry) coolCamera();
  });
  entry.timer = setTimeout(() => {
    if (warming === entry) coolCamera();
  }, unclaimedLifetime);
  warming = entry;
  return entry.stream;
}

// Stops a stream started for a scan that did not take it.
export function coolCamera() {
  const entry = warming;
  warming = null;
  if (!entry) return;
  clearTimeout(entry.timer);
  entry.stream.then(stopStream, () => {});
}

// The camera's stream at quality: the warm one when it has that quality.
export function openCamera(quality) {
  if (warming?.quality !== quality) {
    coolCamera();
    return startCamera(quality);
  }
  const { stream, timer } = warming;
  warming = null;
  clearTimeout(timer);
  return stream;
}
