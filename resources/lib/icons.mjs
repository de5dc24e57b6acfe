// Symbols from the Noto emoji set. The set is large, so the names the pictures use are listed
// here and copied once into a small file beside the manifest; workers read only that file.
import { existsSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { notoIconsFile } from './deps.mjs';
import { sha256 } from './codehash.mjs';

export const ICONS = [
  'alien', 'collision', 'cow-face', 'dragon-face', 'game-die', 'gear', 'glowing-star', 'information',
  'lemon', 'lighthouse', 'money-bag', 'ninja', 'palm-tree', 'red-apple', 'red-paper-lantern', 'santa-claus',
  'slot-machine', 'smiling-face-with-sunglasses', 'soccer-ball', 'spade-suit', 'star-struck', 'trophy',
  'two-hump-camel', 'video-camera', 'wrapped-gift',
];

const defaultSubset = () => process.env.CASINO_ICON_SUBSET;

// Called once by the generator before the workers start.
export function prepareIconSubset(file) {
  const names = [...new Set(ICONS)].sort();
  const key = sha256(names.join(','), readFileSync(notoIconsFile));
  if (existsSync(file)) {
    try {
      if (JSON.parse(readFileSync(file, 'utf8')).key === key) return;
    } catch {
      // Rewritten below.
    }
  }
  const full = JSON.parse(readFileSync(notoIconsFile, 'utf8'));
  const icons = {};
  for (const n of names) {
    const i = full.icons[n];
    if (!i) continue;
    icons[n] = { body: i.body, width: i.width ?? full.width ?? 16, height: i.height ?? full.height ?? 16 };
  }
  mkdirSync(path.dirname(file), { recursive: true });
  writeFileSync(file, JSON.stringify({ key, icons }));
}

let subset;
function lookup(name) {
  if (!ICONS.includes(name)) throw new Error(`icon ${name} is not in the list of icons we use`);
  if (!subset) {
    const file = defaultSubset();
    if (!file || !existsSync(file)) throw new Error('the icon subset has not been prepared');
    subset = JSON.parse(readFileSync(file, 'utf8')).icons;
  }
  const icon = subset[name];
  if (!icon) throw new Error(`the icon set has no ${name}`);
  return icon;
}

let serial = 0;
// The icon as a nested picture in the box (x, y, size). Its ids are made unique so that two
// icons with gradients can share a picture.
export function icon(name, x, y, size, extra = '') {
  const i = lookup(name);
  serial += 1;
  const prefix = `i${serial}_`;
  const body = i.body
    .replace(/id="([^"]+)"/g, `id="${prefix}$1"`)
    .replace(/url\(#([^)]+)\)/g, `url(#${prefix}$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${prefix}$1"`);
  return `<svg x="${x}" y="${y}" width="${size}" height="${size}" viewBox="0 0 ${i.width} ${i.height}" ${extra}>${body}</svg>`;
}
