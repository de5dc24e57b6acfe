// The card tables: the deck, the baccarat, blackjack and casino war tables with their
// buttons and banners, and the chips, history tab, magnifier and result panel that roulette
// shares with them. Layout figures are measured from the picture's lower-left corner, as
// the game places them; `top(y)` turns them into SVG's downward y.
import { picture, panel, plate, button, ribbon, chip, glow, title, text, rect, circle, ellipse, path, group, el } from '../lib/kit.mjs';
import { brass, felt, night, hues, white, ink } from '../lib/palette.mjs';
import { cardFace, cardBack, RANKS, SUITS } from '../lib/cards.mjs';

const W = 1366;
const H = 768;
const top = (y, h = H) => h - y;
const CARD = { w: 110, h: 154 };
// The rail's lower edge, from the top: at the table's sides and in its middle. The casino war
// dealer's card stands higher than the other tables' cards, just under the header: there the rail
// arches up under the header bar in the middle.
const RAIL = { side: 124, middle: 98 };
const WAR_RAIL = { side: 120, middle: 76 };
// The header bar's lower edge, from the top: the game lays it over every table.
const HEADER = 90;

// The felt: a lit middle, a dark edge, a brass rail along the dealer's side and a faint
// lattice of our monogram.
function felt_(doc, { hue = felt, rail: edge = RAIL } = {}) {
  const ground = doc.radial(
    [
      [0, hue.light],
      [0.55, hue.mid],
      [1, hue.deep],
    ],
    { cx: 0.5, cy: 0.55, r: 0.75 },
  );
  doc.add(rect(0, 0, W, H, 0, { fill: ground }));
  const lines = [];
  for (let k = -H; k < W + H; k += 48) lines.push(`M${k},0l${H},${H}M${k + H},0l${-H},${H}`);
  doc.add(path(lines.join(''), { stroke: white, 'stroke-opacity': 0.025, 'stroke-width': 2, fill: 'none' }));
  // The rail: the far edge of the table, a brass-edged band under the header that arches up to
  // the bar in the middle, where the dealer's cards lie just below it.
  const rail = doc.linear([
    [0, '#4a2208'],
    [0.5, '#7a3a12'],
    [1, '#2a1004'],
  ]);
  const [side, middle] = [edge.side, 2 * edge.middle - edge.side];
  doc.add(path(`M0,0H${W}V${side}Q${W / 2},${middle} 0,${side}Z`, { fill: rail }));
  doc.add(path(`M0,${side}Q${W / 2},${middle} ${W},${side}`, { fill: 'none', stroke: brass.mid, 'stroke-width': 6 }));
  doc.add(path(`M0,${side + 8}Q${W / 2},${middle + 8} ${W},${side + 8}`, { fill: 'none', stroke: '#000', 'stroke-opacity': 0.35, 'stroke-width': 6 }));
  const vignette = doc.radial(
    [
      [0.6, '#000', 0],
      [1, '#000', 0.5],
    ],
    { cx: 0.5, cy: 0.5, r: 0.72 },
  );
  doc.add(rect(0, 0, W, H, 0, { fill: vignette }));
}

// Gold printed words curving like a smile, on an arc of radius r whose lowest point is at
// (cx, low): the baseline passes there.
function arcText(doc, words, cx, low, r, size, fill = brass.light) {
  const id = doc.id('arc');
  const cy = low - r;
  doc.def(el('path', { id, d: `M${cx - r},${cy}A${r},${r} 0 0 0 ${cx + r},${cy}` }));
  return el(
    'text',
    { 'font-family': 'Lilita One', 'font-size': size, fill, 'text-anchor': 'middle', 'letter-spacing': 2, opacity: 0.85 },
    el('textPath', { href: `#${id}`, startOffset: '50%' }, words),
  );
}

// A printed betting box on the felt: a rounded outline, a tint and its words.
function spot(doc, x, y, w, h, { label, sub, color = brass.light, r = 16, size = 30 }) {
  const parts = [
    rect(x, y, w, h, r, { fill: white, 'fill-opacity': 0.06, stroke: color, 'stroke-width': 4 }),
    rect(x + 7, y + 7, w - 14, h - 14, Math.max(4, r - 6), { fill: 'none', stroke: color, 'stroke-opacity': 0.45, 'stroke-width': 1.5 }),
  ];
  if (label) parts.push(text(doc, label, x + w / 2, y + h * (sub ? 0.36 : 0.5), { size, fill: color, stroke: felt.deep, outline: 0.1, shadow: false, maxWidth: w - 14 }));
  if (sub) parts.push(text(doc, sub, x + w / 2, y + h * 0.72, { size: size * 0.8, fill: white, stroke: felt.deep, outline: 0.1, shadow: false, maxWidth: w - 14 }));
  return parts.join('');
}

