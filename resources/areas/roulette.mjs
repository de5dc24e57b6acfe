// Roulette: the city grounds, the betting table drawn from its spots, the wheel, its bowl,
// the ball and marker, and the bar of controls.
import { picture, panel, plate, button, glow, title, text, rect, circle, ellipse, path, group } from '../lib/kit.mjs';
import { brass, felt, hues, cities, white } from '../lib/palette.mjs';
import { skyline, emblem } from '../lib/scenery.mjs';
import { wheelFace, REDS } from '../lib/wheel.mjs';
import { polar } from '../lib/svg.mjs';

const RO = 'ui/Roulette';
// The betting spots, from the table's top-left corner.
const COLUMN_CENTRES = [100, 166, 233, 297, 362, 429, 494, 560, 625, 690, 756, 823];
const COLUMN_BORDERS = [66, 134, 199, 264, 330, 395, 460, 527, 592, 657, 723, 789, 856];
const ROW_BORDERS = [84, 163, 244, 325];
const ROW_CENTRES = [124, 204, 285];
const TABLE = { w: 922, h: 490 };
const DOZEN_ROW = [325, 410];
const EVEN_ROW = [410, 486];
const WHEEL = { size: 390, rest: 135 };
const BOWL = { size: 520, track: 230, deflector: 217 };

function cityBack(doc, w, h, city) {
  const c = hues[city.hue];
  doc.add(rect(0, 0, w, h, 0, { fill: doc.linear([[0, city.sky[0]], [1, city.sky[1]]]) }));
  doc.add(glow(doc, { cx: w / 2, cy: 120, r: 420, color: city.glow, opacity: 0.35 }));
  doc.add(skyline(doc, w, h * 0.62, h * 0.24, c.line, city.n * 11));
  doc.add(group(emblem(doc, city.emblem, 40, h * 0.3, 190), { opacity: 0.8 }), group(emblem(doc, city.emblem, w - 230, h * 0.3, 190), { opacity: 0.8 }));
  const floor = doc.radial([[0, felt.mid], [1, felt.deep]], { cx: 0.5, cy: 0, r: 1 });
  doc.add(rect(0, h * 0.62, w, h * 0.38, 0, { fill: floor }));
  doc.add(rect(0, h * 0.62 - 3, w, 6, 0, { fill: brass.mid }));
}

const printed = (doc, words, x, y, size = 26, fill = white) => text(doc, words, x, y, { size, fill, stroke: felt.deep, outline: 0.1, shadow: false });

