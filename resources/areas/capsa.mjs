// Big Two: the table and its buttons, the seat, the lobby and its rooms, the chat phrases
// and emoticons, the create-room and rule-points dialogs, the invite list, the tutorial and
// a few stand-alone pictures. Layout figures are measured from the picture's lower-left
// corner, as the game places them; `top(y, h)` turns them into SVG's downward y.
import {
  picture, panel, plate, button, ribbon, coin, glow, title, text, closeButton, padlock, rect, circle, ellipse, path, group,
} from '../lib/kit.mjs';
import { brass, night, felt, hues, white, cream } from '../lib/palette.mjs';
import { hall } from '../lib/scenery.mjs';
import { avatar, chevron } from '../lib/props.mjs';
import { cardBack } from '../lib/cards.mjs';
import { icon } from '../lib/icons.mjs';
import { PAGES, PAGE, tutorialPage } from '../lib/bigtwo.mjs';

const CA = 'ui/Capsa';
const CE = `${CA}/chatemoji`;
const CR = `${CA}/create_room`;
const RU = `${CA}/rules`;
const IN = `${CA}/invite`;
const TU = `${CA}/tuto`;
const top = (y, h) => h - y;

// The seat: a plate of 110 whose avatar disc is 0.75 of its width; the rings are larger so
// that they show around it.
const SEAT = 110;
const RING = 130;
// The pass mark: its picture, the stamp inside it and the scale the game draws it at.
const PASS = { w: 246, stamp: 108, scale: 0.8 };
// The score button's picture and the part of its width, from the left, that the button fills.
const RANK = { w: 160, h: 64, drawn: 96 };
// Chat cells: four by three in the upper three quarters of the panel.
const CHAT_CELL = { w: 88, h: 64 };
const CHAT_PANEL = { w: 380, h: 300 };
const EMOJI = 64;
const EMOJI_SHOW = 96;
// The create-room dialog: an 850 x 362 area at (49, 140), rows 85 high.
const CREATE = { w: 950, h: 640, area: { x: 49, y: 140, w: 850, h: 362 } };
// The invite list's tab panels: the tabs stand 125 either side of the middle.
const MASK = { w: 760, h: 440, tabY: 36, tabDx: 125 };

const PHRASES = [
  ['Hello!'], ['Good', 'luck!'], ['Nice', 'move!'], ['Hurry', 'up!'], ['Well', 'played!'], ['Oops!'],
  ['Thank', 'you!'], ['Sorry!'], ['Your', 'turn!'], ['I pass.'], ['Wow!'], ['Good', 'game!'],
  ['Ha ha!'], ['Not', 'again!'], ['Too', 'easy!'], ['Lucky', 'you!'], ['One', 'more?'], ['Watch', 'this!'],
  ['So', 'close!'], ['Great', 'hand!'], ['No way!'], ['Bye!'], ['See you!'], ['Yes!'],
];
const PHRASE_HUES = ['blue', 'green', 'orange', 'purple', 'teal', 'pink'];
export const EMOTICONS = [
  'grinning-face', 'face-with-tears-of-joy', 'smiling-face-with-heart-eyes', 'winking-face', 'thinking-face', 'crying-face',
  'loudly-crying-face', 'angry-face', 'face-screaming-in-fear', 'sleeping-face', 'face-with-tongue', 'partying-face',
  'clapping-hands', 'thumbs-up', 'thumbs-down', 'fire', 'money-mouth-face', 'nerd-face',
  'shushing-face', 'face-blowing-a-kiss', 'smiling-face-with-horns', 'exploding-head', 'grimacing-face', 'smirking-face',
];

// The table: the night hall with a wide felt oval, its brass rail and a faint centre mark
// where the played cards land.
function table(doc, w, h) {
  doc.add(hall(doc, w, h, { seed: 11 }));
  const [cx, cy, rx, ry] = [w / 2, h * 0.54, w * 0.46, h * 0.4];
  doc.add(ellipse(cx, cy + 14, rx + 8, ry + 8, { fill: '#000', opacity: 0.55, filter: doc.blur(14) }));
  doc.add(ellipse(cx, cy, rx + 22, ry + 22, { fill: doc.linear([[0, '#7a3a12'], [0.5, '#4a2208'], [1, '#2a1004']]) }));
  doc.add(ellipse(cx, cy, rx + 22, ry + 22, { fill: 'none', stroke: brass.light, 'stroke-width': 3, opacity: 0.7 }));
  doc.add(ellipse(cx, cy, rx, ry, { fill: doc.radial([[0, felt.light], [0.6, felt.mid], [1, felt.dark]], { cx: 0.5, cy: 0.45, r: 0.6 }) }));
  doc.add(ellipse(cx, cy, rx, ry, { fill: 'none', stroke: brass.mid, 'stroke-width': 5 }));
  doc.add(ellipse(cx, cy, rx - 40, ry - 34, { fill: 'none', stroke: brass.light, 'stroke-opacity': 0.3, 'stroke-width': 2, 'stroke-dasharray': '14 10' }));
  doc.add(ellipse(cx, cy, 190, 110, { fill: white, opacity: 0.04, stroke: white, 'stroke-opacity': 0.12, 'stroke-width': 2 }));
  // Narrower than the lobby's room table that stands over it, so that none of it peeks out there.
  doc.add(group(text(doc, 'BIG TWO', cx, cy, { size: 52, fill: brass.light, stroke: felt.deep, outline: 0.06, shadow: false, maxWidth: 220 }), { opacity: 0.18 }));
}

