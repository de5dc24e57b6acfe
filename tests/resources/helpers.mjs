// Shared by the resource tests: where the generated folder is, and reading PNGs back.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../resources');
export const hd = process.env.CASINO_HD;

export function pngSize(file) {
  const buf = readFileSync(file);
  if (buf.toString('latin1', 1, 4) !== 'PNG') throw new Error(`${file} is not a PNG`);
  return { w: buf.readUInt32BE(16), h: buf.readUInt32BE(20) };
}

// Decodes a PNG to RGBA through the same renderer, drawing it once at its own size.
export async function pngPixels(file) {
  const { renderPixels } = await import(path.join(sourceDir, 'lib/render.mjs'));
  const buf = readFileSync(file);
  const { w, h } = pngSize(file);
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}">` +
    `<image width="${w}" height="${h}" href="data:image/png;base64,${buf.toString('base64')}"/></svg>`;
  return renderPixels(svg);
}

export function walk(dir, root = dir, out = []) {
  for (const name of readdirSync(dir)) {
    const full = path.join(dir, name);
    if (statSync(full).isDirectory()) walk(full, root, out);
    else out.push(path.relative(root, full));
  }
  return out;
}

// Expands the brace patterns of the inventory: {a,b} for each word, {1..8} for each number
// with the width of the first. Braces nest: {theme{1..8},Home}.
export function expand(pattern) {
  const open = pattern.indexOf('{');
  if (open < 0) return [pattern];
  let depth = 0;
  let close = -1;
  const cuts = [];
  for (let i = open; i < pattern.length; i++) {
    if (pattern[i] === '{') depth++;
    else if (pattern[i] === '}' && --depth === 0) {
      close = i;
      break;
    } else if (pattern[i] === ',' && depth === 1) cuts.push(i);
  }
  if (close < 0) throw new Error(`unbalanced braces in ${pattern}`);
  const inner = pattern.slice(open + 1, close);
  const [head, tail] = [pattern.slice(0, open), pattern.slice(close + 1)];
  let words;
  const range = inner.match(/^(\d+)\.\.(\d+)$/);
  if (range) {
    words = [];
    for (let i = Number(range[1]); i <= Number(range[2]); i++) words.push(String(i).padStart(range[1].length, '0'));
  } else {
    const bounds = [open, ...cuts, close];
    words = bounds.slice(1).map((b, k) => pattern.slice(bounds[k] + 1, b));
  }
  return words.flatMap((w) => expand(head + w + tail));
}