// A faint outline where a hand of cards will lie, a margin around the card. A card that stands
// just under the header has no room for the margin above it: there the outline's top edge runs
// along the header's lower edge, behind the card's top, so that no part of it hides under the bar.
function cardPlace(x, y) {
  const margin = 8;
  const stroke = 3;
  const upper = Math.max(y - CARD.h / 2 - margin, HEADER + stroke / 2);
  const lower = y + CARD.h / 2 + margin;
  return rect(x - CARD.w / 2 - margin, upper, CARD.w + 2 * margin, lower - upper, 14, { fill: 'none', stroke: white, 'stroke-opacity': 0.22, 'stroke-width': stroke, 'stroke-dasharray': '12 8' });
}

// The dealer-rule sign stands on its foot between the dealer's cards and the points badge over the
// player's: its plate fills the upper part of the picture and leaves the lower part clear, so that
// the badge shows whole under it.
const RULE_SIGN = { w: 420, h: 48, plate: 30 };
// The insurance panel's top edge, from the top of its picture.
const INSURANCE_TOP = 16;

function ruleSign(out, words) {
  return picture(out, RULE_SIGN.w, RULE_SIGN.h, (d, w) =>
    d.add(plate(d, { x: 2, y: 1, w: w - 4, h: RULE_SIGN.plate, fill: felt.deep, opacity: 0.7 }), text(d, words, w / 2, 1 + RULE_SIGN.plate / 2, { size: 21, fill: brass.light, maxWidth: w - 30 })),
  );
}

function tableButton(out, w, h, words, hue, pressed) {
  return picture(out, w, h, (d) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue, label: words, pressed, size: Math.min(34, h * 0.44) })));
}

function winBanner(out, words, hue) {
  return picture(out, 500, 150, (d, w, h) => {
    d.add(glow(d, { cx: w / 2, cy: h / 2, r: w * 0.45, color: brass.light, opacity: 0.5 }));
    d.add(ribbon(d, { cx: w / 2, cy: h / 2 + 6, w: w * 0.74, h: 84, hue }));
    d.add(title(d, words, w / 2, h / 2 + 2, { size: 58, maxWidth: w * 0.7 }));
  });
}

const logo = (out, words) =>
  picture(out, 500, 80, (d, w, h) => {
    d.add(glow(d, { cx: w / 2, cy: h / 2, r: w * 0.45, color: brass.light, opacity: 0.3 }));
    d.add(title(d, words, w / 2, h / 2, { size: 64, maxWidth: w - 40 }));
  });

function baccaratTable(d) {
  felt_(d);
  d.add(arcText(d, 'BANKER PAYS 0.95 TO 1  ·  TIE PAYS 8 TO 1  ·  PLAYER PAYS 1 TO 1', W / 2, 456, 6000, 22));
  d.add(cardPlace(483, top(423)), cardPlace(883, top(423)));
  d.add(text(d, 'PLAYER', 483, top(423) - CARD.h / 2 - 34, { size: 30, fill: brass.light, stroke: felt.deep, outline: 0.1, shadow: false }));
  d.add(text(d, 'BANKER', 883, top(423) - CARD.h / 2 - 34, { size: 30, fill: brass.light, stroke: felt.deep, outline: 0.1, shadow: false }));
  const y = top(165 + 141);
  d.add(spot(d, 419, y, 176, 141, { label: 'PLAYER', sub: '1:1', color: '#8fd8ff' }));
  d.add(spot(d, 595, y, 176, 141, { label: 'TIE', sub: '8:1', color: '#9df06f' }));
  d.add(spot(d, 771, y, 176, 141, { label: 'BANKER', sub: '0.95:1', color: '#ff8a7a' }));
}

