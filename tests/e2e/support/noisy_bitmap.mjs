// A 24-bit BMP of noise, which no JPEG quality makes small: a photo for the
// photo picker that stays some tens of KB after the page re-encodes it.
export function noisyBitmap(width, height) {
  const row = Math.ceil((width * 3) / 4) * 4;
  const bmp = Buffer.alloc(54 + row * height);
  bmp.write('BM', 0);
  bmp.writeUInt32LE(bmp.length, 2);
  bmp.writeUInt32LE(54, 10);
  bmp.writeUInt32LE(40, 14);
  bmp.writeInt32LE(width, 18);
  bmp.writeInt32LE(height, 22);
  bmp.writeUInt16LE(1, 26);
  bmp.writeUInt16LE(24, 28);
  let seed = 7;
  for (let i = 54; i < bmp.length; i += 1) {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    bmp[i] = seed >> 16;
  }
  return bmp;
}
