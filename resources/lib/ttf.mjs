// Just enough of a TrueType reader to measure text: the character map and advance widths.
// Words are fitted to buttons and glyph cells laid out with these figures.
import { readFileSync } from 'node:fs';
import { fontFiles } from './deps.mjs';

function tables(buf) {
  const count = buf.readUInt16BE(4);
  const out = {};
  for (let i = 0; i < count; i++) {
    const at = 12 + i * 16;
    out[buf.toString('latin1', at, at + 4)] = buf.readUInt32BE(at + 8);
  }
  return out;
}

function readCmap(buf, at) {
  const n = buf.readUInt16BE(at + 2);
  let best = -1;
  for (let i = 0; i < n; i++) {
    const rec = at + 4 + i * 8;
    const platform = buf.readUInt16BE(rec);
    const encoding = buf.readUInt16BE(rec + 2);
    const sub = at + buf.readUInt32BE(rec + 4);
    if (buf.readUInt16BE(sub) === 4 && (platform === 3 ? encoding === 1 : platform === 0)) best = sub;
  }
  if (best < 0) throw new Error('font has no Unicode character map of format 4');
  const segs = buf.readUInt16BE(best + 6) / 2;
  const ends = best + 14;
  const starts = ends + segs * 2 + 2;
  const deltas = starts + segs * 2;
  const offsets = deltas + segs * 2;
  const map = new Map();
  for (let s = 0; s < segs; s++) {
    const end = buf.readUInt16BE(ends + s * 2);
    const start = buf.readUInt16BE(starts + s * 2);
    const delta = buf.readInt16BE(deltas + s * 2);
    const ro = buf.readUInt16BE(offsets + s * 2);
    for (let c = start; c <= end && c !== 0xffff; c++) {
      let g;
      if (ro === 0) g = (c + delta) & 0xffff;
      else {
        const gi = buf.readUInt16BE(offsets + s * 2 + ro + (c - start) * 2);
        g = gi === 0 ? 0 : (gi + delta) & 0xffff;
      }
      if (g) map.set(c, g);
    }
  }
  return map;
}

export class Face {
  constructor(file) {
    const buf = readFileSync(file);
    const t = tables(buf);
    this.unitsPerEm = buf.readUInt16BE(t.head + 18);
    this.ascender = buf.readInt16BE(t.hhea + 4);
    this.descender = buf.readInt16BE(t.hhea + 6);
    this.lineGap = buf.readInt16BE(t.hhea + 8);
    const metrics = buf.readUInt16BE(t.hhea + 34);
    this.advances = [];
    for (let i = 0; i < metrics; i++) this.advances.push(buf.readUInt16BE(t.hmtx + i * 4));
    this.cmap = readCmap(buf, t.cmap);
  }

  has(ch) {
    return this.cmap.has(ch.codePointAt(0));
  }

  advance(ch, size) {
    const g = this.cmap.get(ch.codePointAt(0)) ?? 0;
    const a = this.advances[Math.min(g, this.advances.length - 1)];
    return (a * size) / this.unitsPerEm;
  }

  width(text, size) {
    let w = 0;
    for (const ch of text) w += this.advance(ch, size);
    return w;
  }

  // The largest size up to `size` at which the text fits in `width`.
  fit(text, size, width) {
    const w = this.width(text, size);
    return w <= width ? size : Math.floor((size * width) / w);
  }
}

let lilita;
let dejavuBold;
export const faces = {
  get lilita() {
    lilita ??= new Face(fontFiles.lilita);
    return lilita;
  },
  get dejavuBold() {
    dejavuBold ??= new Face(fontFiles.dejavuBold);
    return dejavuBold;
  },
};
