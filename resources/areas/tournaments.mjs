// Tournaments: the list and history screen with its rows, the mode chooser, the result
// popup, the side bar that the slot machine shows during a tournament, and a small icon of
// each slot theme for the rows. Layout figures are measured from the picture's lower-left
// corner, as the game places them; `top(y, h)` turns them into SVG's downward y.
import {
  picture, panel, plate, button, ribbon, coin, glow, rays, sparkle, title, text, rect, circle, ellipse, path, group,
  starPath,
} from '../lib/kit.mjs';
import { brass, night, hues, themes, white } from '../lib/palette.mjs';
import { emblem } from '../lib/scenery.mjs';
import { avatar, checkMark, chevron } from '../lib/props.mjs';
import { icon } from '../lib/icons.mjs';

const TO = 'ui/Tournament';
const top = (y, h) => h - y;

// The two tabs share one size; each header is a 252 x 92 hit area centred at y 450.
const TAB = { w: 945, h: 496, headerW: 252, headerH: 92, headerY: 450 };
const HEADERS = { tournament: 131, history: 383 };
// Column centres of the rows, with the list's inset of 35 added for the titles on the tab.
const LIST_INSET = 35;
const LIST_COLUMNS = [
  [86, 'TOURNAMENT'],
  [255, 'ENTRY FEE'],
  [464, 'TIME LEFT'],
  [663, 'PLAYERS'],
  [805, 'PRIZE POOL'],
];
const HISTORY_COLUMNS = [
  [86, 'TOURNAMENT'],
  [270, 'PRIZE'],
  [431, 'PLACE'],
  [590, 'DATE'],
];
// The list pages: 892 wide at (35, 14), 326 high on the list tab and 306 on the history tab.
const PAGE = { x: 35, y: 14, w: 892 };
const ROW = { w: 892, h: 103 };
// The side bar and what stands on it. Its compact part runs from the expand button's left edge to
// the bar's right edge, and the open tab sticks out beyond that: the bar ends just right of the
// place scale and the button and tab are narrow, so that on a wide screen the compact bar ends left
// of the machine's first reel. The game centres the bar on the screen's height: the picture is tall
// enough that the bar hides the machine's lowest line buttons, and its top rows stay empty, so
// that the bar's edge keeps clear of the jackpot panel above it.
const BAR = { w: 662, h: 484, clear: 6 };
const EXPAND = { w: 24, h: 100 };
const OPEN_TAB = { w: 30, h: 120 };
const SCALE = { x: 642, from: 33, to: 340, prizeFrom: 359, prizeTo: 433 };
const BAR_COLUMN = 583;
// The column's captions, plates and clock reach this far either side of its centre. The place
// marker, centred on the scale, is narrow enough that its point stays right of them at any place.
const COLUMN_HALF = 36;
const MARKER = { w: 44, h: 38, tip: 2, point: 12 };
const CARD = 140;

// A tab: its header at `headerX` joined to a body below the header row. The other tab's
// header is left transparent, so that it shows from the picture beneath.
function tab(doc, w, h, headerX, words, symbol, columns, pageH) {
  const bodyTop = TAB.headerH - 10;
  doc.add(panel(doc, { x: 0, y: bodyTop, w, h: h - bodyTop, r: 26, rimWidth: 9 }));
  const hx = headerX - TAB.headerW / 2 + 6;
  const hw = TAB.headerW - 12;
  const fill = doc.linear([[0, night.light], [1, night.mid]]);
  const rim = doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]);
  const shape = (inset) =>
    `M${hx + inset},${bodyTop + 12}V${10 + inset + 14}Q${hx + inset},${6 + inset} ${hx + inset + 18},${6 + inset}` +
    `H${hx + hw - inset - 18}Q${hx + hw - inset},${6 + inset} ${hx + hw - inset},${10 + inset + 14}V${bodyTop + 12}Z`;
  doc.add(path(shape(0), { fill: brass.deep, filter: doc.shadow({ dy: -2, blur: 3, opacity: 0.35 }) }));
  doc.add(path(shape(2), { fill: rim }));
  doc.add(path(shape(9), { fill }));
  doc.add(group(icon(symbol, hx + 18, 22, 50), { filter: doc.shadow({ dy: 2, blur: 2 }) }));
  doc.add(text(doc, words, headerX + 26, 50, { size: 32, maxWidth: hw - 90 }));
  // Column titles over the list well.
  const wellTop = top(PAGE.y + pageH, h);
  for (const [x, words] of columns) {
    doc.add(text(doc, words, x + LIST_INSET, (bodyTop + 9 + wellTop) / 2 + 2, { size: 22, fill: brass.light, maxWidth: 150 }));
  }
  doc.add(rect(PAGE.x - 4, wellTop - 4, PAGE.w + 8, pageH + 8, 14, { fill: '#07040d', 'fill-opacity': 0.75, stroke: brass.dark, 'stroke-width': 2 }));
}