function blackjackTable(d) {
  felt_(d);
  // The rule sign stands in the narrow gap between the dealer's place and the player's, so the
  // payouts share one flat arc below the betting circles.
  d.add(arcText(d, 'BLACKJACK PAYS 3 TO 2  ·  INSURANCE PAYS 1 TO 1', W / 2, 676, 2400, 22));
  d.add(cardPlace(683, top(561)));
  // The player's place and the two places of a split, where the game puts the player's seat.
  const seat = 346;
  for (const dx of [-150, 0, 150]) {
    const cx = 683 + dx;
    d.add(ellipse(cx, top(seat) + 95 + 55, 95, 55, { fill: 'none', stroke: brass.light, 'stroke-opacity': dx ? 0.18 : 0.45, 'stroke-width': 3 }));
  }
  d.add(cardPlace(683, top(seat)));
}

function warTable(d) {
  felt_(d, { hue: { light: '#2a7fb0', mid: '#175d8a', dark: '#0b3a5c', deep: '#051f33' }, rail: WAR_RAIL });
  d.add(arcText(d, 'TIE PAYS 10 TO 1  ·  WAR PAYS 1 TO 1', W / 2, 338, 800, 26));
  d.add(cardPlace(683, top(600)), cardPlace(683, top(317)));
  d.add(text(d, 'DEALER', 683, top(600) + CARD.h / 2 + 30, { size: 26, fill: brass.light, stroke: '#051f33', outline: 0.1, shadow: false }));
  const s = 92;
  d.add(spot(d, 505, top(113 + s), s, s, { label: 'TIE', sub: '10:1', color: '#9df06f', r: 46, size: 26 }));
  d.add(spot(d, 637, top(86 + s), s, s, { label: 'BET', color: brass.light, r: 46, size: 28 }));
  d.add(spot(d, 767, top(113 + s), s, s, { label: 'WAR', color: '#ff8a7a', r: 46, size: 26 }));
}

// Roulette's chips: four colours, seen a little from above, with the side showing below the top
// face. The game anchors a chip at 0.56 of its height from the bottom and writes the stack's total
// there in a box of 52 x 35: the light face is centred on that point and wide enough for the box.
const CHIP_HUES = ['red', 'blue', 'green', 'purple'];
const CHIP = { size: 96, r: 41, faceR: 0.72, edge: 8 };

