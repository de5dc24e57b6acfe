// The slot machine: its common controls and panels, each theme's ground, frame, reel strip,
// symbols and payline buttons, and the free-spin animation.
import {
  picture, menuCard, panel, plate, button, ribbon, gem, coin, glow, rays, sparkle, title, text, closeButton, padlock,
  rect, circle, ellipse, path, group, starPath, el,
} from '../lib/kit.mjs';
import { brass, night, hues, themes, paylines, rgb, lighten, white, ink } from '../lib/palette.mjs';
import { icon } from '../lib/icons.mjs';
import { skyline } from '../lib/scenery.mjs';
import { seeded } from '../lib/audio.mjs';

// The foot of a theme button is left to the lock and its bubble.
const LOCK_ROOM = 68;
const SL = 'ui/Slots';
const ITEM = { w: 148, h: 159 };
const REELS = { w: 740, h: 477 };
const FREE_SPIN_FRAMES = 96;
const FREE_SPIN_SIZE = 340;

// A symbol's letters in heavy outlined type of the theme's hue.
function letter(doc, words, hue) {
  const c = hues[hue];
  return title(doc, words, ITEM.w / 2, ITEM.h / 2, { size: words.length > 1 ? 92 : 112, colors: [white, c.light, c.mid, c.dark], stroke: c.line, maxWidth: ITEM.w - 8 });
}

const LETTER_HUES = { A: 'red', K: 'blue', Q: 'purple', J: 'green', 10: 'orange' };

function symbol(doc, name, theme) {
  const cx = ITEM.w / 2;
  const cy = ITEM.h / 2;
  const back = glow(doc, { cx, cy, r: 70, color: white, opacity: 0.35 });
  switch (name) {
    case 'Diamond':
      return back + gem(doc, { cx, cy, r: 56, hue: 'blue' });
    case '7':
      return back + title(doc, '7', cx, cy + 4, { size: 150, colors: ['#ffd0d0', '#ff4a4a', '#d0101a', '#7a0008'], stroke: '#3a0004' });
    case 'Star':
      return back + path(starPath(cx, cy + 4, 62, 27), { fill: doc.linear([[0, brass.hi], [0.5, brass.light], [1, brass.mid]]), stroke: brass.deep, 'stroke-width': 5, 'stroke-linejoin': 'round', filter: doc.shadow({ dy: 3, blur: 3 }) });
    case 'Lemon':
      return back + group(icon('lemon', cx - 58, cy - 58, 116), { filter: doc.shadow({ dy: 3, blur: 3 }) });
    case 'Apple':
      return back + group(icon('red-apple', cx - 58, cy - 58, 116), { filter: doc.shadow({ dy: 3, blur: 3 }) });
    case 'Bonus':
    case 'Wild': {
      const hue = name === 'Wild' ? 'purple' : 'orange';
      return (
        rays(doc, { cx, cy, r: 74, n: 12, color: brass.light, opacity: 0.6 }) +
        group(icon(theme.icon, cx - 50, 8, 100), { filter: doc.shadow({ dy: 3, blur: 3 }) }) +
        ribbon(doc, { cx, cy: ITEM.h - 34, w: 118, h: 40, hue }) +
        title(doc, name.toUpperCase(), cx, ITEM.h - 36, { size: 34, maxWidth: 112 })
      );
    }
    default:
      return back + letter(doc, name, LETTER_HUES[name]);
  }
}

