// Sends the camera's picture inside the viewfinder to app-host, one greyscale
// frame at a time, over the camera socket: a 4-byte header (width, height as
// 16-bit little-endian numbers), then one byte a pixel. app-host answers each
// frame with "next", "detected" or "stop".

import { socketAddress } from './bridge.js';

const maxSide = 1024;

// The viewfinder's area in the video's own pixels; the video covers its
// element (object-fit: cover), so part of it may be cut off on screen.
function viewfinderCrop(video, viewfinder) {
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

function greyFrame(video, viewfinder, canvas) {
  const crop = viewfinderCrop(video, viewfinder);
  const shrink = Math.min(1, maxSide / Math.max(crop.width, crop.height));
  const width = Math.max(1, Math.floor(crop.width * shrink));
  const height = Math.max(1, Math.floor(crop.height * shrink));
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(video, crop.x, crop.y, crop.width, crop.height, 0, 0, width, height);
  const rgba = context.getImageData(0, 0, width, height).data;
  const message = new Uint8Array(4 + width * height);
  message.set([width & 0xff, width >> 8, height & 0xff, height >> 8]);
  for (let i = 0, p = 4; i < rgba.length; i += 4, p += 1) {
    message[p] = (rgba[i] * 77 + rgba[i + 1] * 150 + rgba[i + 2] * 29) >> 8;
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
      setTimeout(sendNext, 30);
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
