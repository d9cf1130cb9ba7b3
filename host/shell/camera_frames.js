// Sends the camera's picture to app-host, one greyscale frame at a time,
// over the camera socket. A frame is a 14-byte header (width, height, the
// viewfinder's left, top, width and height, then the levels: 0 for full
// range, 1 for a video frame's studio range, 16-235; as 16-bit little-endian
// numbers), then one byte a pixel. Of each video frame the page sends the
// viewfinder's part first, a small message; the whole picture, with where the
// viewfinder lies in it, only when app-host asks for it. app-host answers
// each frame with "whole", "next", "detected" or "stop".

import { socketAddress } from './bridge.js';

// app-host's limit on a frame's pixels; a larger picture is scaled down.
const maxPixels = 1 << 20;
const headerSize = 14;
const fullRange = 0;
const studioRange = 1;
// Frame formats whose first plane is the brightness, one byte a pixel.
const brightnessFirst = new Set(['I420', 'NV12']);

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

function writeHeader(message, width, height, area, levels) {
  const header = new DataView(message.buffer, message.byteOffset, headerSize);
  [width, height, area.x, area.y, area.width, area.height, levels].forEach((value, index) => {
    header.setUint16(index * 2, value, true);
  });
}

// The video's current frame as a whole-picture message straight from its
// brightness plane, where the browser hands the frame over in such a format
// at the video's size; null otherwise. Its levels are studio range unless the
// frame says otherwise; app-host stretches them.
async function planePicture(video, area) {
  if (typeof VideoFrame === 'undefined') return null;
  const frame = new VideoFrame(video);
  try {
    const { width, height } = frame.visibleRect;
    const fits = width === video.videoWidth && height === video.videoHeight && width * height <= maxPixels;
    if (!brightnessFirst.has(frame.format) || !fits) return null;
    // Copied planes lie one after the other, each row as wide as the picture: the brightness first.
    const message = new Uint8Array(headerSize + frame.allocationSize());
    await frame.copyTo(message.subarray(headerSize));
    const inside = scaledArea(area, 1, width, height);
    const levels = frame.colorSpace?.fullRange ? fullRange : studioRange;
    writeHeader(message, width, height, inside, levels);
    return { message: message.subarray(0, headerSize + width * height), width, area: inside, levels };
  } finally {
    frame.close();
  }
}

// The video's current frame drawn on a canvas, scaled within app-host's
// limit, and turned grey.
function canvasPicture(video, area, canvas) {
  const shrink = Math.min(1, Math.sqrt(maxPixels / (video.videoWidth * video.videoHeight)));
  const width = Math.max(1, Math.floor(video.videoWidth * shrink));
  const height = Math.max(1, Math.floor(video.videoHeight * shrink));
  const scaled = scaledArea(area, shrink, width, height);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(video, 0, 0, width, height);
  // One 32-bit read a pixel: red in the low byte, as the canvas is little-endian here.
  const pixels = new Uint32Array(context.getImageData(0, 0, width, height).data.buffer);
  const message = new Uint8Array(headerSize + width * height);
  writeHeader(message, width, height, scaled, fullRange);
  for (let i = 0; i < pixels.length; i += 1) {
    const rgba = pixels[i];
    message[headerSize + i] = ((rgba & 0xff) * 77 + ((rgba >> 8) & 0xff) * 150 + ((rgba >> 16) & 0xff) * 29) >> 8;
  }
  return { message, width, area: scaled, levels: fullRange };
}

// The viewfinder's part of a whole picture, as a frame of its own.
function viewfinderPart({ message, width, area, levels }) {
  const part = new Uint8Array(headerSize + area.width * area.height);
  writeHeader(part, area.width, area.height, { x: 0, y: 0, width: area.width, height: area.height }, levels);
  for (let row = 0; row < area.height; row += 1) {
    const start = headerSize + (area.y + row) * width + area.x;
    part.set(message.subarray(start, start + area.width), headerSize + row * area.width);
  }
  return part;
}

// After a camera socket closed or failed, the next one opens after these
// waits in turn; when the last one has failed too, the scanner gives up.
const reopenDelays = [250, 500, 1000, 2000];

// Streams frames of video until stop() or app-host says so; onDetected runs
// when app-host read a code. A socket that closes or fails while streaming
// is opened again after a growing wait; onConnection tells the layer
// 'reopening' while it does, 'lost' once it gave up (retry() starts over)
// and 'open' when app-host answers again.
export function streamFrames(video, viewfinder, { onDetected, onConnection }) {
  const canvas = document.createElement('canvas');
  let socket = null;
  let stopped = false;
  let failures = 0;
  let troubled = false;
  let reopenTimer = null;
  let picture = null;

  const sending = (from) => !stopped && socket === from && from.readyState === WebSocket.OPEN;

  async function sendNext(from) {
    if (!sending(from)) return;
    if (video.videoWidth === 0) {
      video.addEventListener('loadeddata', () => sendNext(from), { once: true });
      return;
    }
    const area = viewfinderArea(video, viewfinder);
    picture = (await planePicture(video, area)) ?? canvasPicture(video, area, canvas);
    if (sending(from)) from.send(viewfinderPart(picture));
  }

  function sendWhole(from) {
    if (sending(from)) from.send(picture.message);
  }

  function afterNextVideoFrame(from) {
    if (video.requestVideoFrameCallback) video.requestVideoFrameCallback(() => sendNext(from));
    else setTimeout(() => sendNext(from), 30);
  }

  function open() {
    const current = new WebSocket(socketAddress('/_shell/camera'));
    socket = current;
    current.addEventListener('open', () => sendNext(current));
    current.addEventListener('message', (event) => {
      if (socket !== current) return;
      if (troubled) {
        failures = 0;
        tell('open');
      }
      if (event.data === 'whole') sendWhole(current);
      else if (event.data === 'next') afterNextVideoFrame(current);
      else if (event.data === 'detected') onDetected();
    });
    current.addEventListener('close', () => {
      if (socket === current && !stopped) reopen();
    });
  }

  function tell(state) {
    troubled = state !== 'open';
    onConnection(state);
  }

  function reopen() {
    socket = null;
    if (failures >= reopenDelays.length) {
      tell('lost');
      return;
    }
    tell('reopening');
    reopenTimer = setTimeout(open, reopenDelays[failures]);
    failures += 1;
  }

  open();
  return {
    stop() {
      stopped = true;
      clearTimeout(reopenTimer);
      socket?.close();
    },
    retry() {
      if (stopped || socket) return;
      failures = 0;
      tell('reopening');
      open();
    },
  };
}