function ring(doc, w, h, hue) {
  const c = hues[hue];
  const r = w / 2 - 4;
  doc.add(circle(w / 2, h / 2, r, { fill: 'none', stroke: c.line, 'stroke-width': 10 }));
  doc.add(circle(w / 2, h / 2, r, { fill: 'none', stroke: doc.linear([[0, c.light], [1, c.mid]]), 'stroke-width': 7 }));
}

function seatPlate(doc, w, h) {
  doc.add(circle(w / 2, h / 2 + 2, w / 2 - 2, { fill: '#000', opacity: 0.45, filter: doc.blur(2) }));
  doc.add(circle(w / 2, h / 2, w / 2 - 2, { fill: brass.deep }));
  doc.add(circle(w / 2, h / 2, w / 2 - 4, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
  doc.add(circle(w / 2, h / 2, w * 0.4, { fill: night.deep }));
  doc.add(group(avatar(doc, w / 2, h / 2, w * 0.375, 'purple'), { opacity: 0.55 }));
}

// A phrase in a speech bubble that fills a chat cell.
function phrase(doc, w, h, lines, hue) {
  const c = hues[hue];
  const tail = 10;
  const shape = `M10,3H${w - 10}Q${w - 3},3 ${w - 3},10V${h - tail - 8}Q${w - 3},${h - tail - 2} ${w - 10},${h - tail - 2}H30L18,${h - 2}L20,${h - tail - 2}H10Q3,${h - tail - 2} 3,${h - tail - 8}V10Q3,3 10,3Z`;
  doc.add(path(shape, { fill: c.line, filter: doc.shadow({ dy: 1.5, blur: 1.2 }) }));
  doc.add(path(shape, { fill: doc.linear([[0, white], [1, '#eef0fa']]), stroke: c.mid, 'stroke-width': 3, 'stroke-linejoin': 'round' }));
  const body = h - tail - 2;
  const size = lines.length > 1 ? 19 : 21;
  lines.forEach((line, k) => {
    const y = body / 2 + 1 + (k - (lines.length - 1) / 2) * (size + 1);
    doc.add(text(doc, line, w / 2, y, { size, fill: c.mid, stroke: c.line, outline: 0.08, shadow: false, maxWidth: w - 12 }));
  });
}

function emoticon(doc, w, h, name, bubble) {
  if (bubble) {
    doc.add(circle(w / 2, h / 2 + 2, w / 2 - 3, { fill: '#000', opacity: 0.35, filter: doc.blur(2) }));
    doc.add(circle(w / 2, h / 2, w / 2 - 3, { fill: white, stroke: brass.light, 'stroke-width': 3 }));
    doc.add(icon(name, w * 0.16, h * 0.16, w * 0.68));
  } else {
    doc.add(group(icon(name, 4, 4, w - 8), { filter: doc.shadow({ dy: 1.5, blur: 1.2 }) }));
  }
}

function roundIcon(doc, w, h, hue, inner) {
  const c = hues[hue];
  const r = Math.min(w, h) / 2 - 3;
  doc.add(circle(w / 2, h / 2 + 2, r, { fill: '#000', opacity: 0.4, filter: doc.blur(2) }));
  doc.add(circle(w / 2, h / 2, r, { fill: brass.deep }));
  doc.add(circle(w / 2, h / 2, r - 2, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
  doc.add(circle(w / 2, h / 2, r - 6, { fill: doc.radial([[0, c.light], [0.7, c.mid], [1, c.dark]], { cx: 0.45, cy: 0.3, r: 0.75 }) }));
  doc.add(ellipse(w / 2, h / 2 - r * 0.42, r * 0.6, r * 0.28, { fill: white, opacity: 0.3 }));
  doc.add(inner);
}

function arrowButton(doc, w, h, direction, hue = 'blue') {
  const flip = direction === 'left' ? `translate(${w},0) scale(-1,1)` : undefined;
  roundIcon(doc, w, h, hue, '');
  doc.add(group(chevron(doc, w / 2 - 1, h / 2, w * 0.2, white), { transform: flip }));
}

function switchParts(doc, w, h, part) {
  const r = h / 2;
  if (part === 'back') {
    doc.add(rect(0, 0, w, h, r, { fill: brass.deep }));
    doc.add(rect(2, 2, w - 4, h - 4, r - 2, { fill: doc.linear([[0, '#1d0f33'], [1, night.dark]]) }));
    const clip = doc.clip(rect(4, 4, w - 8, h - 8, r - 4));
    doc.add(group([rect(0, 0, w / 2, h, 0, { fill: hues.green.mid }), rect(0, 0, w / 2, h * 0.45, 0, { fill: white, opacity: 0.2 })], { 'clip-path': clip }));
    doc.add(text(doc, 'ON', w * 0.25, h / 2, { size: h * 0.42, stroke: hues.green.line }));
    doc.add(text(doc, 'OFF', w * 0.75, h / 2, { size: h * 0.42, fill: '#b9a6d6', stroke: night.deep }));
  } else {
    const k = Math.min(w, h) / 2 - 1;
    doc.add(circle(w / 2, h / 2 + 1, k, { fill: '#000', opacity: 0.4, filter: doc.blur(1.5) }));
    doc.add(circle(w / 2, h / 2, k, { fill: brass.deep }));
    doc.add(circle(w / 2, h / 2, k - 2, { fill: doc.radial([[0, brass.hi], [0.6, brass.light], [1, brass.dark]], { cx: 0.4, cy: 0.3, r: 0.8 }) }));
  }
}

function labelButton(out, w, h, words, hue, size) {
  return picture(out, w, h, (d) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue, label: words, size: size ?? Math.min(40, h * 0.46) })));
}

function dialogTitle(out, w, h, words, hue = 'red') {
  return picture(out, w, h, (d) => {
    d.add(ribbon(d, { cx: w / 2, cy: h / 2 + 2, w: w - 2 * h * 0.75, h: h * 0.8, hue }));
    d.add(title(d, words, w / 2, h / 2, { size: h * 0.52, maxWidth: w - 2 * h * 0.8 }));
  });
}

// The invite list's panel, its two tab names over the tab places, the chosen one lit.
function inviteMask(doc, w, h, lit) {
  doc.add(panel(doc, { x: 0, y: 6, w, h: h - 6, r: 24, rimWidth: 9, shadow: false }));
  ['LOBBY', 'FRIENDS'].forEach((words, k) => {
    const cx = w / 2 + (k ? MASK.tabDx : -MASK.tabDx);
    const on = k === lit;
    doc.add(rect(cx - 112, MASK.tabY - 26, 224, 52, 20, { fill: on ? hues.purple.mid : night.deep, stroke: on ? brass.light : brass.dark, 'stroke-width': 3 }));
    doc.add(text(doc, words, cx, MASK.tabY, { size: 28, fill: on ? white : '#9a88b8', stroke: on ? hues.purple.line : night.deep }));
  });
  doc.add(rect(20, 80, w - 40, h - 100, 16, { fill: '#07040d', 'fill-opacity': 0.55 }));
}

function stepTitle(out, words, lit) {
  return picture(out, 150, 30, (d, w, h) => d.add(text(d, words, w / 2, h / 2, { size: 22, fill: lit ? brass.light : '#a89a8a', stroke: lit ? brass.deep : '#4a3f36', outline: 0.14, maxWidth: w - 6 })));
}

export function jobs() {
  const list = [
    picture(`${CA}/capsalobby_bg`, 1366, 768, table),
    // Pass stands on Play's top edge, under the lowest card of the right player's hand: the two
    // together stay low enough to leave that card clear.
    labelButton(`${CA}/btnPass`, 110, 50, 'PASS', 'red'),
    labelButton(`${CA}/btnPlay`, 170, 76, 'PLAY', 'green'),
    // The score button is centred just left of the right player's hand and below its middle; on a
    // tablet that hand reaches down past the button's centre a little to its right. The button is
    // drawn in the left part of its picture, so that it shows beside the hand, never over it.
    picture(`${CA}/btnRank`, RANK.w, RANK.h, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: RANK.drawn - 4, h: h - 4, hue: 'purple', label: 'SCORE', size: 28 }))),
    labelButton(`${CA}/btnClear`, 140, 46, 'CLEAR', 'orange'),
    labelButton(`${CA}/btnHint`, 130, 60, 'HINT', 'blue'),
    labelButton(`${CA}/btnOk`, 200, 76, 'OK', 'green'),
    // A hint button for one kind of hand; the game writes the kind on it at half its height. The
    // buttons stack up from the clear button at 1.1 of their height: the lowest keeps clear of the
    // clear button, and four of them stay below the left player's hand.
    picture(`${CA}/cardpair_placeholder`, 180, 40, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'teal', r: 16 }))),
    picture(`${CA}/invite`, 110, 110, (d, w, h) => {
      d.add(circle(w / 2, h / 2, w / 2 - 4, { fill: night.deep, 'fill-opacity': 0.6, stroke: brass.light, 'stroke-width': 3, 'stroke-dasharray': '10 6' }));
      d.add(circle(w / 2, h / 2 - 10, 22, { fill: hues.green.mid, stroke: hues.green.line, 'stroke-width': 3 }));
      d.add(path(`M${w / 2 - 11},${h / 2 - 10}H${w / 2 + 11}M${w / 2},${h / 2 - 21}V${h / 2 + 1}`, { stroke: white, 'stroke-width': 6, 'stroke-linecap': 'round' }));
      d.add(text(d, 'INVITE', w / 2, h / 2 + 28, { size: 20, fill: brass.light }));
    }),
    labelButton(`${CA}/icon_start`, 220, 90, 'START', 'green', 44),
    picture(`${CA}/private_clock`, 90, 90, (d, w, h) => roundIcon(d, w, h, 'orange', icon('alarm-clock', w / 2 - 26, h / 2 - 27, 52))),
    picture(`${CA}/private_time_up`, 520, 240, (d, w, h) => {
      d.add(panel(d, { x: 4, y: 4, w: w - 8, h: h - 8, r: 30, rimWidth: 10 }));
      d.add(group(icon('hourglass-done', 36, h / 2 - 55, 110), { filter: d.shadow({ dy: 3, blur: 3 }) }));
      d.add(title(d, "TIME'S UP!", w / 2 + 60, h / 2 - 22, { size: 58, maxWidth: w - 190 }));
      d.add(text(d, 'Tap to play on', w / 2 + 60, h / 2 + 44, { size: 30, maxWidth: w - 190 }));
    }),
    // The start countdown's face: the game writes the seconds left across its middle at half its
    // height and sweeps the face round once a second.
    picture(`${CA}/info_clock`, 170, 170, (d, w, h) => {
      const [cx, cy, r] = [w / 2, h / 2, w / 2 - 4];
      d.add(circle(cx, cy + 2, r, { fill: '#000', opacity: 0.4, filter: d.blur(3) }));
      d.add(circle(cx, cy, r, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(circle(cx, cy, r - 9, { fill: d.radial([[0, night.mid], [1, night.deep]]), stroke: brass.deep, 'stroke-width': 2 }));
      const ticks = [];
      for (let k = 0; k < 12; k++) {
        const a = (k * Math.PI) / 6;
        const [x0, y0, x1, y1] = [cx + Math.sin(a) * (r - 14), cy - Math.cos(a) * (r - 14), cx + Math.sin(a) * (r - 22), cy - Math.cos(a) * (r - 22)];
        ticks.push(`M${x0.toFixed(1)},${y0.toFixed(1)}L${x1.toFixed(1)},${y1.toFixed(1)}`);
      }
      d.add(path(ticks.join(''), { stroke: brass.light, 'stroke-width': 4, 'stroke-linecap': 'round', opacity: 0.8 }));
    }),
    dialogTitle(`${CA}/result_title`, 560, 96, 'RESULTS', 'red'),
    picture(`${CA}/gold_line`, 1100, 12, (d, w, h) => d.add(rect(0, 3, w, 6, 3, { fill: d.linear([[0, brass.mid, 0], [0.15, brass.light], [0.5, brass.hi], [0.85, brass.light], [1, brass.mid, 0]], { x2: 1, y2: 0 }) }))),
    picture(`${CA}/gold_separator`, 900, 6, (d, w, h) => d.add(rect(0, 2, w, 2, 1, { fill: d.linear([[0, brass.mid, 0], [0.5, brass.light], [1, brass.mid, 0]], { x2: 1, y2: 0 }) }))),
    picture(`${CA}/coin_stack`, 70, 60, (d, w, h) => {
      for (let k = 0; k < 4; k++) d.add(ellipse(w / 2 - 4, h - 12 - k * 8, 24, 8, { fill: brass.dark, stroke: brass.deep, 'stroke-width': 1.5 }), ellipse(w / 2 - 4, h - 15 - k * 8, 24, 8, { fill: brass.light, stroke: brass.deep, 'stroke-width': 1.5 }));
      d.add(coin(d, { cx: w - 18, cy: h - 18, r: 15 }));
    }),
    picture(`${CA}/coin_result`, 56, 56, (d, w, h) => d.add(coin(d, { cx: w / 2, cy: h / 2, r: w / 2 - 2 }))),
  ];

  // The seat.
  list.push(
    picture(`${CA}/placeholder`, SEAT, SEAT, seatPlate),
    picture(`${CA}/blue_ring`, RING, RING, (d, w, h) => ring(d, w, h, 'blue')),
    picture(`${CA}/yellow_ring`, RING, RING, (d, w, h) => ring(d, w, h, 'gold')),
    picture(`${CA}/red_ring`, RING, RING, (d, w, h) => ring(d, w, h, 'red')),
    picture(`${CA}/turnactive`, 150, 150, (d, w, h) => d.add(glow(d, { cx: w / 2, cy: h / 2, r: w / 2, color: brass.hi, opacity: 0.85 }))),
    picture(`${CA}/info_pin`, 60, 80, (d, w, h) => {
      const shape = `M${w / 2},${h - 4}L8,${h * 0.45}H${w * 0.3}V6H${w * 0.7}V${h * 0.45}H${w - 8}Z`;
      d.add(path(shape, { fill: hues.gold.line, stroke: hues.gold.line, 'stroke-width': 6, 'stroke-linejoin': 'round', filter: d.shadow({ dy: 2, blur: 2 }) }));
      d.add(path(shape, { fill: d.linear([[0, hues.gold.light], [1, hues.gold.dark]]) }));
    }),
    // Wide enough for a guest's name at the plate's font size, which the seat shrinks to fit.
    picture(`${CA}/nameholder`, 170, 30, (d, w, h) => d.add(plate(d, { x: 1, y: 1, w: w - 2, h: h - 2, r: 12, line: brass.light }))),
    picture(`${CA}/level_placeholder`, 100, 26, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, 10, { fill: cream, stroke: brass.mid, 'stroke-width': 2 }))),
    picture(`${CA}/coin_placeholder`, 100, 26, (d, w, h) => d.add(plate(d, { x: 1, y: 1, w: w - 2, h: h - 2, r: 10 }))),
    picture(`${CA}/gold_icon`, 26, 26, (d, w, h) => d.add(coin(d, { cx: w / 2, cy: h / 2, r: w / 2 - 1, star: false }))),
    // The game centres the pass mark on the seat's right edge at 0.8, where the level and coin
    // plates begin: the stamp is drawn in the picture's left part, so that it lands on the avatar
    // and leaves the plates readable.
    picture(`${CA}/info_pass`, PASS.w, 54, (d, w, h) => {
      const cx = w / 2 - SEAT / 2 / PASS.scale;
      const turn = `rotate(-6 ${cx} ${h / 2})`;
      d.add(rect(cx - PASS.stamp / 2 + 2, 4, PASS.stamp - 4, h - 8, 12, { fill: hues.red.mid, 'fill-opacity': 0.9, stroke: white, 'stroke-width': 3, transform: turn, filter: d.shadow({ dy: 2, blur: 2 }) }));
      d.add(group(text(d, 'PASS', cx, h / 2, { size: 32, stroke: hues.red.line, maxWidth: PASS.stamp - 16 }), { transform: turn }));
    }),
  );

  // The lobby and its rooms.
  list.push(
    // The room table of the lobby: its seats stand at its radius at their own size, round the play
    // button at 0.65 h and the city logo at 0.35 h, so it is wide enough to keep them clear.
    picture(`${CA}/capsalobby_circle`, 340, 340, (d, w, h) => {
      const r = w / 2 - 6;
      d.add(circle(w / 2, h / 2 + 4, r, { fill: '#000', opacity: 0.5, filter: d.blur(5) }));
      d.add(circle(w / 2, h / 2, r, { fill: d.linear([[0, '#7a3a12'], [1, '#2a1004']]) }));
      d.add(circle(w / 2, h / 2, r - 12, { fill: d.radial([[0, felt.light], [0.7, felt.mid], [1, felt.dark]]) }));
      d.add(circle(w / 2, h / 2, r - 12, { fill: 'none', stroke: brass.mid, 'stroke-width': 3 }));
      d.add(circle(w / 2, h / 2, r, { fill: 'none', stroke: brass.light, 'stroke-width': 2, opacity: 0.7 }));
      // The stake: a coin at (0.3 w, 0.21 h) on a plate for its number.
      d.add(plate(d, { x: w * 0.3, y: top(h * 0.21, h) - 14, w: w * 0.42, h: 28, r: 14, fill: felt.deep }));
    }),
    picture(`${CA}/capsalobby_play`, 150, 84, (d, w, h) => {
      d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', r: 20 }));
      d.add(text(d, 'PLAY', w / 2, h * 0.64, { size: 32, stroke: hues.green.line }));
    }),
    labelButton(`${CA}/capsalobby_roomcreate`, 320, 90, 'CREATE ROOM', 'orange', 40),
    picture(`${CA}/coin`, 40, 40, (d, w, h) => d.add(coin(d, { cx: w / 2, cy: h / 2, r: w / 2 - 1 }))),
    picture(`${CA}/close_button`, 70, 70, (d, w, h) => d.add(closeButton(d, { cx: w / 2, cy: h / 2, r: 31 }))),
    picture(`${CA}/logo`, 500, 80, (d, w, h) => d.add(glow(d, { cx: w / 2, cy: h / 2, r: w * 0.45, color: brass.light, opacity: 0.3 }), title(d, 'BIG TWO', w / 2, h / 2, { size: 66 }))),
    picture(`${CA}/invited_bg`, 640, 360, (d, w, h) => {
      d.add(panel(d, { x: 4, y: 4, w: w - 8, h: h - 8, r: 32, rimWidth: 11 }));
      d.add(group(icon('incoming-envelope', w / 2 - 50, 30, 100), { filter: d.shadow({ dy: 3, blur: 3 }) }));
      d.add(title(d, "You're invited!", w / 2, 160, { size: 48, maxWidth: w - 80 }));
    }),
    labelButton(`${CA}/invite_accept`, 220, 76, 'ACCEPT', 'green'),
    labelButton(`${CA}/invite_reject`, 220, 76, 'DECLINE', 'red'),
  );
  for (const n of [2, 3, 4]) {
    list.push(picture(`${CA}/${n}`, 76, 36, (d, w, h) => {
      d.add(rect(2, 2, w - 4, h - 4, 14, { fill: night.deep, stroke: brass.light, 'stroke-width': 2 }));
      d.add(icon('bust-in-silhouette', 6, 5, 26));
      d.add(text(d, `${n}`, w - 22, h / 2, { size: 26, fill: brass.light }));
    }));
  }

  // Chat phrases and emoticons, and the panel they are picked from.
  list.push(
    picture(`${CE}/chat_chat_icon`, 80, 80, (d, w, h) => roundIcon(d, w, h, 'blue', icon('speech-balloon', w / 2 - 24, h / 2 - 24, 48))),
    picture(`${CE}/chat_emoji_icon`, 80, 80, (d, w, h) => roundIcon(d, w, h, 'orange', icon('grinning-face', w / 2 - 24, h / 2 - 24, 48))),
    picture(`${CE}/chat_panel_bg`, CHAT_PANEL.w, CHAT_PANEL.h, (d, w, h) => {
      d.add(panel(d, { x: 2, y: 2, w: w - 4, h: h - 4, r: 22, rimWidth: 7, lattice: false }));
      d.add(rect(12, h * 0.75 - 2, w - 24, 2, 1, { fill: brass.light, opacity: 0.4 }));
    }),
    picture(`${CE}/chat_panel_left`, 44, 44, (d, w, h) => arrowButton(d, w, h, 'left')),
    picture(`${CE}/chat_panel_right`, 44, 44, (d, w, h) => arrowButton(d, w, h, 'right')),
    picture(`${CE}/chat_panel_recent`, 24, 24, (d, w, h) => {
      d.add(circle(w / 2, h / 2, w / 2 - 1, { fill: night.deep, stroke: brass.light, 'stroke-width': 2 }));
      d.add(path(`M${w / 2},${h / 2 - 6}V${h / 2}H${w / 2 + 5}`, { fill: 'none', stroke: brass.light, 'stroke-width': 2.2, 'stroke-linecap': 'round' }));
    }),
    picture(`${CE}/chat_panel_normal`, 24, 24, (d, w, h) => d.add(circle(w / 2, h / 2, 7, { fill: night.deep, stroke: brass.dark, 'stroke-width': 2 }))),
    picture(`${CE}/chat_panel_active`, 24, 24, (d, w, h) => d.add(circle(w / 2, h / 2, 8, { fill: brass.light, stroke: brass.deep, 'stroke-width': 2 }))),
  );
  PHRASES.forEach((lines, k) => {
    const n = String(k + 1).padStart(2, '0');
    list.push(picture(`${CE}/chat/chat_${n}`, CHAT_CELL.w, CHAT_CELL.h, (d, w, h) => phrase(d, w, h, lines, PHRASE_HUES[k % PHRASE_HUES.length])));
  });
  EMOTICONS.forEach((name, k) => {
    const n = String(k + 1).padStart(2, '0');
    list.push(
      picture(`${CE}/emoji/emoji_${n}`, EMOJI, EMOJI, (d, w, h) => emoticon(d, w, h, name, false)),
      picture(`${CE}/emoji/emoji_${n}_show`, EMOJI_SHOW, EMOJI_SHOW, (d, w, h) => emoticon(d, w, h, name, true)),
    );
  });

  // The create-room dialog.
  list.push(
    picture(`${CR}/background`, CREATE.w, CREATE.h, (d, w, h) => {
      const { area } = CREATE;
      d.add(panel(d, { x: 6, y: 6, w: w - 12, h: h - 12, r: 36, rimWidth: 12 }));
      d.add(title(d, 'CREATE ROOM', w * 0.45, 70, { size: 56, maxWidth: 560 }));
      const y0 = top(area.y + area.h, h);
      d.add(rect(area.x - 6, y0 - 6, area.w + 12, area.h + 12, 16, { fill: '#07040d', 'fill-opacity': 0.55, stroke: brass.dark, 'stroke-width': 2 }));
      // Faint lines between the rows of 85.
      for (let y = area.y + 85; y < area.y + area.h; y += 85) d.add(rect(area.x + 10, top(y, h), area.w - 20, 1.5, 0, { fill: brass.light, opacity: 0.2 }));
      d.add(rect(area.x + area.w + 5, y0, 20, area.h, 10, { fill: '#07040d', 'fill-opacity': 0.5 }));
    }),
    picture(`${CR}/help`, 64, 64, (d, w, h) => roundIcon(d, w, h, 'blue', text(d, '?', w / 2, h / 2 + 1, { size: 34, stroke: hues.blue.line }))),
    labelButton(`${CR}/create`, 260, 80, 'CREATE', 'green'),
    picture(`${CR}/locked`, 40, 48, (d, w, h) => d.add(padlock(d, { cx: w / 2, cy: h / 2, w: 32, h: 42 }))),
    picture(`${CR}/card_value`, 240, 56, (d, w, h) => {
      d.add(plate(d, { x: 2, y: 2, w: w - 4, h: h - 4, r: (h - 4) / 2, line: brass.light }));
      d.add(coin(d, { cx: 28, cy: h / 2, r: 19 }));
    }),
    picture(`${CR}/left`, 56, 56, (d, w, h) => arrowButton(d, w, h, 'left', 'purple')),
    picture(`${CR}/right`, 56, 56, (d, w, h) => arrowButton(d, w, h, 'right', 'purple')),
    labelButton(`${CR}/rules`, 200, 64, 'RULES', 'blue', 32),
    picture(`${CR}/switch_back`, 104, 52, (d, w, h) => switchParts(d, w, h, 'back')),
    picture(`${CR}/switch_knob`, 52, 52, (d, w, h) => switchParts(d, w, h, 'knob')),
    picture(`${CR}/slider_base`, 20, 60, (d, w, h) => d.add(rect(3, 1, w - 6, h - 2, (w - 6) / 2, { fill: '#07040d', 'fill-opacity': 0.8, stroke: brass.dark, 'stroke-width': 2 }))),
    picture(`${CR}/slider_button`, 16, 60, (d, w, h) => d.add(rect(2, 1, w - 4, h - 2, (w - 4) / 2, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]], { x2: 1, y2: 0 }), stroke: brass.deep, 'stroke-width': 1.5 }))),
  );

  // The rule-points dialog: it covers the screen; its board stands right of the middle.
  list.push(
    picture(`${RU}/capsa_rule_bk`, 1366, 768, (d, w, h) => {
      d.add(hall(d, w, h, { seed: 17 }));
      d.add(rect(0, 0, w, h, 0, { fill: '#000', opacity: 0.35 }));
      d.add(panel(d, { x: 0.62 * w - 430, y: 110, w: 860, h: 640, r: 40, rimWidth: 13 }));
      // A fan of backs and the hostess's spade on the left.
      for (let k = 0; k < 5; k++) {
        d.add(group(cardBack(d, -55, -77, 110, 154), { transform: `translate(${215},${430}) rotate(${-30 + k * 15}) translate(0,-60)`, filter: d.shadow({ dy: 4, blur: 4 }) }));
      }
      d.add(title(d, 'BIG TWO', 215, 600, { size: 64 }));
    }),
    dialogTitle(`${RU}/capsa_rule_title`, 480, 80, 'RULE POINTS', 'red'),
    labelButton(`${RU}/capsa_rule_btn_confirm`, 250, 78, 'CONFIRM', 'green'),
    picture(`${RU}/capsa_rule_scrollboard`, 720, 400, (d, w, h) => {
      d.add(rect(2, 2, w - 4, h - 4, 24, { fill: '#07040d', 'fill-opacity': 0.7, stroke: brass.mid, 'stroke-width': 3 }));
      d.add(rect(16, 70, w - 32, 2, 1, { fill: brass.light, opacity: 0.5 }));
    }),
    picture(`${RU}/capsa_rule_name`, 200, 44, (d, w, h) => d.add(text(d, 'RULE', w / 2, h / 2, { size: 32, fill: brass.light }))),
    picture(`${RU}/capsa_rule_point`, 200, 44, (d, w, h) => d.add(text(d, 'POINTS', w / 2, h / 2, { size: 32, fill: brass.light }))),
    picture(`${RU}/capsa_rule_point_plate`, 64, 36, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, 10, { fill: cream, stroke: brass.mid, 'stroke-width': 2 }))),
    picture(`${RU}/capsa_rule_slidebar`, 250, 19, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, (h - 2) / 2, { fill: night.deep, stroke: brass.dark, 'stroke-width': 2 }))),
    picture(`${RU}/capsa_rule_slideprogbar`, 250, 19, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, (h - 2) / 2, { fill: d.linear([[0, brass.hi], [0.5, brass.light], [1, brass.mid]]), stroke: brass.dark, 'stroke-width': 1.5 }))),
    picture(`${RU}/capsa_rule_slideball`, 36, 36, (d, w, h) => switchParts(d, w, h, 'knob')),
  );

  // The invite list.
  list.push(
    picture(`${IN}/capsa_invite_pop_bk`, 900, 620, (d, w, h) => d.add(panel(d, { x: 6, y: 6, w: w - 12, h: h - 12, r: 36, rimWidth: 12 }))),
    dialogTitle(`${IN}/capsa_invite_pop_title`, 480, 80, 'INVITE PLAYERS', 'purple'),
    picture(`${IN}/capsa_invite_pop_btn_close`, 70, 70, (d, w, h) => d.add(closeButton(d, { cx: w / 2, cy: h / 2, r: 31 }))),
    picture(`${IN}/capsa_invite_pop_user_img`, 100, 100, (d, w, h) => {
      d.add(circle(w / 2, h / 2 + 2, w / 2 - 2, { fill: '#000', opacity: 0.4, filter: d.blur(2) }));
      d.add(circle(w / 2, h / 2, w / 2 - 2, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(avatar(d, w / 2, h / 2, w / 2 - 7));
    }),
    picture(`${IN}/capsa_invite_pop_user_img_disable`, 100, 100, (d, w, h) => {
      d.add(circle(w / 2, h / 2, w / 2 - 2, { fill: hues.grey.dark }));
      d.add(avatar(d, w / 2, h / 2, w / 2 - 7, 'grey'));
    }),
    picture(`${IN}/capsa_invite_pop_user_name`, 150, 30, (d, w, h) => d.add(plate(d, { x: 1, y: 1, w: w - 2, h: h - 2, r: 12, line: brass.light }))),
    picture(`${IN}/capsa_invite_pop_user_lvl_lab`, 56, 24, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, 10, { fill: cream, stroke: brass.mid, 'stroke-width': 2 }))),
    picture(`${IN}/capsa_invite_tab`, 240, 64, (d, w, h) => {
      d.add(rect(4, 4, w - 8, h - 8, 22, { fill: white, 'fill-opacity': 0.08, stroke: brass.light, 'stroke-width': 3 }));
      d.add(rect(10, 8, w - 20, (h - 16) * 0.4, 14, { fill: white, opacity: 0.18 }));
    }),
    picture(`${IN}/capsa_mask_lobby`, MASK.w, MASK.h, (d, w, h) => inviteMask(d, w, h, 0)),
    picture(`${IN}/capsa_mask_friends`, MASK.w, MASK.h, (d, w, h) => inviteMask(d, w, h, 1)),
  );

  // The tutorial: fifteen pages, the step bar, its titles and the arrows.
  PAGES.forEach((page, k) => list.push(picture(`${TU}/capsa_tuto_page${k + 1}`, PAGE.w, PAGE.h, (d) => tutorialPage(d, page))));
  list.push(
    picture(`${TU}/capsa_tuto_bar`, 340, 20, (d, w, h) => {
      d.add(rect(10, h / 2 - 3, w - 20, 6, 3, { fill: '#8a7a66', opacity: 0.6 }));
      for (const x of [w / 2 - 155, w / 2, w / 2 + 155]) d.add(circle(x, h / 2, 8, { fill: '#d8ccb8', stroke: '#8a7a66', 'stroke-width': 2 }));
    }),
    picture(`${TU}/capsa_tuto_highlight`, 30, 30, (d, w, h) => {
      d.add(glow(d, { cx: w / 2, cy: h / 2, r: w / 2, color: brass.light, opacity: 0.7 }));
      d.add(circle(w / 2, h / 2, 9, { fill: d.linear([[0, brass.hi], [1, brass.mid]]), stroke: brass.deep, 'stroke-width': 2 }));
    }),
    picture(`${TU}/capsa_tuto_highlight_line`, 128, 8, (d, w, h) => d.add(rect(0, 1, w, h - 2, (h - 2) / 2, { fill: d.linear([[0, brass.light], [1, brass.mid]]) }))),
    picture(`${TU}/capsa_tuto_back`, 60, 60, (d, w, h) => arrowButton(d, w, h, 'left', 'orange')),
    picture(`${TU}/capsa_tuto_next`, 60, 60, (d, w, h) => arrowButton(d, w, h, 'right', 'orange')),
    stepTitle(`${TU}/capsa_tuto_Play_Rules_highlight`, 'PLAY RULES', true),
    stepTitle(`${TU}/capsa_tuto_Hand_Rank`, 'HAND RANK', false),
    stepTitle(`${TU}/capsa_tuto_Hand_Rank_highlight`, 'HAND RANK', true),
    stepTitle(`${TU}/capsa_tuto_Special_Rules`, 'SPECIAL RULES', false),
    stepTitle(`${TU}/capsa_tuto_Special_Rules_highlight`, 'SPECIAL RULES', true),
  );

  // The back button while a room waits, two stretchable buttons and the round avatar frames.
  list.push(
    picture('ui/MainMenu/backbutton_waiting', 76, 76, (d, w, h) => {
      roundIcon(d, w, h, 'grey', path(`M${w * 0.6},${h * 0.3}L${w * 0.38},${h * 0.5}L${w * 0.6},${h * 0.7}`, { fill: 'none', stroke: white, 'stroke-width': 9, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }));
      d.add(icon('hourglass-not-done', w - 30, h - 30, 26));
    }),
    picture('ui/Dummy/btn_blue', 380, 72, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'blue' }))),
    picture('ui/Dummy/btn_lightblue', 120, 60, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'teal' }))),
    picture('img_avatar_large', 160, 160, (d, w, h) => avatarFrame(d, w, h)),
    picture('img_avatar_small', 80, 80, (d, w, h) => avatarFrame(d, w, h)),
  );
  return list;
}

// A round brass frame with a transparent middle, for a player's photo.
function avatarFrame(doc, w, h) {
  const r = w / 2 - 2;
  const t = Math.max(4, w * 0.07);
  doc.add(path(`M${w / 2 - r},${h / 2}a${r},${r} 0 1,0 ${2 * r},0a${r},${r} 0 1,0 ${-2 * r},0ZM${w / 2 - r + t},${h / 2}a${r - t},${r - t} 0 1,1 ${2 * (r - t)},0a${r - t},${r - t} 0 1,1 ${-2 * (r - t)},0Z`, {
    fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]),
    'fill-rule': 'evenodd',
    stroke: brass.deep,
    'stroke-width': 1.5,
    filter: doc.shadow({ dy: 2, blur: 2 }),
  }));
}
