#!/usr/bin/env node
// Tiles generated pictures into one sheet for looking them over.
//
//   CASINO_NPM_DIR=DIR node contact-sheet.mjs HD OUT.png [PREFIX] [--cell N] [--columns N]
//
// Each picture is scaled into its cell over a checkerboard, so that transparent parts and
// clipped edges show, with its path and size under it.
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { Svg, el, rect, esc } from './lib/svg.mjs';
import { renderPng } from './lib/render.mjs';

function pngSize(buf) {
  return { w: buf.readUInt32BE(16), h: buf.readUInt32BE(20) };
}

function walk(dir, root, out = []) {
  for (const name of readdirSync(dir).sort()) {
    const full = path.join(dir, name);
    if (statSync(full).isDirectory()) walk(full, root, out);
    else if (name.endsWith('.png')) out.push(path.relative(root, full));
  }
  return out;
}

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const v = Number(args[i + 1]);
  args.splice(i, 2);
  return v;
};
const cell = option('--cell', 220);
const columns = option('--columns', 6);
const [root, out, prefix = ''] = args;
if (!root || !out) {
  console.error('usage: contact-sheet.mjs HD OUT.png [PREFIX] [--cell N] [--columns N]');
  process.exit(2);
}
const files = walk(root, root).filter((f) => f.startsWith(prefix));
const label = 28;
const rows = Math.ceil(files.length / columns);
const doc = new Svg(columns * cell, Math.max(1, rows) * (cell + label));
doc.def(
  el(
    'pattern',
    { id: 'check', width: 16, height: 16, patternUnits: 'userSpaceOnUse' },
    rect(0, 0, 16, 16, 0, { fill: '#9a9aa6' }) + rect(0, 0, 8, 8, 0, { fill: '#c4c4cc' }) + rect(8, 8, 8, 8, 0, { fill: '#c4c4cc' }),
  ),
);
doc.add(rect(0, 0, doc.width, doc.height, 0, { fill: '#30303a' }));
files.forEach((f, i) => {
  const buf = readFileSync(path.join(root, f));
  const { w, h } = pngSize(buf);
  const scale = Math.min(1, (cell - 8) / w, (cell - 8) / h);
  const x = (i % columns) * cell;
  const y = Math.floor(i / columns) * (cell + label);
  const dw = w * scale;
  const dh = h * scale;
  const ix = x + (cell - dw) / 2;
  const iy = y + (cell - dh) / 2;
  doc.add(rect(ix, iy, dw, dh, 0, { fill: 'url(#check)' }));
  doc.add(el('image', { x: ix, y: iy, width: dw, height: dh, href: `data:image/png;base64,${buf.toString('base64')}` }));
  doc.add(
    el('text', { x: x + cell / 2, y: y + cell + 11, 'font-family': 'DejaVu Sans', 'font-size': 10, fill: '#fff', 'text-anchor': 'middle' }, esc(f.slice(-40))),
    el('text', { x: x + cell / 2, y: y + cell + 23, 'font-family': 'DejaVu Sans', 'font-size': 10, fill: '#aab', 'text-anchor': 'middle' }, `${w} x ${h}`),
  );
});
writeFileSync(out, renderPng(doc.toString()));
console.log(`${files.length} pictures on ${out}`);
