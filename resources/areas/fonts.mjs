// The three TrueType faces and our four bitmap fonts of coin numbers.
import { readFileSync } from 'node:fs';
import { fontFiles } from '../lib/deps.mjs';
import { makeBitmapFont } from '../lib/bitmapfont.mjs';
import { brass, hues, ink } from '../lib/palette.mjs';

const copy = (out, file) => ({ out, inputs: [file], make: () => readFileSync(file) });

// Each style paints a glyph in layers: outer outline, inner outline, gradient body, sheen.
const styles = {
  // Gold coin digits with a deep brown outline.
  prize: (doc, size) => {
    const body = doc.linear([
      [0, brass.hi],
      [0.4, brass.light],
      [0.6, brass.mid],
      [1, brass.dark],
    ]);
    return (glyph) =>
      glyph({ fill: ink, stroke: ink, 'stroke-width': size * 0.2, 'stroke-linejoin': 'round' }) +
      glyph({ fill: brass.deep, stroke: brass.deep, 'stroke-width': size * 0.12, 'stroke-linejoin': 'round' }) +
      glyph({ fill: body });
  },
  // Light digits that the game tints; a pale rim keeps them crisp at any tint.
  CoinNumbers: (doc, size) => {
    const body = doc.linear([
      [0, '#ffffff'],
      [1, '#e4e4e4'],
    ]);
    return (glyph) =>
      glyph({ fill: '#d0d0d0', stroke: '#d0d0d0', 'stroke-width': size * 0.06, 'stroke-linejoin': 'round' }) + glyph({ fill: body });
  },
  // Icy blue digits with a white inner rim and a navy outline.
  bluefont: (doc, size) => {
    const body = doc.linear([
      [0, '#e8f8ff'],
      [0.45, hues.blue.light],
      [0.55, hues.blue.mid],
      [1, hues.blue.dark],
    ]);
    return (glyph) =>
      glyph({ fill: hues.blue.line, stroke: hues.blue.line, 'stroke-width': size * 0.2, 'stroke-linejoin': 'round' }) +
      glyph({ fill: '#ffffff', stroke: '#ffffff', 'stroke-width': size * 0.08, 'stroke-linejoin': 'round' }) +
      glyph({ fill: body });
  },
  // Rosy piggy-bank digits with a plum outline.
  pigbank: (doc, size) => {
    const body = doc.linear([
      [0, '#fff0f7'],
      [0.45, hues.pink.light],
      [0.6, hues.pink.mid],
      [1, hues.pink.dark],
    ]);
    return (glyph) =>
      glyph({ fill: hues.pink.line, stroke: hues.pink.line, 'stroke-width': size * 0.18, 'stroke-linejoin': 'round' }) +
      glyph({ fill: body });
  },
};

export const bitmapFonts = [
  { name: 'prize', chars: '0123456789$,.KMdhms ', size: 56, pad: 8, tracking: 4 },
  { name: 'CoinNumbers', chars: '0123456789-KMB', size: 34, pad: 3, tracking: 1 },
  { name: 'bluefont', chars: '0123456789%CLEAR', size: 48, pad: 8, tracking: 4 },
  { name: 'pigbank', chars: '0123456789,', size: 48, pad: 7, tracking: 3 },
];

export function jobs() {
  return [
    copy('fonts/Berlin.ttf', fontFiles.lilita),
    copy('fonts/gadugi.ttf', fontFiles.dejavu),
    copy('fonts/arial.ttf', fontFiles.dejavu),
    ...bitmapFonts.map((f) => ({
      outs: [`fonts/${f.name}.fnt`, `fonts/${f.name}.png`],
      inputs: [fontFiles.lilita],
      make: () => makeBitmapFont({ ...f, style: styles[f.name] }),
    })),
  ];
}
