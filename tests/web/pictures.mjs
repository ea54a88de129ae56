// Pictures for the browser tests: the reference bitmaps (24-bit BMP, as
// the replay tool writes them), the browser's screenshots (PNG), and the
// comparison of a screenshot, made of k x k blocks, with a game picture.
// A picture here is { width, height, pixels }: one 0xRRGGBB number a pixel.
import { inflateSync } from 'node:zlib';
import { readFileSync } from 'node:fs';

export function readBmp(path) {
  const b = readFileSync(path);
  if (b.toString('latin1', 0, 2) !== 'BM' || b.readUInt16LE(28) !== 24)
    throw new Error(`${path}: not a 24-bit bitmap`);
  const offset = b.readUInt32LE(10);
  const width = b.readInt32LE(18);
  const rawHeight = b.readInt32LE(22);
  const height = Math.abs(rawHeight);
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const pixels = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    const row = offset + (rawHeight > 0 ? height - 1 - y : y) * rowBytes;
    for (let x = 0; x < width; x++) {
      const p = row + x * 3;
      pixels[y * width + x] = (b[p + 2] << 16) | (b[p + 1] << 8) | b[p];
    }
  }
  return { width, height, pixels };
}

// 8-bit RGB or RGBA PNGs without interlacing: what Chromium writes.
export function readPng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up[i];
      const c = i >= channels ? up[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 0xff;
    }
  }
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < width * height; i++) {
    const p = i * channels;
    pixels[i] = (rows[p] << 16) | (rows[p + 1] << 8) | rows[p + 2];
  }
  return { width, height, pixels };
}

// The game picture that a screenshot shows at scale k, or null when the
// screenshot is not made of whole k x k blocks of one colour.
export function shrink(shot, k) {
  if (shot.width % k || shot.height % k) return null;
  const width = shot.width / k, height = shot.height / k;
  const pixels = new Uint32Array(width * height);
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const p = shot.pixels[y * shot.width + x];
      const i = Math.floor(y / k) * width + Math.floor(x / k);
      if (x % k === 0 && y % k === 0) pixels[i] = p;
      else if (pixels[i] !== p) return null;
    }
  }
  return { width, height, pixels };
}

// The part of a picture in the rectangle.
export function crop(picture, left, top, width, height) {
  const pixels = new Uint32Array(width * height);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++)
      pixels[y * width + x] = picture.pixels[(top + y) * picture.width + left + x];
  return { width, height, pixels };
}

// How many pixels differ; every pixel when the sizes differ.
export function differing(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Math.max(a.pixels.length, b.pixels.length);
  let n = 0;
  for (let i = 0; i < a.pixels.length; i++) if (a.pixels[i] !== b.pixels[i]) n++;
  return n;
}
