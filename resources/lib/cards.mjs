// Our playing cards: faces with corner indices, pips or a court panel, and a back. The index
// keeps to the left 40 % of the card, since cards overlap by 0.6 of their width.
import { el, rect, circle, path, esc } from './svg.mjs';
import { brass, night, hues, cream, ink, white } from './palette.mjs';
import { faces } from './ttf.mjs';

export const RANKS = ['2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K', 'A'];
export const SUITS = ['C', 'D', 'H', 'S'];
const RED = '#d2202f';
const BLACK = '#1b1b26';
export const suitColor = (s) => (s === 'D' || s === 'H' ? RED : BLACK);

// Suit shapes in a unit box, drawn by us.
const SUIT_PATHS = {
  H: 'M0.5,0.92C0.12,0.64 0,0.42 0.06,0.25C0.14,0.04 0.42,0.04 0.5,0.26C0.58,0.04 0.86,0.04 0.94,0.25C1,0.42 0.88,0.64 0.5,0.92Z',
  D: 'M0.5,0.02L0.88,0.5L0.5,0.98L0.12,0.5Z',
  S: 'M0.5,0.04C0.88,0.36 1,0.52 0.92,0.68C0.83,0.84 0.62,0.82 0.53,0.68C0.55,0.82 0.62,0.91 0.72,0.97H0.28C0.38,0.91 0.45,0.82 0.47,0.68C0.38,0.82 0.17,0.84 0.08,0.68C0,0.52 0.12,0.36 0.5,0.04Z',
  C: 'M0.47,0.62C0.38,0.78 0.1,0.8 0.05,0.6C0,0.4 0.22,0.3 0.38,0.4C0.24,0.26 0.3,0.04 0.5,0.04C0.7,0.04 0.76,0.26 0.62,0.4C0.78,0.3 1,0.4 0.95,0.6C0.9,0.8 0.62,0.78 0.53,0.62C0.55,0.8 0.62,0.9 0.72,0.97H0.28C0.38,0.9 0.45,0.8 0.47,0.62Z',
};

export function suit(s, cx, cy, size, a = {}) {
  const k = size;
  return path(SUIT_PATHS[s], {
    fill: suitColor(s),
    transform: `translate(${(cx - k / 2).toFixed(2)},${(cy - k / 2).toFixed(2)}) scale(${k.toFixed(3)})`,
    ...a,
  });
}

// Pip positions for 2 to 10 in a unit box of the card's middle: [x, y, upside down].
const PIPS = {
  2: [[0.5, 0], [0.5, 1, 1]],
  3: [[0.5, 0], [0.5, 0.5], [0.5, 1, 1]],
  4: [[0, 0], [1, 0], [0, 1, 1], [1, 1, 1]],
  5: [[0, 0], [1, 0], [0.5, 0.5], [0, 1, 1], [1, 1, 1]],
  6: [[0, 0], [1, 0], [0, 0.5], [1, 0.5], [0, 1, 1], [1, 1, 1]],
  7: [[0, 0], [1, 0], [0.5, 0.25], [0, 0.5], [1, 0.5], [0, 1, 1], [1, 1, 1]],
  8: [[0, 0], [1, 0], [0.5, 0.25], [0, 0.5], [1, 0.5], [0.5, 0.75, 1], [0, 1, 1], [1, 1, 1]],
  9: [[0, 0], [1, 0], [0, 0.333], [1, 0.333], [0.5, 0.5], [0, 0.667, 1], [1, 0.667, 1], [0, 1, 1], [1, 1, 1]],
  10: [[0, 0], [1, 0], [0.5, 0.167], [0, 0.333], [1, 0.333], [0, 0.667, 1], [1, 0.667, 1], [0.5, 0.833, 1], [0, 1, 1], [1, 1, 1]],
};

const COURT = { J: { hue: 'blue', word: 'J' }, Q: { hue: 'pink', word: 'Q' }, K: { hue: 'gold', word: 'K' } };

function index(doc, rank, s, x, y, w, h) {
  const size = w * 0.3;
  const color = suitColor(s);
  const cx = x + w * 0.17;
  const squeeze = rank === '10' ? { 'letter-spacing': -size * 0.08, textLength: w * 0.28, lengthAdjust: 'spacingAndGlyphs' } : {};
  return (
    el('text', { x: cx, y: y + size * 0.98, 'font-family': 'Lilita One', 'font-size': size, fill: color, 'text-anchor': 'middle', ...squeeze }, esc(rank)) +
    suit(s, cx, y + size * 1.45, w * 0.2)
  );
}