function row(doc, w, h) {
  doc.add(rect(3, 4, w - 6, h - 8, 18, { fill: '#000', opacity: 0.4, filter: doc.blur(3) }));
  doc.add(rect(2, 2, w - 4, h - 8, 18, { fill: doc.linear([[0, night.light], [0.5, night.mid], [1, night.dark]]), stroke: brass.mid, 'stroke-width': 3 }));
  doc.add(rect(10, 6, w - 20, (h - 8) * 0.35, 12, { fill: doc.linear([[0, white, 0.22], [1, white, 0]]) }));
  // Faint dividers between the columns, clear of the progress bar at 339 to 589.
  for (const x of [168, 336, 594, 742]) doc.add(rect(x - 1, 16, 2, h - 36, 1, { fill: brass.light, opacity: 0.3 }));
  // The arrow at the right end says the row can be touched.
  doc.add(chevron(doc, w - 28, h / 2 - 2, 12, brass.light));
}

function themeIcon(doc, w, h, theme) {
  const c = hues[theme.hue];
  const r = Math.min(w, h) / 2 - 3;
  doc.add(circle(w / 2, h / 2 + 2, r, { fill: '#000', opacity: 0.45, filter: doc.blur(2) }));
  doc.add(circle(w / 2, h / 2, r, { fill: brass.deep }));
  doc.add(circle(w / 2, h / 2, r - 2, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
  doc.add(circle(w / 2, h / 2, r - 7, { fill: doc.linear([[0, theme.sky[0]], [1, theme.sky[1]]]), stroke: c.line, 'stroke-width': 2 }));
  doc.add(emblem(doc, theme.icon, w / 2 - r * 0.62, h / 2 - r * 0.62, r * 1.24));
  doc.add(ellipse(w / 2, h / 2 - r * 0.5, r * 0.55, r * 0.22, { fill: white, opacity: 0.25 }));
}

// A bar's back, or its fill trimmed to sit inside the back's window.
function barBack(doc, w, h) {
  doc.add(rect(1, 1, w - 2, h - 2, h / 2 - 1, { fill: night.deep, stroke: brass.mid, 'stroke-width': 2.5 }));
  doc.add(rect(4, 4, w - 8, (h - 8) / 2, (h - 8) / 4, { fill: '#000', opacity: 0.35 }));
}

function barFill(doc, w, h) {
  const c = hues.green;
  doc.add(rect(0, 0, w, h, h / 2, { fill: doc.linear([[0, c.light], [0.5, c.mid], [1, c.dark]]) }));
  doc.add(rect(4, 2, w - 8, h * 0.38, h * 0.19, { fill: white, opacity: 0.4 }));
}

// The side bar's ground: its panels on the left, the player cards in the middle, the clock,
// pool and players column and the place scale on the right, with the captions.
function informer(doc, w, h) {
  doc.add(panel(doc, { x: 0, y: BAR.clear, w, h: h - BAR.clear, r: 26, rimWidth: 9 }));
  const caption = (words, y) => text(doc, words, BAR_COLUMN, top(y, h), { size: 16, fill: brass.light, maxWidth: 2 * COLUMN_HALF });
  doc.add(caption('TIME LEFT', 438));
  doc.add(caption('PRIZE POOL', 240));
  doc.add(plate(doc, { x: BAR_COLUMN - COLUMN_HALF, y: top(204, h) - 18, w: 2 * COLUMN_HALF, h: 36, r: 12 }));
  doc.add(caption('PLAYERS', 130));
  doc.add(plate(doc, { x: BAR_COLUMN - COLUMN_HALF, y: top(94, h) - 18, w: 2 * COLUMN_HALF, h: 36, r: 12 }));
  doc.add(group(icon('bust-in-silhouette', BAR_COLUMN - 14, top(60, h) - 14, 28), { opacity: 0.8 }));
  // The place scale: a track from the last place up to the prize zone, gold at the top.
  const x = SCALE.x - 7;
  doc.add(rect(x, top(SCALE.prizeTo + 6, h), 14, SCALE.prizeTo + 6 - SCALE.from + 6, 7, { fill: night.deep, stroke: brass.dark, 'stroke-width': 2 }));
  doc.add(rect(x + 3, top(SCALE.prizeTo, h), 8, SCALE.prizeTo - SCALE.prizeFrom, 4, { fill: doc.linear([[0, brass.hi], [1, brass.mid]]) }));
  doc.add(rect(x + 3, top(SCALE.to, h), 8, SCALE.to - SCALE.from, 4, { fill: doc.linear([[0, hues.purple.light], [1, hues.purple.dark]]) }));
  for (let k = 0; k <= 6; k++) {
    const y = top(SCALE.from + ((SCALE.to - SCALE.from) * k) / 6, h);
    doc.add(rect(x - 4, y - 1, 4, 2, 1, { fill: brass.light, opacity: 0.6 }));
  }
  // Wells under the two panels and the three player cards.
  doc.add(rect(235 - 139, top(h / 2 + 224, h), 278, 448, 22, { fill: '#07040d', 'fill-opacity': 0.45 }));
}

function playerCard(doc, w, h, hue, you) {
  const c = hues[hue];
  doc.add(rect(4, 5, w - 8, h - 8, 20, { fill: '#000', opacity: 0.45, filter: doc.blur(3) }));
  doc.add(rect(3, 3, w - 6, h - 8, 20, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
  doc.add(rect(8, 8, w - 16, h - 18, 16, { fill: doc.linear([[0, c.light], [0.4, c.mid], [1, c.dark]]) }));
  // The avatar's round well, 0.45 of the width across, centred 5 above the middle.
  // The place badge at (w/2 + 24, 130) and the plate for the name and score at the foot.
  doc.add(plate(doc, { x: 12, y: top(42, h), w: w - 24, h: 36, r: 10, fill: c.line, opacity: 0.8 }));
  doc.add(path(`M${w / 2 + 6},3H${w / 2 + 42}V16Q${w / 2 + 42},26 ${w / 2 + 32},26H${w / 2 + 16}Q${w / 2 + 6},26 ${w / 2 + 6},16Z`, { fill: c.line, stroke: brass.light, 'stroke-width': 2.5 }));
  const r = (0.45 * w) / 2;
  doc.add(circle(w / 2, h / 2 - 5, r + 4, { fill: brass.light, stroke: brass.deep, 'stroke-width': 2 }));
  doc.add(circle(w / 2, h / 2 - 5, r, { fill: c.line }));
  if (you) doc.add(path(starPath(20, 20, 11, 5), { fill: brass.light, stroke: brass.deep, 'stroke-width': 1.5 }));
}

function sideTab(doc, w, h, lines, hue, symbol) {
  const c = hues[hue];
  doc.add(button(doc, { x: 2, y: 2, w: w - 4, h: h - 4, hue, r: 16 }));
  doc.add(icon(symbol, w / 2 - 18, 12, 36));
  lines.forEach((words, k) => doc.add(text(doc, words, w / 2, h - 44 + k * 22, { size: 20, stroke: c.line, maxWidth: w - 14 })));
}

export function jobs() {
  const list = [
    picture(`${TO}/table_bg`, 1020, 660, (d, w, h) => {
      d.add(panel(d, { x: 6, y: 40, w: w - 12, h: h - 46, r: 34, rimWidth: 12 }));
      d.add(ribbon(d, { cx: w / 2, cy: 74, w: 520, h: 72, hue: 'red' }));
      d.add(title(d, 'TOURNAMENTS', w / 2, 70, { size: 48, maxWidth: 460 }));
      d.add(sparkle(d, { cx: w / 2 - 300, cy: 60, r: 14 }), sparkle(d, { cx: w / 2 + 300, cy: 84, r: 11 }));
    }),
    picture(`${TO}/tournament_tab`, TAB.w, TAB.h, (d, w, h) => tab(d, w, h, HEADERS.tournament, 'TOURNAMENTS', 'trophy', LIST_COLUMNS, 326)),
    picture(`${TO}/history_tab`, TAB.w, TAB.h, (d, w, h) => tab(d, w, h, HEADERS.history, 'HISTORY', 'scroll', HISTORY_COLUMNS, 306)),
    picture(`${TO}/tournament_row`, ROW.w, ROW.h, row),
    picture(`${TO}/green-mark`, 36, 36, (d, w, h) => d.add(checkMark(d, w / 2, h / 2, w / 2 - 2))),
    picture(`${TO}/player_icon`, 40, 40, (d, w, h) => d.add(group(icon('bust-in-silhouette', 2, 2, w - 4), { filter: d.shadow({ dy: 1, blur: 1 }) }))),
    picture(`${TO}/progress_bar_back`, 250, 34, (d, w, h) => barBack(d, w, h)),
    picture(`${TO}/progress_bar_fill`, 242, 26, (d, w, h) => barFill(d, w, h)),
    picture(`${TO}/tournament_congrats_bg`, 820, 450, (d, w, h) => {
      d.add(rays(d, { cx: w / 2, cy: h / 2, r: w * 0.55, n: 20, color: brass.light, opacity: 0.25 }));
      d.add(panel(d, { x: 12, y: 22, w: w - 24, h: h - 30, r: 34, rimWidth: 12 }));
      d.add(ribbon(d, { cx: w / 2, cy: 34, w: 520, h: 70, hue: 'red' }));
      d.add(title(d, 'CONGRATULATIONS!', w / 2, 30, { size: 44, maxWidth: 470 }));
      // The prize stands on a plate at 50 below the centre.
      d.add(plate(d, { x: w / 2 - 230, y: h / 2 + 50 - 30, w: 460, h: 60, r: 30 }));
      d.add(coin(d, { cx: w / 2 - 200, cy: h / 2 + 50, r: 24 }), coin(d, { cx: w / 2 + 200, cy: h / 2 + 50, r: 24 }));
      for (const [sx, sy, r] of [[0.08, 0.2, 16], [0.93, 0.28, 13], [0.07, 0.86, 11], [0.92, 0.84, 14]]) d.add(sparkle(d, { cx: w * sx, cy: h * sy, r }));
    }),
    picture(`${TO}/claim_prize_btn`, 300, 84, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', label: 'CLAIM PRIZE', size: 38 }))),
    picture(`${TO}/select_mode_bg`, 680, 400, (d, w, h) => {
      d.add(panel(d, { x: 8, y: 24, w: w - 16, h: h - 30, r: 32, rimWidth: 11 }));
      d.add(ribbon(d, { cx: w / 2, cy: 36, w: 400, h: 64, hue: 'purple', label: 'PLAY SLOTS', size: 38 }));
      d.add(text(d, 'How do you want to play?', w / 2, 104, { size: 30, maxWidth: w - 80 }));
      for (const [dx, symbol] of [[-156, 'trophy'], [156, 'slot-machine']]) {
        d.add(glow(d, { cx: w / 2 + dx, cy: 190, r: 80, color: brass.light, opacity: 0.45 }));
        d.add(group(icon(symbol, w / 2 + dx - 52, 138, 104), { filter: d.shadow({ dy: 4, blur: 4 }) }));
      }
    }),
    picture(`${TO}/tournament_btn`, 296, 100, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'orange', label: 'TOURNAMENT', size: 40 }))),
    picture(`${TO}/single_mode_btn`, 296, 100, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', label: 'SINGLE GAME', size: 40 }))),
    picture(`${TO}/tournament_informer_bg`, BAR.w, BAR.h, informer),
    // The open tab sticks out beyond the bar's right edge.
    picture(`${TO}/tournament_informer_btn`, OPEN_TAB.w, OPEN_TAB.h, (d, w, h) => {
      const c = hues.orange;
      const shape = `M0,4H${w - 14}Q${w - 2},4 ${w - 2},18V${h - 18}Q${w - 2},${h - 4} ${w - 14},${h - 4}H0Z`;
      d.add(path(shape, { fill: c.line, filter: d.shadow({ dx: 2, dy: 2, blur: 2 }) }));
      d.add(path(shape, { fill: d.linear([[0, c.light], [0.5, c.mid], [1, c.dark]], { x2: 1, y2: 0 }), transform: `translate(0,3) scale(0.94,0.95)` }));
      d.add(group(icon('trophy', 3, 16, w - 8), { filter: d.shadow({ dy: 1, blur: 1 }) }));
      d.add(chevron(d, w / 2 - 2, h - 34, 10, white));
    }),
    picture(`${TO}/tournament_informer_expand`, EXPAND.w, EXPAND.h, (d, w, h) => {
      d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'purple', r: 10 }));
      d.add(chevron(d, w / 2 - 3, h / 2 - 2, 7, white), chevron(d, w / 2 + 3, h / 2 - 2, 7, white));
    }),
    picture(`${TO}/tournament_informer_user`, CARD, CARD, (d, w, h) => playerCard(d, w, h, 'blue', false)),
    picture(`${TO}/tournament_informer_cur_user`, CARD, CARD, (d, w, h) => playerCard(d, w, h, 'green', true)),
    picture(`${TO}/allprizes_button`, 92, 124, (d, w, h) => sideTab(d, w, h, ['ALL', 'PRIZES'], 'gold', 'money-bag')),
    picture(`${TO}/top3_button`, 92, 124, (d, w, h) => sideTab(d, w, h, ['TOP', '3'], 'blue', '1st-place-medal')),
    picture(`${TO}/top-3_panel`, 270, 440, (d, w, h) => {
      d.add(panel(d, { x: 0, y: 0, w, h, r: 22, rimWidth: 8, lattice: false }));
      ['1st-place-medal', '2nd-place-medal', '3rd-place-medal'].forEach((medal, i) => {
        const rowTop = top(415 - 135 * i, h);
        d.add(rect(14, rowTop, w - 28, 126, 16, { fill: night.deep, 'fill-opacity': 0.6, stroke: brass.dark, 'stroke-width': 1.5 }));
        const [ax, ay] = [72, top(332 - 135 * i, h)];
        d.add(circle(ax, ay, 37, { fill: brass.light, stroke: brass.deep, 'stroke-width': 2 }), circle(ax, ay, 33, { fill: night.dark }));
        d.add(group(icon(medal, 20, rowTop + 2, 34), { filter: d.shadow({ dy: 1, blur: 1 }) }));
        d.add(coin(d, { cx: 128, cy: top(303 - 135 * i, h), r: 11 }));
      });
    }),
    picture(`${TO}/prizes_panel`, 270, 440, (d, w, h) => {
      d.add(panel(d, { x: 0, y: 0, w, h, r: 22, rimWidth: 8, lattice: false }));
      d.add(text(d, 'PRIZES', w / 2, 38, { size: 30, fill: brass.light }));
      for (let j = 0; j < 14; j++) {
        const y = top(367 - 24 * j, h);
        if (y + 12 > h - 16) break;
        if (j % 2 === 0) d.add(rect(16, y - 12, w - 32, 24, 8, { fill: white, opacity: 0.07 }));
      }
    }),
    picture(`${TO}/placeholder`, 100, 100, (d, w, h) => d.add(avatar(d, w / 2, h / 2, w / 2))),
    // The place marker: a pointer on the scale with room for a number.
    picture(`${TO}/tournament_slider`, MARKER.w, MARKER.h, (d, w, h) => {
      const c = hues.red;
      const [tip, base] = [MARKER.tip, MARKER.tip + MARKER.point];
      const shape = `M${tip},${h / 2}L${base},5H${w - 8}Q${w - 3},5 ${w - 3},10V${h - 10}Q${w - 3},${h - 5} ${w - 8},${h - 5}H${base}Z`;
      d.add(path(shape, { fill: c.line, filter: d.shadow({ dy: 2, blur: 2 }) }));
      d.add(path(shape, { fill: d.linear([[0, c.light], [0.5, c.mid], [1, c.dark]]), stroke: brass.light, 'stroke-width': 2, 'stroke-linejoin': 'round' }));
    }),
    picture(`${TO}/clock_frame`, 80, 80, (d, w, h) => {
      const [cx, cy, r] = [w / 2, h / 2, 30];
      d.add(rect(cx - 6, 1, 12, 10, 3, { fill: brass.mid, stroke: brass.deep, 'stroke-width': 1.5 }));
      d.add(circle(cx, cy, r + 6, { fill: brass.deep, filter: d.shadow({ dy: 2, blur: 2 }) }));
      d.add(circle(cx, cy, r + 4, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(circle(cx, cy, r, { fill: night.deep }));
      for (let k = 0; k < 12; k++) {
        const a = (k * Math.PI) / 6;
        d.add(circle(cx + Math.sin(a) * (r + 2), cy - Math.cos(a) * (r + 2), 1.3, { fill: brass.deep }));
      }
    }),
    picture(`${TO}/clock_fill`, 60, 60, (d, w, h) => {
      d.add(circle(w / 2, h / 2, w / 2, { fill: d.radial([[0, hues.orange.light], [0.7, hues.orange.mid], [1, hues.orange.dark]], { cx: 0.4, cy: 0.35, r: 0.7 }) }));
      d.add(ellipse(w / 2, h * 0.3, w * 0.3, h * 0.13, { fill: white, opacity: 0.3 }));
    }),
  ];
  for (const theme of themes) {
    list.push(picture(`ui/Slots/theme${theme.n}/theme_icon`, 90, 90, (d, w, h) => themeIcon(d, w, h, theme)));
  }
  return list;
}
