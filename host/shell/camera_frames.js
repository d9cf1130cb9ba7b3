// Sends the camera's whole picture to app-host, one greyscale frame at a
// time, over the camera socket, with where the viewfinder lies in it: a
// 12-byte header (width, height, then the viewfinder's left, top, width and
// height, as 16-bit little-endian numbers), then one byte a pixel. app-host
// answers each frame with "next", "detected" or "stop".

import { socketAddress } from './bridge.js';

// app-host's limit on a frame's pixels; a larger picture is scaled down.
const maxPixels = 1 << 20;
const headerSize = 12;

// The viewfinder's area in the video's own pixels; the video covers its
// element (object-fit: cover), so part of it may be cut off on screen.
function viewfinderArea(video, viewfinder) {
  const shown = video.getBoundingClientRect();
  const frame = viewfinder.getBoundingClientRect();
  const scale = Math.max(shown.width / video.videoWidth, shown.height / video.videoHeight);
  const left = shown.left + (shown.width - video.videoWidth * scale) / 2;
  const top = shown.top + (shown.height - video.videoHeight * scale) / 2;
  const x = Math.max(0, Math.floor((frame.left - left) / scale));
  const y = Math.max(0, Math.floor((frame.top - top) / scale));
  const width = Math.min(video.videoWidth - x, Math.ceil(frame.width / scale));
  const height = Math.min(video.videoHeight - y, Math.ceil(frame.height / scale));
  return { x, y, width, height };
}

// The viewfinder's area scaled with the picture, at least a pixel, inside it.
function scaledArea(area, shrink, width, height) {
  const x = Math.min(width - 1, Math.floor(area.x * shrink));
  const y = Math.min(height - 1, Math.floor(area.y * shrink));
  return {
    x,
    y,
    width: Math.max(1, Math.min(width - x, Math.round(area.width * shrink))),
    height: Math.max(1, Math.min(height - y, Math.round(area.height * shrink))),
  };
}

function greyFrame(video, viewfinder, canvas) {
  const shrink = Math.min(1, Math.sqrt(maxPixels / (video.videoWidth * video.videoHeight)));
  const width = Math.max(1, Math.floor(video.videoWidth * shrink));
  const height = Math.max(1, Math.floor(video.videoHeight * shrink));
  const area = scaledArea(viewfinderArea(video, viewfinder), shrink, width, height);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(video, 0, 0, width, height);
  // One 32-bit read a pixel: red in the low byte, as the canvas is little-endian here.
  const pixels = new Uint32Array(context.getImageData(0, 0, width, height).data.buffer);
  const message = new Uint8Array(headerSize + width * height);
  const header = new DataView(message.buffer);
  [width, height, area.x, area.y, area.width, area.height].forEach((value, index) => {
    header.setUint16(index * 2, value, true);
  });
  for (let i = 0; i < pixels.length; i += 1) {
    const rgba = pixels[i];
    message[headerSize + i] = ((rgba & 0xff) * 77 + ((rgba >> 8) & 0xff) * 150 + ((rgba >> 16) & 0xff) * 29) >> 8;
  }
  return message;
}

// Streams frames of video until stop() or app-host says so; onDetected runs
// when app-host read a code.
export function streamFrames(video, viewfinder, onDetected) {
  const canvas = document.createElement('canvas');
  const socket = new WebSocket(socketAddress('/_shell/camera'));
  let stopped = false;

  function sendNext() {
    if (stopped || socket.readyState !== WebSocket.OPEN) return;
    if (video.videoWidth === 0) {
      video.addEventListener('loadeddata', sendNext, { once: true });
      return;
    }
    socket.send(greyFrame(video, viewfinder, canvas));
  }

  function afterNextVideoFrame() {
    if (video.requestVideoFrameCallback) video.requestVideoFrameCallback(() => sendNext());
    else setTimeout(sendNext, 30);
  }

  socket.addEventListener('open', sendNext);
  socket.addEventListener('message', (event) => {
    if (event.data === 'next') afterNextVideoFrame();
    else if (event.data === 'detected') onDetected();
  });

  return {
    stop() {
      stopped = true;
      socket.close();
    },
  };
}