function themeBackground(doc, w, h, theme) {
  const c = hues[theme.hue];
  doc.add(rect(0, 0, w, h, 0, { fill: doc.linear([[0, theme.sky[0]], [1, theme.sky[1]]]) }));
  doc.add(rays(doc, { cx: w / 2, cy: h * 0.45, r: w * 0.8, n: 28, color: white, opacity: 0.08 }));
  const rand = seeded(theme.n * 13);
  for (let k = 0; k < 30; k++) doc.add(glow(doc, { cx: rand() * w, cy: rand() * h * 0.7, r: 8 + rand() * 24, color: white, opacity: 0.2 }));
  doc.add(skyline(doc, w, h * 0.82, h * 0.16, c.line, theme.n * 5));
  doc.add(rect(0, h * 0.82, w, h * 0.18, 0, { fill: theme.ground }));
  doc.add(rect(0, h * 0.82, w, h * 0.18, 0, { fill: doc.linear([[0, '#000', 0.1], [1, '#000', 0.55]]) }));
  // The emblems stand outside the line buttons on a wide screen and wholly outside a 4:3 screen's
  // width, so that neither hides one nor cuts it at the edge.
  const size = 150;
  for (const x of [89, w - 89]) doc.add(group(icon(theme.icon, x - size / 2, h * 0.5, size), { opacity: 0.9, filter: doc.shadow({ dy: 6, blur: 6 }) }));
}

function themeFrame(doc, w, h, theme) {
  const c = hues[theme.hue];
  const x = (w - REELS.w) / 2;
  const y = (h - REELS.h) / 2;
  doc.add(panel(doc, { x: x - 40, y: y - 11, w: REELS.w + 80, h: REELS.h + 22, r: 22, rimWidth: 10, ground: [c.light, c.mid, c.dark, c.line], lattice: false }));
  doc.add(rect(x, y, REELS.w, REELS.h, 6, { fill: '#0a0612' }));
  for (let k = 1; k < 5; k++) doc.add(rect(x + (REELS.w / 5) * k - 2, y, 4, REELS.h, 0, { fill: brass.dark }));
}

function column(doc, w, h, theme) {
  const c = hues[theme.hue];
  doc.add(rect(0, 0, w, h, 0, { fill: doc.linear([[0, '#ffffff'], [0.5, '#f4efe6'], [1, '#ffffff']], { x2: 1, y2: 0 }) }));
  doc.add(rect(0, 0, w, h, 0, { fill: c.light, opacity: 0.18 }));
  doc.add(rect(0, 0, 8, h, 0, { fill: doc.linear([[0, '#000', 0.3], [1, '#000', 0]], { x2: 1, y2: 0 }) }));
  doc.add(rect(w - 8, 0, 8, h, 0, { fill: doc.linear([[0, '#000', 0], [1, '#000', 0.3]], { x2: 1, y2: 0 }) }));
}

const ITEMS = ['Diamond', '7', 'Star', 'Lemon', 'Apple', 'A', 'K', 'Q', 'J', '10', 'Bonus', 'Wild'];

function freeSpinFrame(doc, w, h, k) {
  const a = (k * 360) / FREE_SPIN_FRAMES;
  const cx = w / 2;
  const cy = h / 2;
  doc.add(group(rays(doc, { cx, cy, r: w / 2, n: 16, color: brass.light, opacity: 0.6 }), { transform: `rotate(${a} ${cx} ${cy})` }));
  doc.add(glow(doc, { cx, cy, r: w * 0.36, color: brass.hi, opacity: 0.7 }));
  const bob = Math.sin((k / FREE_SPIN_FRAMES) * Math.PI * 4) * 6;
  const side = w * 0.62;
  doc.add(group(icon('slot-machine', cx - side / 2, cy - side / 2 + bob, side), { filter: doc.shadow({ dy: 5, blur: 5 }) }));
  for (let s = 0; s < 3; s++) {
    const t = ((k / FREE_SPIN_FRAMES) * 3 + s / 3) % 1;
    const r = 12 * Math.sin(Math.PI * t);
    const ang = ((s * 120 + a * 2) * Math.PI) / 180;
    doc.add(sparkle(doc, { cx: cx + Math.cos(ang) * w * 0.34, cy: cy + Math.sin(ang) * h * 0.34, r: Math.max(0.5, r) }));
  }
}

