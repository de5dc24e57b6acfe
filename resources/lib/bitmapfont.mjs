// Bitmap fonts in the text .fnt format: one glyph picture and a description of where each
// character lies in it. Glyphs are drawn from Lilita One with a style of outlines and
// gradients, each in a cell wide enough for its outline.
import { Svg, el, esc } from './svg.mjs';
import { faces } from './ttf.mjs';
import { renderPng } from './render.mjs';

const ATLAS_WIDTH = 512;
const GAP = 2;

function nextPowerOfTwo(n) {
  let p = 1;
  while (p < n) p *= 2;
  return p;
}

// Lays the cells out in rows and returns each character's rectangle and the atlas size.
export function layout(chars, size, pad, tracking) {
  const face = faces.lilita;
  const ascent = (face.ascender * size) / face.unitsPerEm;
  const descent = (-face.descender * size) / face.unitsPerEm;
  const lineHeight = Math.ceil(ascent + descent);
  const base = Math.ceil(ascent);
  const cellH = lineHeight + 2 * pad;
  const glyphs = [];
  let x = GAP;
  let y = GAP;
  for (const ch of chars) {
    const advance = face.advance(ch, size);
    const blank = ch === ' ';
    const w = blank ? 0 : Math.ceil(advance + 2 * pad);
    if (x + w + GAP > ATLAS_WIDTH) {
      x = GAP;
      y += cellH + GAP;
    }
    glyphs.push({
      ch,
      id: ch.codePointAt(0),
      x: blank ? 0 : x,
      y: blank ? 0 : y,
      width: w,
      height: blank ? 0 : cellH,
      xoffset: blank ? 0 : -pad,
      yoffset: blank ? 0 : -pad,
      xadvance: Math.round(advance + tracking),
    });
    if (!blank) x += w + GAP;
  }
  const scaleW = ATLAS_WIDTH;
  const scaleH = nextPowerOfTwo(y + cellH + GAP);
  return { glyphs, lineHeight, base, scaleW, scaleH, pad };
}

export function fntText(name, size, { glyphs, lineHeight, base, scaleW, scaleH }) {
  const lines = [
    `info face="Lilita One" size=${size} bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=${GAP},${GAP} outline=0`,
    `common lineHeight=${lineHeight} base=${base} scaleW=${scaleW} scaleH=${scaleH} pages=1 packed=0`,
    `page id=0 file="${name}.png"`,
    `chars count=${glyphs.length}`,
    ...glyphs.map(
      (g) =>
        `char id=${g.id} x=${g.x} y=${g.y} width=${g.width} height=${g.height} ` +
        `xoffset=${g.xoffset} yoffset=${g.yoffset} xadvance=${g.xadvance} page=0 chnl=15`,
    ),
  ];
  return `${lines.join('\n')}\n`;
}

// style(doc, glyphText) returns the markup of one glyph from a ready <text> attribute set.
export function makeBitmapFont({ name, chars, size, pad, tracking = 0, style }) {
  const plan = layout(chars, size, pad, tracking);
  const doc = new Svg(plan.scaleW, plan.scaleH);
  const paint = style(doc, size);
  for (const g of plan.glyphs) {
    if (g.ch === ' ') continue;
    const attrs = {
      x: g.x + pad,
      y: g.y + pad + plan.base,
      'font-family': 'Lilita One',
      'font-size': size,
    };
    doc.add(paint((a) => el('text', { ...attrs, ...a }, esc(g.ch))));
  }
  return {
    [`fonts/${name}.fnt`]: fntText(name, size, plan),
    [`fonts/${name}.png`]: renderPng(doc.toString()),
  };
}

// Parses a text .fnt back into its parts, for tests and checks.
export function parseFnt(text) {
  const out = { chars: [] };
  for (const line of text.split('\n')) {
    const [tag, ...rest] = line.trim().split(/\s+/);
    if (!tag) continue;
    const fields = {};
    for (const kv of rest.join(' ').matchAll(/(\w+)=("[^"]*"|\S+)/g)) {
      fields[kv[1]] = kv[2].startsWith('"') ? kv[2].slice(1, -1) : Number(kv[2]);
    }
    if (tag === 'char') out.chars.push(fields);
    else if (tag === 'chars') out.count = fields.count;
    else out[tag] = fields;
  }
  return out;
}