function bettable(doc) {
  const { w, h } = TABLE;
  const line = { fill: 'none', stroke: white, 'stroke-width': 3, 'stroke-opacity': 0.9 };
  doc.add(rect(0, 0, w, h, 26, { fill: doc.radial([[0, felt.light], [1, felt.dark]], { cx: 0.45, cy: 0.45, r: 0.8 }) }));
  doc.add(rect(2, 2, w - 4, h - 4, 24, { fill: 'none', stroke: brass.mid, 'stroke-width': 4 }));
  const [x0, x1] = [COLUMN_BORDERS[0], COLUMN_BORDERS[COLUMN_BORDERS.length - 1]];
  const [y0, y1] = [ROW_BORDERS[0], ROW_BORDERS[ROW_BORDERS.length - 1]];
  // Numbers: 3, 6 ... 36 on the top row, 1, 4 ... 34 on the bottom.
  COLUMN_CENTRES.forEach((cx, col) => {
    ROW_CENTRES.forEach((cy, row) => {
      const n = 3 * col + (3 - row);
      const red = REDS.has(n);
      doc.add(ellipse(cx, cy, 24, 30, { fill: red ? '#c8102e' : '#15151c', stroke: white, 'stroke-opacity': 0.5, 'stroke-width': 1.5 }));
      doc.add(printed(doc, String(n), cx, cy, 28));
    });
  });
  // The zero, its point facing left.
  doc.add(path(`M${x0},${y0}H30L4,${ROW_CENTRES[1]}L30,${y1}H${x0}Z`, { fill: felt.light, ...line }));
  doc.add(printed(doc, '0', 32, 204, 34));
  // The grid of numbers and the column bets.
  const grid = [];
  for (const x of COLUMN_BORDERS) grid.push(`M${x},${y0}V${y1}`);
  for (const y of ROW_BORDERS) grid.push(`M${x0},${y}H${w - 10}`);
  grid.push(`M${w - 10},${y0}V${y1}`);
  grid.push(`M${x0},${DOZEN_ROW[1]}H${x1}M${x0},${EVEN_ROW[1]}H${x1}M${x0},${y1}V${EVEN_ROW[1]}M${x1},${y1}V${EVEN_ROW[1]}`);
  grid.push(`M${x0},6V${y0}M${x1},6V${y0}M${x0},6H${x1}M460,6V${y0}`);
  for (const x of [330, 592]) grid.push(`M${x},${y1}V${DOZEN_ROW[1]}`);
  for (const x of [264, 460, 657]) grid.push(`M${x},${DOZEN_ROW[1]}V${EVEN_ROW[1]}`);
  doc.add(path(grid.join(''), line));
  // A stack lies in the middle of its spot, so the words of the outside bets stand beside that
  // middle (or, on the narrow column bets, above it), where a chip never covers them. A chip is
  // 44 across, so a column bet keeps the 16 between its top line and the chip for its words,
  // and they fill that band to stay readable.
  ROW_BORDERS.slice(0, -1).forEach((y) => doc.add(text(doc, '2 TO 1', 884, y + 9, { size: 17, fill: white, stroke: felt.deep, outline: 0.1, shadow: false, maxWidth: 52 })));
  ['1st 12', '2nd 12', '3rd 12'].forEach((words, k) => doc.add(printed(doc, words, [199, 460, 723][k] - 74, 369, 28)));
  doc.add(printed(doc, '1 TO 18', 263 - 90, 44, 28), printed(doc, '19 TO 36', 658 - 96, 44, 28));
  doc.add(printed(doc, 'ODD', 165 - 62, 447, 24), printed(doc, 'EVEN', 757 - 66, 447, 24));
  for (const [x, fill] of [[362, '#c8102e'], [560, '#15151c']]) doc.add(path(`M${x - 40},447L${x},427L${x + 40},447L${x},467Z`, { fill, stroke: white, 'stroke-width': 2 }));
}

function bowl(doc, size) {
  const c = size / 2;
  const wood = doc.radial([[0.6, '#8a4a1a'], [0.9, '#5a2a0a'], [1, '#2a1004']]);
  doc.add(circle(c, c, c - 2, { fill: '#000', opacity: 0.45, filter: doc.blur(4) }));
  doc.add(circle(c, c, c - 4, { fill: wood }));
  doc.add(circle(c, c, c - 8, { fill: 'none', stroke: brass.light, 'stroke-width': 4 }));
  // The track the ball rolls in, then the slope down to the wheel.
  doc.add(circle(c, c, BOWL.track + 8, { fill: doc.radial([[0.85, '#3a1a06'], [1, '#6a3410']]) }));
  doc.add(circle(c, c, BOWL.track - 8, { fill: doc.radial([[0.7, '#24140a'], [1, '#4a2810']]) }));
  doc.add(circle(c, c, BOWL.track, { fill: 'none', stroke: '#c8a878', 'stroke-opacity': 0.35, 'stroke-width': 1.5 }));
  for (const a of [45, 135, 225, 315]) {
    const [x, y] = polar(c, c, BOWL.deflector - 6, a);
    doc.add(path(`M${x - 7},${y}L${x},${y - 10}L${x + 7},${y}L${x},${y + 10}Z`, { fill: brass.light, stroke: brass.deep, 'stroke-width': 1.5, transform: `rotate(${a} ${x} ${y})` }));
  }
}