const small = (out, w, h, words, size = 22, fill = brass.light) => picture(out, w, h, (d) => d.add(text(d, words, w / 2, h / 2, { size, fill, maxWidth: w - 6 })));

export function jobs() {
  const B = `${SL}/buttons`;
  const list = [
    picture(`${SL}/slots_logo`, 500, 80, (d, w, h) => d.add(glow(d, { cx: w / 2, cy: h / 2, r: w * 0.45, color: brass.light, opacity: 0.3 }), title(d, 'SLOTS', w / 2, h / 2, { size: 70 }))),
    picture(`${SL}/lock`, 60, 70, (d, w, h) => d.add(padlock(d, { cx: w / 2, cy: h / 2, w: 48, h: 62 }))),
    // The bubble carries no words: the game writes the level it needs.
    // A dark bubble: its white level text must read over the bright theme and city cards.
    picture(`${SL}/lock_pop`, 170, 50, (d, w, h) => d.add(path(`M14,4H${w - 4}Q${w - 2},4 ${w - 2},12V${h - 6}Q${w - 2},${h - 2} ${w - 8},${h - 2}H14Q8,${h - 2} 8,${h - 8}V${h / 2 + 6}L1,${h / 2}L8,${h / 2 - 6}V10Q8,4 14,4Z`, { fill: night.deep, stroke: brass.light, 'stroke-width': 2.5, filter: d.shadow({ dy: 2, blur: 2 }) }))),
    // Plain: the game writes each option's number of spins on it.
    picture(`${SL}/auto-spin-button`, 150, 54, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'blue' }))),
    picture(`${SL}/auto-spin-panel`, 170, 240, (d, w, h) => {
      d.add(panel(d, { x: 2, y: 2, w: w - 4, h: h - 4, r: 18, rimWidth: 6 }));
      for (const y of [37, 92, 147, 202]) d.add(rect(16, h - y - 22, w - 32, 44, 14, { fill: '#000', opacity: 0.25 }));
    }),
    picture(`${SL}/bonus_badge`, 110, 80, (d, w, h) => d.add(ribbon(d, { cx: w / 2, cy: h / 2, w: w - 40, h: 44, hue: 'orange', label: 'BONUS', size: 24 }))),
    picture(`${SL}/wild_badge`, 110, 80, (d, w, h) => d.add(ribbon(d, { cx: w / 2, cy: h / 2, w: w - 40, h: 44, hue: 'purple', label: 'WILD', size: 26 }))),
    picture(`${SL}/jackpot_badge`, 120, 30, (d, w, h) => d.add(rect(2, 2, w - 4, h - 4, 13, { fill: hues.red.mid, stroke: brass.light, 'stroke-width': 2 }), text(d, 'JACKPOT', w / 2, h / 2, { size: 18, stroke: hues.red.line }))),
    picture(`${SL}/win_badge`, 80, 30, (d, w, h) => d.add(rect(2, 2, w - 4, h - 4, 13, { fill: hues.green.mid, stroke: brass.light, 'stroke-width': 2 }), text(d, 'WIN', w / 2, h / 2, { size: 18, stroke: hues.green.line }))),
    picture(`${SL}/box`, 22, 22, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, 4, { fill: white }))),
    picture(`${SL}/close_button`, 70, 70, (d, w, h) => d.add(closeButton(d, { cx: w / 2, cy: h / 2, r: 31 }))),
    // The light window for the black amount is 143 x 34 at (40, 10). The panel stays low enough
    // to clear the level badge that hangs over the machine's top.
    picture(`${SL}/jackpot_panel`, 223, 50, (d, w, h) => {
      d.add(rect(1, 1, w - 2, h - 2, 14, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]), stroke: brass.deep, 'stroke-width': 2 }));
      d.add(rect(40, h - 10 - 34, 143, 34, 8, { fill: '#fff8e0', stroke: brass.deep, 'stroke-width': 1.5 }));
      d.add(path(starPath(20, h / 2, 14, 6), { fill: hues.red.mid, stroke: brass.deep, 'stroke-width': 1.5 }), path(starPath(w - 20, h / 2, 14, 6), { fill: hues.red.mid, stroke: brass.deep, 'stroke-width': 1.5 }));
    }),
    // The banner rests at three quarters of the screen's height, between the level badge above
    // and the big-win celebration below: it is no taller than that gap.
    picture(`${SL}/jackpots_big`, 560, 180, (d, w, h) => {
      d.add(panel(d, { x: 4, y: 24, w: w - 8, h: h - 28, r: 26, rimWidth: 9, ground: 'night' }));
      // The amount stands at 0.4 of the height from the bottom: the window is centred there.
      d.add(rect(44, h * 0.6 - 38, w - 88, 76, 18, { fill: '#fff8e0', stroke: brass.deep, 'stroke-width': 3 }));
      d.add(ribbon(d, { cx: w / 2, cy: 26, w: 260, h: 46, hue: 'red', label: 'JACKPOT', size: 30 }));
    }),
    picture(`${SL}/left_arrow`, 50, 100, (d, w, h) => d.add(path(`M${w - 8},8L8,${h / 2}L${w - 8},${h - 8}Z`, { fill: d.linear([[0, brass.hi], [1, brass.dark]]), stroke: brass.deep, 'stroke-width': 4, 'stroke-linejoin': 'round' }))),
    picture(`${SL}/right_arrow`, 50, 100, (d, w, h) => d.add(path(`M8,8L${w - 8},${h / 2}L8,${h - 8}Z`, { fill: d.linear([[0, brass.hi], [1, brass.dark]]), stroke: brass.deep, 'stroke-width': 4, 'stroke-linejoin': 'round' }))),
    picture(`${SL}/payouts_title`, 300, 50, (d, w, h) => d.add(title(d, 'PAYOUTS', w / 2, h / 2, { size: 40 }))),
    picture(`${SL}/paytable`, 1000, 730, (d, w, h) => d.add(panel(d, { x: 6, y: 6, w: w - 12, h: h - 12, r: 34, rimWidth: 12 }))),
    picture(`${SL}/spins_counter`, 280, 60, (d, w, h) => d.add(plate(d, { x: 2, y: 2, w: w - 4, h: h - 4, r: 28 }))),
    picture(`${SL}/win_box`, ITEM.w, ITEM.h, (d, w, h) => d.add(rect(4, 4, w - 8, h - 8, 14, { fill: 'none', stroke: white, 'stroke-width': 7 }), rect(12, 12, w - 24, h - 24, 9, { fill: 'none', stroke: white, 'stroke-opacity': 0.5, 'stroke-width': 2 }))),
    picture(`${SL}/win_line`, 32, 8, (d, w, h) => d.add(rect(0, 0, w, h, h / 2, { fill: white }))),

    picture(`${B}/panel_back`, 1024, 120, (d, w, h) => d.add(panel(d, { x: 2, y: 2, w: w - 4, h: h - 4, r: 24, rimWidth: 7, lattice: false }))),
    small(`${B}/label_bet`, 120, 30, 'BET'),
    small(`${B}/label_lines`, 120, 30, 'LINES'),
    small(`${B}/label_maxbet`, 140, 30, 'MAX BET'),
    small(`${B}/label_paytable`, 150, 30, 'PAYTABLE'),
    small(`${B}/label_totalbet`, 150, 30, 'TOTAL BET'),
    small(`${B}/label_win`, 120, 30, 'WIN'),
    picture(`${B}/left_button`, 50, 50, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'blue' }), path(`M${w * 0.6},${h * 0.28}L${w * 0.36},${h * 0.48}L${w * 0.6},${h * 0.68}`, { fill: 'none', stroke: white, 'stroke-width': 6, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }))),
    picture(`${B}/right_button`, 50, 50, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'blue' }), path(`M${w * 0.4},${h * 0.28}L${w * 0.64},${h * 0.48}L${w * 0.4},${h * 0.68}`, { fill: 'none', stroke: white, 'stroke-width': 6, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }))),
    picture(`${B}/minus_sign`, 40, 40, (d, w, h) => d.add(rect(6, h / 2 - 4, w - 12, 8, 4, { fill: white, stroke: ink, 'stroke-width': 2 }))),
    picture(`${B}/plus_sign`, 40, 40, (d, w, h) => d.add(path(`M${w / 2 - 4},6H${w / 2 + 4}V${h / 2 - 4}H${w - 6}V${h / 2 + 4}H${w / 2 + 4}V${h - 6}H${w / 2 - 4}V${h / 2 + 4}H6V${h / 2 - 4}H${w / 2 - 4}Z`, { fill: white, stroke: ink, 'stroke-width': 2 }))),
    picture(`${B}/slots_button_normal`, 150, 60, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'purple' }))),
    picture(`${B}/slots_button_selected`, 150, 60, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'purple', pressed: true }))),
    picture(`${B}/slots_text_field`, 160, 44, (d, w, h) => d.add(plate(d, { x: 2, y: 2, w: w - 4, h: h - 4 }))),
    picture(`${B}/spin_button`, 200, 100, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', label: 'SPIN', size: 52, r: 30 }))),
    picture(`${B}/spin_button_stop`, 200, 100, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'red', label: 'STOP', size: 52, r: 30 }))),
    picture(`${B}/vertical_line`, 6, 100, (d, w, h) => d.add(rect(1, 0, w - 2, h, 2, { fill: d.linear([[0, brass.mid, 0], [0.5, brass.light], [1, brass.mid, 0]]) }))),

    // The announcement's words stand at 0.8 of the height, on the ribbon; the animation fills the
    // panel below them.
    picture('ui/FreeSpin/back', 620, 500, (d, w, h) => {
      d.add(panel(d, { x: 6, y: 60, w: w - 12, h: h - 66, r: 36, rimWidth: 12 }));
      d.add(ribbon(d, { cx: w / 2, cy: h * 0.2, w: 440, h: 78, hue: 'red' }));
    }),
  ];
  for (let k = 1; k <= FREE_SPIN_FRAMES; k++) list.push(picture(`ui/FreeSpin/free_spin${String(k).padStart(4, '0')}`, FREE_SPIN_SIZE, FREE_SPIN_SIZE, (d, w, h) => freeSpinFrame(d, w, h, k - 1)));

  for (const theme of themes) {
    const T = `${SL}/theme${theme.n}`;
    list.push(
      picture(`${T}/background`, 1366, 768, (d, w, h) => themeBackground(d, w, h, theme)),
      picture(`${T}/frame`, 1020, 500, (d, w, h) => themeFrame(d, w, h, theme)),
      picture(`${T}/column`, ITEM.w, ITEM.h, (d, w, h) => column(d, w, h, theme)),
      picture(`${T}/theme_button`, 300, 420, (d, w, h) => d.add(menuCard(d, { w, h, hue: theme.hue, name: theme.name.toUpperCase(), lift: LOCK_ROOM, art: (doc, cx, cy, size) => icon(theme.icon, cx - size / 2, cy - size / 2, size) }))),
    );
    for (const item of ITEMS) list.push(picture(`${T}/items/${item}`, ITEM.w, ITEM.h, (d) => d.add(symbol(d, item, theme))));
    paylines.forEach((color, k) => {
      list.push(picture(`${T}/line_buttons/line_button_${k + 1}`, 44, 30, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, 9, { fill: rgb(lighten(color, 0.55)), stroke: rgb(color), 'stroke-width': 2.5 }), rect(5, 4, w - 10, h * 0.35, 5, { fill: white, opacity: 0.45 }))));
    });
  }
  return list;
}