export function jobs() {
  const list = [];
  for (const r of RANKS) {
    for (const s of SUITS) list.push(picture(`ui/Cards/${r}${s}`, CARD.w, CARD.h, (d) => d.add(cardFace(d, r, s, 1, 1, CARD.w - 2, CARD.h - 2))));
  }
  list.push(
    picture('ui/Cards/card', CARD.w, CARD.h, (d) => d.add(cardBack(d, 1, 1, CARD.w - 2, CARD.h - 2))),
    picture('ui/Cards/card_shadow', CARD.w, CARD.h, (d) => d.add(rect(5, 7, CARD.w - 10, CARD.h - 10, 10, { fill: '#000', opacity: 0.55, filter: d.blur(3) }))),
  );

  const BA = 'ui/Baccarat';
  list.push(picture(`${BA}/background`, W, H, baccaratTable), logo(`${BA}/logo`, 'BACCARAT'));
  for (const [name, words, hue] of [['clear', 'CLEAR', 'red'], ['deal', 'DEAL', 'green'], ['rebet', 'REBET', 'blue']]) {
    list.push(tableButton(`${BA}/${name}_button`, 170, 76, words, hue, false), tableButton(`${BA}/${name}_button_pressed`, 170, 76, words, hue, true));
  }
  list.push(winBanner(`${BA}/player_win`, 'PLAYER WINS', 'blue'), winBanner(`${BA}/banker_win`, 'BANKER WINS', 'red'), winBanner(`${BA}/tie`, 'TIE', 'green'));

  const BJ = 'ui/BlackJack';
  list.push(picture(`${BJ}/background`, W, H, blackjackTable), logo(`${BJ}/logo`, 'BLACKJACK'));
  for (const [name, words, hue] of [
    ['stand', 'STAND', 'red'],
    ['hit', 'HIT', 'green'],
    ['split', 'SPLIT', 'purple'],
    ['surrender', 'SURRENDER', 'grey'],
    ['double', 'DOUBLE', 'orange'],
    ['yes', 'YES', 'green'],
    ['no', 'NO', 'red'],
    ['deal', 'DEAL', 'green'],
    ['equal_money', 'EVEN MONEY', 'gold'],
    ['rebet', 'REBET', 'blue'],
  ]) {
    list.push(tableButton(`${BJ}/${name}_button`, 170, 80, words, hue, false));
  }
  list.push(
    picture(`${BJ}/bet_field`, 190, 110, (d, w, h) => {
      d.add(ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, { fill: '#000', 'fill-opacity': 0.18, stroke: brass.light, 'stroke-width': 4 }));
      d.add(ellipse(w / 2, h / 2, w / 2 - 14, h / 2 - 14, { fill: 'none', stroke: brass.light, 'stroke-opacity': 0.4, 'stroke-width': 1.5 }));
    }),
    picture(`${BJ}/glow_selection`, 80, 70, (d, w, h) => d.add(ellipse(w / 2, h / 2, w / 2, h / 2, { fill: d.radial([[0, white, 0.9], [0.6, white, 0.35], [1, white, 0]]) }))),
    ruleSign(`${BJ}/hard17`, 'DEALER STANDS ON ALL 17s'),
    ruleSign(`${BJ}/soft17`, 'DEALER DRAWS TO SOFT 17'),
    // The game hangs the panel at a third of its height on the buttons' line, so its top would reach
    // the stake on the player's place: the panel is drawn lower in the picture, clear of the chips.
    picture(`${BJ}/insurance_panel`, 620, 150, (d, w, h) => {
      const y = INSURANCE_TOP;
      d.add(panel(d, { x: 4, y, w: w - 8, h: h - y - 4, r: 24, rimWidth: 7 }));
      d.add(text(d, 'Dealer shows an Ace. Insurance?', w / 2, y + 27, { size: 30, maxWidth: w - 50 }));
    }),
    picture(`${BJ}/points`, 36, 36, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, 12, { fill: ink, 'fill-opacity': 0.85, stroke: brass.light, 'stroke-width': 2 }))),
  );

  const CW = 'ui/CasinoWar';
  list.push(picture(`${CW}/casinowar_table`, W, H, warTable), logo(`${CW}/logo`, 'CASINO WAR'));
  for (const [name, words, hue] of [['clear', 'CLEAR', 'red'], ['deal', 'DEAL', 'green'], ['rebet', 'REBET', 'blue'], ['surrender', 'SURRENDER', 'grey'], ['war', 'GO TO WAR', 'orange']]) {
    list.push(tableButton(`${CW}/${name}_button`, 170, 76, words, hue, false));
  }

  const RO = 'ui/Roulette';
  CHIP_HUES.forEach((hue, k) => {
    list.push(picture(`${RO}/coin_blank${k}`, CHIP.size, CHIP.size, (d, w, h) => d.add(chip(d, { cx: w / 2, cy: h * 0.44, r: CHIP.r, hue, faceR: CHIP.faceR, edge: CHIP.edge }))));
  });
  list.push(
    picture(`${RO}/magnifier`, 220, 220, (d, w, h) => {
      d.add(rect(4, 6, w - 8, h - 8, 22, { fill: '#000', opacity: 0.4, filter: d.blur(4) }));
      const frame = d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]);
      d.add(path(`M4,4H${w - 4}V${h - 4}H4ZM10,10V${h - 10}H${w - 10}V10Z`, { fill: frame, 'fill-rule': 'evenodd', stroke: brass.deep, 'stroke-width': 2 }));
      d.add(rect(10, 10, 200, 200, 0, { fill: 'none', stroke: '#000', 'stroke-opacity': 0.4, 'stroke-width': 2 }));
    }),
    picture(`${RO}/history_tab`, 125, 524, (d, w, h) => {
      const g = d.linear([[0, night.mid], [1, night.dark]], { x2: 1, y2: 0 });
      d.add(rect(2, 4, w - 4, h - 8, 18, { fill: g, stroke: brass.mid, 'stroke-width': 4 }));
      // The handle: the left 35 with a grip and an arrow.
      d.add(rect(6, h / 2 - 60, 24, 120, 10, { fill: night.light, stroke: brass.light, 'stroke-width': 2 }));
      d.add(path(`M22,${h / 2 - 12}L12,${h / 2}L22,${h / 2 + 12}`, { fill: 'none', stroke: brass.hi, 'stroke-width': 4, 'stroke-linecap': 'round' }));
      d.add(rect(47, top(17 + 490, h), 65, 490, 8, { fill: '#07040d', stroke: brass.dark, 'stroke-width': 2 }));
    }),
    picture(`${RO}/result_back`, 600, 400, (d, w, h) => d.add(panel(d, { x: 6, y: 6, w: w - 12, h: h - 12, r: 30, rimWidth: 10 }))),
  );
  return list;
}