export function jobs() {
  const B = `${RO}/buttons`;
  const list = cities.map((city) => picture(`ui/Cities/city${city.n}/back`, 1366, 768, (d, w, h) => cityBack(d, w, h, city)));
  list.push(
    picture(`${RO}/roulette_logo`, 500, 80, (d, w, h) => d.add(glow(d, { cx: w / 2, cy: h / 2, r: w * 0.45, color: brass.light, opacity: 0.3 }), title(d, 'ROULETTE', w / 2, h / 2, { size: 64 }))),
    picture(`${RO}/roulette_bettable`, TABLE.w, TABLE.h, (d) => bettable(d)),
    // The ball rests at radius 135: the pockets run from 117 to 152, the numbers outside them.
    picture(`${RO}/roulette_spin`, WHEEL.size, WHEEL.size, (d, w) => d.add(wheelFace(d, w / 2, w / 2, w / 2 - 2, { pocketRing: [0.6, 0.79], numberRing: [0.79, 0.92] }))),
    picture(`${RO}/roulette_spin_back`, BOWL.size, BOWL.size, (d, w) => bowl(d, w)),
    picture(`${RO}/roulette_ball`, 18, 18, (d, w) => d.add(circle(w / 2, w / 2, w / 2 - 1, { fill: d.radial([[0, white], [0.7, '#e8e8f0'], [1, '#9a9aa8']], { cx: 0.35, cy: 0.3 }) }))),
    // The marker's foot is at a quarter of its height from the bottom.
    picture(`${RO}/dolly`, 44, 64, (d, w, h) => {
      const foot = h * 0.75;
      d.add(ellipse(w / 2, foot, 18, 7, { fill: '#000', opacity: 0.35 }));
      d.add(path(`M${w / 2 - 16},${foot}Q${w / 2},${foot + 10} ${w / 2 + 16},${foot}L${w / 2 + 7},18H${w / 2 - 7}Z`, { fill: d.linear([[0, white], [1, '#b8b8c8']], { x2: 1, y2: 0 }), stroke: '#5a5a6a', 'stroke-width': 2 }));
      d.add(circle(w / 2, 14, 11, { fill: d.radial([[0, white], [1, '#b8b8c8']], { cx: 0.35, cy: 0.3 }), stroke: '#5a5a6a', 'stroke-width': 2 }));
    }),
    picture(`${RO}/ok_button`, 200, 70, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green' }))),
    picture(`${RO}/close_button`, 200, 70, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'red', label: 'CLOSE', size: 32 }))),
    picture(`${RO}/reset_button`, 200, 70, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'blue', label: 'RESET', size: 32 }))),
    picture(`${B}/bar_back`, 200, 125, (d, w, h) => d.add(panel(d, { x: 2, y: 2, w: w - 4, h: h - 4, r: 22, rimWidth: 7, lattice: false }))),
    picture(`${B}/spin_button`, 150, 50, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', label: 'SPIN', size: 28 }))),
    picture(`${B}/rebet_button`, 150, 50, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'blue', label: 'REBET', size: 28 }))),
    picture(`${B}/small_button`, 80, 50, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'purple' }))),
    picture(`${B}/text_field`, 120, 50, (d, w, h) => d.add(plate(d, { x: 2, y: 2, w: w - 4, h: h - 4 }))),
    picture(`${B}/line`, 4, 44, (d, w, h) => d.add(rect(1, 0, 2, h, 1, { fill: d.linear([[0, brass.mid, 0], [0.5, brass.light], [1, brass.mid, 0]]) }))),
    picture(`${B}/bet_label`, 70, 30, (d, w, h) => d.add(text(d, 'BET', w / 2, h / 2, { size: 24, fill: brass.light }))),
    picture(`${B}/win_label`, 70, 30, (d, w, h) => d.add(text(d, 'WIN', w / 2, h / 2, { size: 24, fill: brass.light }))),
  );
  return list;
}


