// Props drawn by us: the treasure chest, the envelope, the hostess and the game pictures of
// the menu cards.
import { rect, circle, ellipse, path, group, el } from './svg.mjs';
import { brass, night, hues, white, cream, ink } from './palette.mjs';
import { coin, glow, rays, sparkle, chip } from './kit.mjs';
import { cardFace, cardBack } from './cards.mjs';
import { wheelFace } from './wheel.mjs';
import { icon } from './icons.mjs';
import { seeded } from './audio.mjs';

const wood = { light: '#c7793a', mid: '#94501f', dark: '#5e2f10', line: '#2e1605' };

// A treasure chest in the box (x, y, w, h). `open` runs from 0 (shut) to 1 (lid thrown back);
// `coins` fills it with a heap and a glow.
export function chest(doc, { x, y, w, h, open = 0, coins = false, seed = 1 }) {
  const bodyTop = y + h * 0.45;
  const bodyH = h * 0.5;
  const bw = w;
  const parts = [ellipse(x + w / 2, y + h * 0.96, w * 0.52, h * 0.06, { fill: '#000', opacity: 0.35, filter: doc.blur(4) })];
  const woodFill = doc.linear([
    [0, wood.light],
    [1, wood.dark],
  ]);
  const band = doc.linear([
    [0, brass.hi],
    [0.5, brass.mid],
    [1, brass.dark],
  ]);
  const lidH = h * 0.32;
  // The lid: when shut it is a rounded top; opening, it tilts back and shows its underside.
  const lidY = bodyTop - lidH;
  if (open < 0.05) {
    parts.push(path(`M${x},${bodyTop}V${lidY + lidH * 0.5}Q${x},${lidY} ${x + w * 0.2},${lidY}H${x + w * 0.8}Q${x + w},${lidY} ${x + w},${lidY + lidH * 0.5}V${bodyTop}Z`, { fill: woodFill, stroke: wood.line, 'stroke-width': 3 }));
    parts.push(rect(x - 2, bodyTop - 8, w + 4, 12, 3, { fill: band, stroke: brass.deep, 'stroke-width': 2 }));
  } else {
    const back = lidH * (1 - 0.55 * open);
    const top = bodyTop - back - h * 0.3 * open;
    parts.push(path(`M${x + 4},${bodyTop - 4}L${x - w * 0.04 * open},${top}H${x + w + w * 0.04 * open}L${x + w - 4},${bodyTop - 4}Z`, { fill: wood.dark, stroke: wood.line, 'stroke-width': 3 }));
    parts.push(path(`M${x + 14},${bodyTop - 8}L${x + 8 - w * 0.04 * open},${top + 8}H${x + w - 8 + w * 0.04 * open}L${x + w - 14},${bodyTop - 8}Z`, { fill: '#3a1a06' }));
    parts.push(rect(x - w * 0.04 * open - 2, top - 6, w * (1 + 0.08 * open) + 4, 12, 3, { fill: band, stroke: brass.deep, 'stroke-width': 2 }));
  }
  if (open > 0) {
    // The opening: a dark inside, then what it holds.
    const lift = h * 0.18 * open;
    parts.push(ellipse(x + w / 2, bodyTop + 2, w * 0.48, h * 0.08 + lift * 0.2, { fill: '#1a0a02' }));
    if (coins) {
      parts.push(rays(doc, { cx: x + w / 2, cy: bodyTop - h * 0.05, r: w * 0.7 * open, n: 14, color: brass.hi, opacity: 0.55 * open }));
      parts.push(glow(doc, { cx: x + w / 2, cy: bodyTop, r: w * 0.55 * open, color: brass.light, opacity: 0.8 }));
      const rand = seeded(seed);
      const heap = Math.round(6 + 10 * open);
      for (let k = 0; k < heap; k++) {
        const cx = x + w * (0.18 + 0.64 * rand());
        const cy = bodyTop - h * (0.03 + 0.12 * open * rand());
        parts.push(coin(doc, { cx, cy, r: w * 0.07, star: false }));
      }
    }
  }
  parts.push(rect(x, bodyTop, bw, bodyH, 8, { fill: woodFill, stroke: wood.line, 'stroke-width': 3 }));
  for (let k = 1; k < 4; k++) parts.push(rect(x + 6, bodyTop + (bodyH * k) / 4, bw - 12, 2, 1, { fill: wood.line, opacity: 0.35 }));
  parts.push(rect(x - 2, bodyTop - 2, bw + 4, 14, 4, { fill: band, stroke: brass.deep, 'stroke-width': 2 }));
  parts.push(rect(x - 2, bodyTop + bodyH - 14, bw + 4, 14, 4, { fill: band, stroke: brass.deep, 'stroke-width': 2 }));
  for (const fx of [0.16, 0.84]) parts.push(rect(x + bw * fx - 8, bodyTop - 2, 16, bodyH, 3, { fill: band, stroke: brass.deep, 'stroke-width': 2 }));
  // The lock plate.
  parts.push(rect(x + w / 2 - w * 0.08, bodyTop - 6, w * 0.16, h * 0.2, 6, { fill: band, stroke: brass.deep, 'stroke-width': 2.5 }));
  parts.push(circle(x + w / 2, bodyTop + h * 0.05, w * 0.025, { fill: brass.deep }));
  parts.push(rect(x + w / 2 - 2.5, bodyTop + h * 0.05, 5, h * 0.06, 2, { fill: brass.deep }));
  if (coins && open > 0.5) {
    for (const [sx, sy, r] of [
      [0.15, 0.2, 12],
      [0.85, 0.25, 9],
      [0.7, 0.08, 7],
    ]) {
      parts.push(sparkle(doc, { cx: x + w * sx, cy: y + h * sy, r: r * open }));
    }
  }
  return group(parts);
}

