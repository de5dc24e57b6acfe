// The daily bonus wheel and the paid mega wheel: grounds with their dimming painted in,
// fourteen plain segments (the game writes the prizes), hub buttons, pointers and overlay.
import { picture, glow, rays, title, text, gem, closeButton, sparkle, rect, circle, path } from '../lib/kit.mjs';
import { brass, hues, white } from '../lib/palette.mjs';
import { sectorPath, polar } from '../lib/svg.mjs';
import { hall } from '../lib/scenery.mjs';

const WH = 'ui/Wheel';
const SEGMENTS = 14;
const SIZE = 520;
const H = 768;

// Segment 0 is centred at the top and they count counter-clockwise.
function wheel(doc, size, colors) {
  const c = size / 2;
  const step = 360 / SEGMENTS;
  doc.add(circle(c, c, c - 2, { fill: brass.deep }));
  doc.add(circle(c, c, c - 5, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
  for (let k = 0; k < SEGMENTS; k++) {
    const mid = -k * step;
    const fill = doc.radial([[0, white], [0.35, colors[k % colors.length].light], [1, colors[k % colors.length].mid]], { cx: c, cy: c, r: c, user: true });
    doc.add(path(sectorPath(c, c, 0, c - 18, mid - step / 2, mid + step / 2), { fill, stroke: brass.light, 'stroke-width': 3 }));
  }
  // Lamps on the rim between the segments.
  for (let k = 0; k < SEGMENTS; k++) {
    const [x, y] = polar(c, c, c - 10, k * step + step / 2);
    doc.add(circle(x, y, 5, { fill: brass.hi, stroke: brass.deep, 'stroke-width': 1.5 }));
  }
}

function hub(doc, w, words, price) {
  const c = w / 2;
  const r = c - 6;
  doc.add(circle(c, c + 3, r, { fill: '#000', opacity: 0.4, filter: doc.blur(3) }));
  doc.add(circle(c, c, r, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
  doc.add(circle(c, c, r - 8, { fill: doc.radial([[0, hues.red.light], [0.7, hues.red.mid], [1, hues.red.dark]], { cx: 0.45, cy: 0.35 }) }));
  doc.add(title(doc, words, c, price ? c - 14 : c, { size: 46, maxWidth: r * 1.6 }));
  if (price) {
    doc.add(gem(doc, { cx: c - 22, cy: c + 30, r: 13, hue: 'purple' }));
    doc.add(text(doc, price, c + 12, c + 30, { size: 30, stroke: hues.red.line }));
  }
}

// The pointer: its centre on the picture's top edge, pointing down into the wheel.
function finger(doc, w, h, hue) {
  const c = hues[hue];
  const shape = `M${w / 2},${h - 4}L${w - 8},${h * 0.42}A${w / 2 - 8},${w / 2 - 8} 0 1 0 8,${h * 0.42}Z`;
  doc.add(path(shape, { fill: c.line, stroke: c.line, 'stroke-width': 6, 'stroke-linejoin': 'round', filter: doc.shadow({ dy: 3, blur: 3 }) }));
  doc.add(path(shape, { fill: doc.linear([[0, c.light], [1, c.dark]]) }));
  doc.add(circle(w / 2, h * 0.3, w * 0.14, { fill: brass.light, stroke: brass.deep, 'stroke-width': 2 }));
}

// A ground with the wheel's glow and dimming around its axle.
function back(doc, w, h, axle, words, hue) {
  doc.add(hall(doc, w, h, { seed: hue === 'purple' ? 9 : 4 }));
  doc.add(rect(0, 0, w, h, 0, { fill: '#000', opacity: 0.45 }));
  doc.add(rays(doc, { cx: axle[0], cy: H - axle[1], r: 600, n: 20, color: brass.light, opacity: 0.35 }));
  doc.add(glow(doc, { cx: axle[0], cy: H - axle[1], r: 340, color: hues[hue].light, opacity: 0.6 }));
  doc.add(title(doc, words, axle[0], 50, { size: 60 }));
  for (const [x, y, r] of [[200, 200, 22], [1150, 260, 18], [260, 600, 16], [1100, 620, 20]]) doc.add(sparkle(doc, { cx: x, cy: y, r }));
}

export function jobs() {
  const daily = [hues.red, hues.gold, hues.blue, hues.green, hues.purple, hues.orange, hues.teal];
  const mega = [hues.purple, hues.gold, hues.pink, hues.blue];
  return [
    picture(`${WH}/wheelbonus_back`, 1366, 768, (d, w, h) => back(d, w, h, [693, 358], 'DAILY BONUS WHEEL', 'gold')),
    picture(`${WH}/mega_wheelbonus_back`, 1366, 768, (d, w, h) => back(d, w, h, [696, 394], 'MEGA WHEEL', 'purple')),
    picture(`${WH}/wheelbonus_wheel`, SIZE, SIZE, (d, w) => wheel(d, w, daily)),
    picture(`${WH}/mega_wheelbonus_wheel`, SIZE, SIZE, (d, w) => wheel(d, w, mega)),
    picture(`${WH}/wheelbonus_button`, 180, 180, (d, w) => hub(d, w, 'SPIN')),
    picture(`${WH}/mega_wheelbonus_button`, 190, 190, (d, w) => hub(d, w, 'SPIN', '25')),
    picture(`${WH}/wheelbonus_finger`, 80, 110, (d, w, h) => finger(d, w, h, 'red')),
    picture(`${WH}/mega_wheelbonus_finger`, 80, 110, (d, w, h) => finger(d, w, h, 'purple')),
    picture(`${WH}/wheel_overlay`, 560, 560, (d, w) => {
      const c = w / 2;
      d.add(path(`M${c - 230},${c - 60}A240,240 0 0 1 ${c + 200},${c - 130}A260,260 0 0 0 ${c - 230},${c - 60}Z`, { fill: white, opacity: 0.18 }));
      d.add(circle(c, c, c - 22, { fill: 'none', stroke: white, 'stroke-opacity': 0.12, 'stroke-width': 6 }));
    }),
    picture(`${WH}/mega_close`, 70, 70, (d, w, h) => d.add(closeButton(d, { cx: w / 2, cy: h / 2, r: 31 }))),
    picture(`${WH}/mega_arrow`, 84, 56, (d, w, h) => {
      const shape = `M6,${h * 0.3}H${w * 0.6}V6L${w - 6},${h / 2}L${w * 0.6},${h - 6}V${h * 0.7}H6Z`;
      d.add(path(shape, { fill: hues.gold.line, stroke: hues.gold.line, 'stroke-width': 6, 'stroke-linejoin': 'round' }));
      d.add(path(shape, { fill: d.linear([[0, hues.gold.light], [1, hues.gold.dark]]) }));
    }),
  ];
}