// A card face in the box (x, y, w, h).
export function cardFace(doc, rank, s, x, y, w, h) {
  const r = w * 0.08;
  const paper = doc.linear([
    [0, white],
    [1, '#f1ede4'],
  ]);
  const parts = [rect(x, y, w, h, r, { fill: paper, stroke: '#8c8478', 'stroke-width': 1.5 })];
  // One index only: a mirrored one would sit under the next card of a fan and crowd the pips.
  parts.push(index(doc, rank, s, x, y, w, h));
  const mx = x + w * 0.38;
  const mw = w * 0.5;
  const my = y + h * 0.2;
  const mh = h * 0.6;
  if (PIPS[rank]) {
    const size = w * (Number(rank) >= 9 ? 0.19 : 0.22);
    for (const [px, py, flip] of PIPS[rank]) {
      const cx = mx + px * mw * 0.62 + mw * 0.19;
      const cy = my + py * mh;
      parts.push(suit(s, cx, cy, size, flip ? { transform: `rotate(180 ${cx} ${cy}) translate(${(cx - size / 2).toFixed(2)},${(cy - size / 2).toFixed(2)}) scale(${size.toFixed(3)})` } : {}));
    }
  } else if (rank === 'A') {
    parts.push(suit(s, mx + mw * 0.5, y + h * 0.52, w * 0.5));
  } else {
    const c = hues[COURT[rank].hue];
    const fx = x + w * 0.34;
    const fy = y + h * 0.14;
    const fw = w * 0.56;
    const fh = h * 0.72;
    const fill = doc.linear([
      [0, c.light],
      [1, c.mid],
    ]);
    parts.push(rect(fx, fy, fw, fh, w * 0.05, { fill, stroke: brass.dark, 'stroke-width': 2 }));
    parts.push(rect(fx + 3, fy + 3, fw - 6, fh - 6, w * 0.04, { fill: 'none', stroke: white, 'stroke-opacity': 0.7, 'stroke-width': 1.2 }));
    // A crown over the big letter, its size set by the court.
    const crownW = fw * (rank === 'K' ? 0.7 : rank === 'Q' ? 0.6 : 0.5);
    const cx = fx + fw / 2;
    const cy = fy + fh * 0.2;
    parts.push(
      path(
        `M${cx - crownW / 2},${cy + crownW * 0.28}L${cx - crownW / 2},${cy - crownW * 0.1}L${cx - crownW / 4},${cy + crownW * 0.08}L${cx},${cy - crownW * 0.22}L${cx + crownW / 4},${cy + crownW * 0.08}L${cx + crownW / 2},${cy - crownW * 0.1}L${cx + crownW / 2},${cy + crownW * 0.28}Z`,
        { fill: brass.light, stroke: brass.deep, 'stroke-width': 1.2, 'stroke-linejoin': 'round' },
      ),
    );
    parts.push(el('text', { x: cx, y: fy + fh * 0.7, 'font-family': 'Lilita One', 'font-size': fh * 0.46, fill: white, stroke: c.line, 'stroke-width': 2.2, 'paint-order': 'stroke', 'text-anchor': 'middle' }, rank));
    parts.push(suit(s, cx, fy + fh * 0.86, fw * 0.26));
  }
  return parts.join('');
}

// The back: a brass-edged night-purple lattice with a medallion.
export function cardBack(doc, x, y, w, h) {
  const r = w * 0.08;
  const inset = w * 0.07;
  const fill = doc.radial([
    [0, night.light],
    [1, night.dark],
  ]);
  const lattice = [];
  const step = w * 0.14;
  for (let k = -h; k < w + h; k += step) lattice.push(`M${x + k},${y}l${h},${h}M${x + k + h},${y}l${-h},${h}`);
  const clip = doc.clip(rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, r * 0.6));
  return [
    rect(x, y, w, h, r, { fill: cream, stroke: '#8c8478', 'stroke-width': 1.5 }),
    rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, r * 0.6, { fill, stroke: brass.mid, 'stroke-width': 2 }),
    path(lattice.join(''), { stroke: brass.light, 'stroke-opacity': 0.35, 'stroke-width': 1.4, 'clip-path': clip, fill: 'none' }),
    circle(x + w / 2, y + h / 2, w * 0.24, { fill: night.mid, stroke: brass.light, 'stroke-width': 2.5 }),
    path(
      `M${x + w / 2},${y + h / 2 - w * 0.16}L${x + w / 2 + w * 0.045},${y + h / 2 - w * 0.045}L${x + w / 2 + w * 0.16},${y + h / 2}L${x + w / 2 + w * 0.045},${y + h / 2 + w * 0.045}L${x + w / 2},${y + h / 2 + w * 0.16}L${x + w / 2 - w * 0.045},${y + h / 2 + w * 0.045}L${x + w / 2 - w * 0.16},${y + h / 2}L${x + w / 2 - w * 0.045},${y + h / 2 - w * 0.045}Z`,
      { fill: brass.light, stroke: brass.deep, 'stroke-width': 1 },
    ),
  ].join('');
}

export { faces, ink };