// An envelope, shut or open with a letter showing.
export function envelope(doc, { cx, cy, w, h, open = false }) {
  const x = cx - w / 2;
  const y = cy - h / 2;
  const paper = doc.linear([
    [0, '#fffdf5'],
    [1, '#e8dcc0'],
  ]);
  const parts = [rect(x, y + h * 0.34, w, h * 0.7, 8, { fill: '#000', opacity: 0.3, filter: doc.blur(3) })];
  if (open) {
    parts.push(path(`M${x},${y + h * 0.35}L${cx},${y - h * 0.15}L${x + w},${y + h * 0.35}Z`, { fill: '#d8c69a', stroke: '#9a8050', 'stroke-width': 2, 'stroke-linejoin': 'round' }));
    parts.push(rect(x + w * 0.1, y - h * 0.05, w * 0.8, h * 0.75, 4, { fill: white, stroke: '#b8b0a0', 'stroke-width': 1.5 }));
    for (let k = 0; k < 3; k++) parts.push(rect(x + w * 0.2, y + h * (0.08 + k * 0.12), w * 0.6, 4, 2, { fill: '#b0b8c8' }));
  }
  parts.push(rect(x, y + h * 0.3, w, h * 0.7, 8, { fill: paper, stroke: '#9a8050', 'stroke-width': 2 }));
  parts.push(path(`M${x + 2},${y + h * 0.98}L${cx},${y + h * 0.6}L${x + w - 2},${y + h * 0.98}`, { fill: 'none', stroke: '#c0ac7a', 'stroke-width': 2 }));
  if (!open) {
    parts.push(path(`M${x},${y + h * 0.3}L${cx},${y + h * 0.72}L${x + w},${y + h * 0.3}Z`, { fill: '#f4ead0', stroke: '#9a8050', 'stroke-width': 2, 'stroke-linejoin': 'round' }));
    parts.push(circle(cx, y + h * 0.66, h * 0.1, { fill: hues.red.mid, stroke: hues.red.line, 'stroke-width': 2 }));
    parts.push(path(`M${cx - h * 0.05},${y + h * 0.66}L${cx + h * 0.05},${y + h * 0.66}M${cx},${y + h * 0.61}V${y + h * 0.71}`, { stroke: '#ffd0d0', 'stroke-width': 2 }));
  } else {
    parts.push(path(`M${x},${y + h * 0.3}L${cx},${y + h * 0.62}L${x + w},${y + h * 0.3}`, { fill: 'none', stroke: '#c0ac7a', 'stroke-width': 2 }));
  }
  return group(parts);
}

