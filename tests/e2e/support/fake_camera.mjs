// Chromium's fake camera for the scanner's tests: a Y4M video of a QR code
// (or of no code), written by the build's make-qr-y4m, and the browser flags
// that play it as the camera.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { buildFolder } from './app_host.mjs';

// One folder a process for its videos (several MB each), removed when the
// process ends, so that repeated runs do not fill the disk.
let videoFolder;
function videoPath(name) {
  if (!videoFolder) {
    videoFolder = mkdtempSync(path.join(tmpdir(), 'cantivale-camera-'));
    process.on('exit', () => rmSync(videoFolder, { recursive: true, force: true }));
  }
  return mkdtempSync(path.join(videoFolder, `${name}-`)) + `/${name}.y4m`;
}

// Writes a video showing the code of text (no code for ''), scale pixels a
// module (make-qr-y4m's default unless given), stained so that it cannot be
// read or with a second code beside it when asked, and returns its path.
export function qrVideo(text, scale, { stained = false, beside = '' } = {}) {
  const file = videoPath('camera');
  const tool = path.join(buildFolder(), 'tests', 'support', 'make-qr-y4m');
  const args = [file, text, ...(scale ? [String(scale)] : []), ...(stained ? ['--stained'] : []),
    ...(beside ? ['--beside', beside] : [])];
  const result = spawnSync(tool, args, { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`make-qr-y4m failed: ${result.stderr || result.error}`);
  return file;
}

// The flags for a fake camera playing video; acceptPermission answers the
// camera prompt with yes (without it headless Chromium refuses).
export function fakeCameraArgs(video, { acceptPermission = true } = {}) {
  const args = ['--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${video}`];
  return acceptPermission ? [...args, '--use-fake-ui-for-media-stream'] : args;
}

// Writes a video of one even grey (luma level 0-255, as the camera's frames
// carry it) for a fake camera that sees a plain surface, and returns its path.
export function greyVideo(level, width = 640, height = 480) {
  const file = videoPath('grey');
  const frame = Buffer.concat([
    Buffer.from('FRAME\n'),
    Buffer.alloc(width * height, level),
    Buffer.alloc(width * height / 2, 128),
  ]);
  writeFileSync(file, Buffer.concat([Buffer.from(`YUV4MPEG2 W${width} H${height} F30:1 Ip A1:1 C420jpeg\n`), frame, frame]));
  return file;
}
