// The photo picker: the hidden file input outside the web view, opened only
// while the user's tap still allows it. The chosen picture is turned upright,
// scaled to fit the asked size and re-encoded as JPEG (which drops its
// metadata), with the quality lowered, and then the size, until its base64
// text fits the reply.

const input = document.getElementById('photo-input');
const lowestQuality = 0.3;

// A touch device with a coarse pointer can take photos with its camera.
export function canCapture() {
  return navigator.maxTouchPoints > 0 && matchMedia('(pointer: coarse)').matches;
}

function chooseFile(capture) {
  return new Promise((resolve) => {
    const done = (file) => {
      input.removeEventListener('change', changed);
      input.removeEventListener('cancel', cancelled);
      resolve(file);
    };
    const changed = () => done(input.files[0] ?? null);
    const cancelled = () => done(null);
    input.addEventListener('change', changed);
    input.addEventListener('cancel', cancelled);
    if (capture) input.setAttribute('capture', 'environment');
    else input.removeAttribute('capture');
    input.value = '';
    input.click();
  });
}

function base64Of(blob) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result).replace(/^data:[^,]*,/, ''));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(blob);
  });
}

function fittingScale(bitmap, maxWidth, maxHeight) {
  const limits = [1];
  if (maxWidth > 0) limits.push(maxWidth / bitmap.width);
  if (maxHeight > 0) limits.push(maxHeight / bitmap.height);
  return Math.min(...limits);
}

async function encode(bitmap, scale, quality) {
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(bitmap.width * scale));
  canvas.height = Math.max(1, Math.round(bitmap.height * scale));
  canvas.getContext('2d').drawImage(bitmap, 0, 0, canvas.width, canvas.height);
  const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', quality));
  if (!blob) throw new Error('The picture could not be encoded.');
  return base64Of(blob);
}

export async function pickPhoto({ maxWidth, maxHeight, quality, capture, maxLength }) {
  if (!navigator.userActivation?.isActive) {
    return { status: 'refused', reason: 'The photo picker opens only right after a tap.' };
  }
  const file = await chooseFile(capture);
  if (!file) return { status: 'cancelled' };
  const bitmap = await createImageBitmap(file, { imageOrientation: 'from-image' });
  let scale = fittingScale(bitmap, maxWidth, maxHeight);
  const firstQuality = Math.min(1, Math.max(lowestQuality, quality / 100));
  for (;;) {
    for (let q = firstQuality; q >= lowestQuality - 1e-9; q -= 0.1) {
      const jpeg = await encode(bitmap, scale, q);
      if (jpeg.length <= maxLength) return { status: 'picked', jpeg };
    }
    scale *= 0.75;
  }
}