// The hostess: a smiling dealer in a red gown, drawn in a few soft shapes, in a box of w x h.
export function hostess(doc, { x, y, w, h }) {
  const s = w / 450;
  const skin = doc.radial([
    [0, '#ffe0c8'],
    [1, '#e8a884'],
  ]);
  const hair = doc.linear([
    [0, '#5a2a14'],
    [1, '#2a0f05'],
  ]);
  const gown = doc.linear([
    [0, hues.red.light],
    [0.3, hues.red.mid],
    [1, hues.red.line],
  ]);
  const k = (v) => v * s;
  const g = (d) => d.replace(/-?\d+(\.\d+)?/g, (m) => (Number(m) * s).toFixed(1));
  const parts = [
    // Hair behind the head.
    path(g('M130,120C110,40 340,40 320,130C340,230 330,300 300,320H150C120,300 110,230 130,120Z'), { fill: hair }),
    // Gown and shoulders.
    path(g('M95,700C90,560 110,420 150,380C180,350 200,345 225,345C250,345 270,350 300,380C340,420 360,560 355,700Z'), { fill: gown }),
    path(g('M150,380C170,360 200,350 225,350C250,350 280,360 300,380L268,430C250,470 200,470 182,430Z'), { fill: skin }),
    path(g('M182,430C200,470 250,470 268,430L300,380C320,400 300,470 225,520C150,470 130,400 150,380Z'), { fill: gown }),
    // Neck and head.
    rect(k(200), k(250), k(50), k(110), k(20), { fill: skin }),
    ellipse(k(225), k(190), k(82), k(98), { fill: skin }),
    // Fringe.
    path(g('M140,160C150,90 220,70 300,110C320,130 315,150 310,170C280,120 220,110 180,140C165,150 150,165 140,160Z'), { fill: hair }),
    // Eyes, brows, cheeks and smile.
    ellipse(k(195), k(195), k(10), k(13), { fill: ink }),
    ellipse(k(255), k(195), k(10), k(13), { fill: ink }),
    circle(k(198), k(191), k(3.5), { fill: white }),
    circle(k(258), k(191), k(3.5), { fill: white }),
    path(g('M178,172Q195,162 210,170M240,170Q255,162 272,172'), { fill: 'none', stroke: '#3a1a0a', 'stroke-width': k(4), 'stroke-linecap': 'round' }),
    ellipse(k(180), k(225), k(14), k(8), { fill: '#ff8a8a', opacity: 0.45 }),
    ellipse(k(270), k(225), k(14), k(8), { fill: '#ff8a8a', opacity: 0.45 }),
    path(g('M200,240Q225,265 250,240Q225,252 200,240Z'), { fill: '#c8203a', stroke: '#8a1020', 'stroke-width': k(2) }),
    // A brass necklace and a flower in her hair.
    path(g('M188,360Q225,400 262,360'), { fill: 'none', stroke: brass.light, 'stroke-width': k(5) }),
    circle(k(225), k(392), k(9), { fill: brass.light, stroke: brass.deep, 'stroke-width': k(2) }),
    icon('spade-suit', k(290), k(95), k(46)),
  ];
  return group(parts, { transform: `translate(${x},${y})` });
}

// The pictures of the six games for the menu cards, centred on (cx, cy), about `size` across.
export function gameArt(doc, game, cx, cy, size) {
  const card = (rank, suitName, dx, dy, angle, scale = 1) => {
    const w = size * 0.42 * scale;
    const h = w * 1.4;
    return group(cardFace(doc, rank, suitName, -w / 2, -h / 2, w, h), {
      transform: `translate(${cx + dx * size},${cy + dy * size}) rotate(${angle})`,
      filter: doc.shadow({ dy: 4, blur: 4 }),
    });
  };
  const chipAt = (hue, dx, dy, r = 0.13) => chip(doc, { cx: cx + dx * size, cy: cy + dy * size, r: size * r, hue });
  switch (game) {
    case 'slots':
      return icon('slot-machine', cx - size * 0.5, cy - size * 0.5, size) + coin(doc, { cx: cx - size * 0.38, cy: cy + size * 0.38, r: size * 0.12 }) + coin(doc, { cx: cx + size * 0.4, cy: cy + size * 0.42, r: size * 0.1 });
    case 'roulette':
      return group(wheelFace(doc, cx, cy, size * 0.48, { numbers: false }), { filter: doc.shadow({ dy: 5, blur: 5 }) }) + circle(cx + size * 0.2, cy - size * 0.2, size * 0.035, { fill: white, stroke: '#999', 'stroke-width': 1 });
    case 'blackjack':
      return card('A', 'S', -0.14, 0, -12) + card('K', 'H', 0.14, 0.02, 10) + chipAt('red', -0.3, 0.34) + chipAt('green', 0.32, 0.36);
    case 'baccarat':
      return card('9', 'D', -0.14, 0, -10) + card('8', 'C', 0.14, 0.02, 10) + chipAt('blue', 0, 0.4) + chipAt('purple', -0.33, 0.3, 0.1);
    case 'casinowar':
      return card('K', 'S', -0.16, 0, -16) + card('Q', 'H', 0.16, 0, 16) + icon('collision', cx - size * 0.15, cy - size * 0.5, size * 0.3);
    case 'capsa':
      return ['S', 'H', 'C', 'D'].map((s, k) => card('2', s, -0.18 + k * 0.12, 0.02 * Math.abs(k - 1.5), -21 + k * 14, 0.92)).join('');
    default:
      throw new Error(`no game ${game}`);
  }
}

export { cardBack, night, cream };
