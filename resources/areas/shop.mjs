// The shop with its four pages, the account dialog, the settings popup, the friends screen
// with its tiles and invitation popups, and the photo-share popup. Layout figures are
// measured from the picture's lower-left corner, as the game places them; `top(y, h)` turns
// them into SVG's downward y. Buttons for outside services carry plain words and our own
// generic symbols.
import {
  picture, panel, plate, button, ribbon, coin, gem, glow, rays, sparkle, title, text, rect, circle, ellipse, path, group,
  starPath, polar,
} from '../lib/kit.mjs';
import { brass, night, hues, white, ink, cream } from '../lib/palette.mjs';
import { avatar, checkMark, gameArt } from '../lib/props.mjs';
import { icon } from '../lib/icons.mjs';

const SH = 'ui/Shop';
const MM = 'ui/MainMenu';
const FR = 'ui/Friends';
const SU = 'ui/Signup';
const top = (y, h) => h - y;

// The shop: tab hit areas of 168 x 74 centred at y 570, the pack list of 900 x 380 at
// (57, 110), the buttons' row at y 55, and the VIP columns.
const SHOP = { w: 1014, h: 620 };
const SHOP_TABS = [
  [95, 'COINS'],
  [263, 'GEMS'],
  [431, 'VIP'],
  [599, 'PIGGY BANK'],
];
const TAB_SIZE = { w: 168, h: 74, y: 570 };
const PACK_LIST = { x: 57, y: 110, w: 900, h: 380 };
const STRIP = { w: 770, h: 63 };
const VIP_COLUMNS = [
  [339, 'VIP', 'gold'],
  [645, 'VVIP', 'purple'],
];
const VIP_DAY_ROWS = [241, 190, 139];
const BODY_TOP = 84;
// The friends screen: a tab strip at y 459 over a page of 925 x 459.
const FRIENDS = { w: 975, h: 620, page: { w: 925, h: 459 } };
const FRIENDS_TABS = [
  [0, 247, 'STATISTICS', 'bar-chart'],
  [247, 242, 'FRIENDS', 'people-hugging'],
  [489, 242, 'MESSAGES', 'incoming-envelope'],
];
// The settings popup: a scroll view of 850 x 462 at (49, 40) under the title.
const SETTINGS = { w: 950, h: 580, view: { x: 49, y: 40, w: 850, h: 462 } };

// A page's body, opaque from under the tabs down, with its own tab lit at `tabX`.
function shopPage(doc, w, h, tabX, words) {
  doc.add(panel(doc, { x: 4, y: BODY_TOP, w: w - 8, h: h - BODY_TOP - 4, r: 30, rimWidth: 11, shadow: false }));
  tabShape(doc, tabX, top(TAB_SIZE.y, h), TAB_SIZE.w, TAB_SIZE.h, words, true);
}

// One tab of a strip: a rounded top joined to the body's rim, lit when it is in front.
function tabShape(doc, cx, cy, w, h, words, lit, symbol) {
  const x = cx - w / 2 + 3;
  const tw = w - 6;
  const y = cy - h / 2;
  const bottom = cy + h / 2 + 10;
  const shape = (k) => `M${x + k},${bottom}V${y + k + 16}Q${x + k},${y + k} ${x + k + 16},${y + k}H${x + tw - k - 16}Q${x + tw - k},${y + k} ${x + tw - k},${y + k + 16}V${bottom}Z`;
  const ground = lit ? [night.light, night.mid] : [night.dark, night.deep];
  doc.add(path(shape(0), { fill: brass.deep }));
  doc.add(path(shape(2), { fill: doc.linear(lit ? [[0, brass.hi], [0.5, brass.mid], [1, brass.dark]] : [[0, brass.mid], [1, brass.deep]]) }));
  doc.add(path(shape(8), { fill: doc.linear([[0, ground[0]], [1, ground[1]]]) }));
  const shift = symbol ? 22 : 0;
  if (symbol) doc.add(group(icon(symbol, x + 14, cy - 22, 44), { opacity: lit ? 1 : 0.7 }));
  doc.add(text(doc, words, cx + shift, cy + 2, { size: 28, fill: lit ? white : '#b9a6d6', maxWidth: tw - 24 - shift * 2 }));
}

// Two thin frames of the pack list, where the rows scroll.
function listWell(doc, h, { x, y, w, h: lh }) {
  doc.add(rect(x - 6, top(y + lh, h) - 6, w + 12, lh + 12, 16, { fill: '#07040d', 'fill-opacity': 0.7, stroke: brass.dark, 'stroke-width': 2 }));
}

function strip(doc, w, h, hue) {
  const c = hues[hue];
  doc.add(rect(2, 3, w - 4, h - 6, 14, { fill: c.line }));
  doc.add(rect(4, 5, w - 8, h - 10, 12, { fill: doc.linear([[0, c.light], [0.45, c.mid], [1, c.dark]]) }));
  doc.add(rect(10, 7, w - 20, (h - 10) * 0.4, 9, { fill: white, opacity: 0.22 }));
  // The price stands right-aligned at 690 with "USD" after it, on a darker plate.
  doc.add(plate(doc, { x: 560, y: 11, w: 200, h: h - 22, r: 12, fill: c.line, line: brass.light, opacity: 0.6 }));
}

function shopRibbon(doc, w, h, words, hue) {
  const c = hues[hue];
  const shape = `M2,4H${w - 14}L${w - 2},${h / 2}L${w - 14},${h - 4}H2Z`;
  doc.add(path(shape, { fill: c.line, filter: doc.shadow({ dy: 2, blur: 2 }) }));
  doc.add(path(shape, { fill: doc.linear([[0, c.light], [0.5, c.mid], [1, c.dark]]), transform: 'translate(2,2) scale(0.97,0.92)' }));
  doc.add(text(doc, words, w / 2 - 6, h / 2, { size: 20, stroke: c.line, maxWidth: w - 26 }));
}

// Our own share symbol: three dots joined by two lines.
function shareGlyph(cx, cy, s, color = white) {
  const a = [cx + s * 0.5, cy - s * 0.55];
  const b = [cx - s * 0.5, cy];
  const c = [cx + s * 0.5, cy + s * 0.55];
  return group([
    path(`M${a[0]},${a[1]}L${b[0]},${b[1]}L${c[0]},${c[1]}`, { fill: 'none', stroke: color, 'stroke-width': s * 0.16 }),
    ...[a, b, c].map(([x, y]) => circle(x, y, s * 0.24, { fill: color })),
  ]);
}

// A button with a square symbol at its left; `words` sits on the rest, where a countdown
// replaces it while the button waits.
function iconButton(doc, w, h, hue, symbolMarkup, words, { pressed = false, size } = {}) {
  doc.add(button(doc, { x: 2, y: 2, w: w - 4, h: h - 4, hue, pressed }));
  const c = hues[hue];
  doc.add(rect(8, 8, h - 20, h - 22, 12, { fill: c.line, opacity: 0.45 }));
  doc.add(symbolMarkup);
  if (words) doc.add(text(doc, words, h + (w - h) / 2 - 6, (h - 6) / 2, { size: size ?? h * 0.36, stroke: c.line, maxWidth: w - h - 14 }));
}

// Our piggy bank: a round pink body with ears, snout, legs, a coin slot and a curly tail.
function piggy(doc, cx, cy, r) {
  const pink = { light: '#ffc8dc', mid: '#f78fb5', dark: '#c85a86', line: '#6a1f3f' };
  const body = doc.radial([[0, pink.light], [0.65, pink.mid], [1, pink.dark]], { cx: 0.42, cy: 0.35, r: 0.7 });
  const line = { stroke: pink.line, 'stroke-width': r * 0.035, 'stroke-linejoin': 'round' };
  return group([
    ellipse(cx, cy + r * 0.95, r * 1.1, r * 0.14, { fill: '#000', opacity: 0.35, filter: doc.blur(4) }),
    path(`M${cx + r * 1.08},${cy - r * 0.05}c${r * 0.2},${-r * 0.1} ${r * 0.3},${r * 0.12} ${r * 0.14},${r * 0.18}s${-r * 0.1},${-r * 0.2} ${r * 0.1},${-r * 0.26}`, { fill: 'none', stroke: pink.dark, 'stroke-width': r * 0.06, 'stroke-linecap': 'round' }),
    ...[-0.62, -0.22, 0.28, 0.66].map((dx) => rect(cx + dx * r - r * 0.13, cy + r * 0.45, r * 0.26, r * 0.45, r * 0.08, { fill: pink.dark, ...line })),
    ellipse(cx, cy, r * 1.12, r * 0.82, { fill: body, ...line }),
    path(`M${cx - r * 0.62},${cy - r * 0.62}l${-r * 0.08},${-r * 0.42}l${r * 0.4},${r * 0.22}z`, { fill: pink.mid, ...line }),
    path(`M${cx - r * 0.18},${cy - r * 0.76}l${r * 0.1},${-r * 0.38}l${r * 0.26},${r * 0.34}z`, { fill: pink.mid, ...line }),
    ellipse(cx - r * 1.02, cy + r * 0.08, r * 0.26, r * 0.3, { fill: pink.light, ...line }),
    ellipse(cx - r * 1.06, cy + r * 0.02, r * 0.05, r * 0.08, { fill: pink.line }),
    ellipse(cx - r * 1.0, cy + r * 0.16, r * 0.05, r * 0.08, { fill: pink.line }),
    circle(cx - r * 0.58, cy - r * 0.18, r * 0.08, { fill: ink }),
    circle(cx - r * 0.56, cy - r * 0.21, r * 0.03, { fill: white }),
    ellipse(cx - r * 0.66, cy + r * 0.2, r * 0.14, r * 0.08, { fill: '#ff6f9a', opacity: 0.6 }),
    rect(cx - r * 0.05, cy - r * 0.8, r * 0.5, r * 0.1, r * 0.05, { fill: pink.line }),
    ellipse(cx - r * 0.05, cy - r * 0.45, r * 0.5, r * 0.16, { fill: white, opacity: 0.35 }),
  ]);
}

// A spinner of twelve dots fading round the circle, for "busy".
function spinner(doc, w, h, hue = 'gold') {
  const c = hues[hue];
  const r = Math.min(w, h) / 2;
  for (let k = 0; k < 12; k++) {
    const [x, y] = polar(w / 2, h / 2, r * 0.72, k * 30);
    doc.add(circle(x, y, r * (0.08 + k * 0.008), { fill: k > 8 ? c.light : c.mid, stroke: c.line, 'stroke-width': 1.5, opacity: 0.25 + k * 0.065 }));
  }
}

function plainButton(out, w, h, words, hue, size) {
  return picture(out, w, h, (d) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue, label: words, size: size ?? Math.min(40, h * 0.44) })));
}

function symbolButton(out, w, h, words, hue, symbol) {
  return picture(out, w, h, (d) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue, label: words, size: Math.min(34, h * 0.42), labelShift: h * 0.32, iconMarkup: icon(symbol, 12, h / 2 - h * 0.3 - 2, h * 0.6) })));
}

function friendsTabs(doc, lit) {
  const h = 120;
  FRIENDS_TABS.forEach(([x, w, words, symbol], k) => {
    if (k !== lit) tabShape(doc, x + w / 2, h / 2 + 8, w, h - 30, words, false, symbol);
  });
  const [x, w, words, symbol] = FRIENDS_TABS[lit];
  tabShape(doc, x + w / 2, h / 2 + 4, w + 6, h - 22, words, true, symbol);
}

function friendsPage(doc, w, h) {
  doc.add(panel(doc, { x: 0, y: 0, w, h, r: 26, rimWidth: 9, shadow: false }));
}

function gameIcon(doc, w, h, game, hue) {
  const c = hues[hue];
  doc.add(circle(w / 2, h / 2 + 2, w / 2 - 3, { fill: '#000', opacity: 0.4, filter: doc.blur(2) }));
  doc.add(circle(w / 2, h / 2, w / 2 - 3, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
  doc.add(circle(w / 2, h / 2, w / 2 - 8, { fill: doc.radial([[0, c.light], [0.7, c.mid], [1, c.dark]]) }));
  doc.add(gameArt(doc, game, w / 2, h / 2, w * 0.62));
}

// The account dialog's and settings popup's switch: ON on the left, OFF on the right; the
// knob, as high as the track, covers the word that does not hold.
function switchBack(doc, w, h) {
  const r = h / 2;
  doc.add(rect(0, 0, w, h, r, { fill: brass.deep }));
  doc.add(rect(2, 2, w - 4, h - 4, r - 2, { fill: doc.linear([[0, '#1d0f33'], [1, night.dark]]) }));
  const clip = doc.clip(rect(4, 4, w - 8, h - 8, r - 4));
  doc.add(group([rect(0, 0, w / 2, h, 0, { fill: hues.green.mid }), rect(0, 0, w / 2, h * 0.45, 0, { fill: white, opacity: 0.2 })], { 'clip-path': clip }));
  doc.add(text(doc, 'ON', w * 0.27, h / 2, { size: h * 0.42, stroke: hues.green.line }));
  doc.add(text(doc, 'OFF', w * 0.73, h / 2, { size: h * 0.42, fill: '#b9a6d6', stroke: night.deep }));
}

function switchKnob(doc, w, h) {
  const r = Math.min(w, h) / 2 - 1;
  doc.add(circle(w / 2, h / 2 + 1, r, { fill: '#000', opacity: 0.4, filter: doc.blur(1.5) }));
  doc.add(circle(w / 2, h / 2, r, { fill: brass.deep }));
  doc.add(circle(w / 2, h / 2, r - 2, { fill: doc.radial([[0, white], [0.6, '#e6e0f0'], [1, '#9a90b0']], { cx: 0.4, cy: 0.3, r: 0.8 }) }));
  doc.add(ellipse(w / 2, h * 0.32, r * 0.5, r * 0.22, { fill: white, opacity: 0.7 }));
}

// An offer popup with its amount in the art, a middle for the game's text and room for two
// buttons at 0.4 h and 0.25 h.
function invitePopup(doc, w, h, amount) {
  doc.add(panel(doc, { x: 8, y: 8, w: w - 16, h: h - 16, r: 36, rimWidth: 12 }));
  doc.add(rays(doc, { cx: w / 2, cy: 96, r: 300, n: 16, color: brass.light, opacity: 0.3 }));
  doc.add(coin(doc, { cx: w / 2 - 200, cy: 92, r: 34 }), coin(doc, { cx: w / 2 + 200, cy: 92, r: 34 }));
  doc.add(title(doc, amount, w / 2, 80, { size: 64, maxWidth: 340 }));
  doc.add(text(doc, 'FREE COINS', w / 2, 138, { size: 32, fill: brass.light, maxWidth: 340 }));
  // Friends together, between the reward and the buttons the game lays over the lower half.
  const friendsY = 228;
  doc.add(group([
    icon('grinning-face', w / 2 - 150, friendsY - 38, 76),
    icon('people-hugging', w / 2 - 55, friendsY - 55, 110),
    icon('star-struck', w / 2 + 74, friendsY - 38, 76),
  ], { filter: doc.shadow({ dy: 4, blur: 4 }) }));
  for (const [sx, sy, r] of [[0.1, 0.1, 14], [0.9, 0.16, 12], [0.08, 0.9, 10], [0.92, 0.88, 12]]) doc.add(sparkle(doc, { cx: w * sx, cy: h * sy, r }));
}

export function jobs() {
  const list = [
    picture(`${SH}/coin`, 40, 40, (d, w, h) => d.add(coin(d, { cx: w / 2, cy: h / 2, r: w / 2 - 1 }))),
    picture(`${SH}/gem`, 40, 40, (d, w, h) => d.add(gem(d, { cx: w / 2, cy: h / 2 + 1, r: w / 2 - 3, hue: 'purple' }))),
    // The frame of the shop with every tab unlit; the pages light their own.
    picture(`${SH}/shop_back`, SHOP.w, SHOP.h, (d, w, h) => {
      d.add(rect(10, BODY_TOP + 6, w - 20, h - BODY_TOP - 6, 30, { fill: '#000', opacity: 0.5, filter: d.blur(10) }));
      for (const [x, words] of SHOP_TABS) tabShape(d, x, top(TAB_SIZE.y, h), TAB_SIZE.w, TAB_SIZE.h, words, false);
      d.add(panel(d, { x: 4, y: BODY_TOP, w: w - 8, h: h - BODY_TOP - 4, r: 30, rimWidth: 11, shadow: false }));
      d.add(title(d, 'SHOP', 850, 44, { size: 56 }));
      d.add(coin(d, { cx: 760, cy: 44, r: 22 }), gem(d, { cx: 940, cy: 46, r: 20, hue: 'purple' }));
    }),
    picture(`${SH}/shop_coins`, SHOP.w, SHOP.h, (d, w, h) => {
      shopPage(d, w, h, SHOP_TABS[0][0], SHOP_TABS[0][1]);
      listWell(d, h, PACK_LIST);
    }),
    picture(`${SH}/shop_gems`, SHOP.w, SHOP.h, (d, w, h) => {
      shopPage(d, w, h, SHOP_TABS[1][0], SHOP_TABS[1][1]);
      listWell(d, h, PACK_LIST);
    }),
    picture(`${SH}/shop_vip`, SHOP.w, SHOP.h, (d, w, h) => {
      shopPage(d, w, h, SHOP_TABS[2][0], SHOP_TABS[2][1]);
      d.add(text(d, 'Become a VIP and play with more rewards!', w / 2, 122, { size: 30, maxWidth: 700 }));
      for (const [x, words, hue] of VIP_COLUMNS) {
        const c = hues[hue];
        const [x0, y0, cw, ch] = [x - 145, 152, 290, 410];
        d.add(rect(x0, y0, cw, ch, 22, { fill: c.line, 'fill-opacity': 0.7, stroke: brass.light, 'stroke-width': 3 }));
        d.add(rect(x0 + 6, y0 + 6, cw - 12, 64, 18, { fill: d.linear([[0, c.light], [0.5, c.mid], [1, c.dark]]) }));
        d.add(group(icon('crown', x0 + 16, y0 + 12, 50), { filter: d.shadow({ dy: 2, blur: 2 }) }));
        d.add(title(d, words, x + 4, y0 + 40, { size: 44, maxWidth: 150 }));
        const perks = ['Faster experience', 'Coins at every level up', 'Bigger daily bonus'];
        perks.forEach((p, k) => {
          const y = y0 + 100 + k * 34;
          d.add(path(starPath(x0 + 30, y, 11, 5), { fill: brass.light, stroke: brass.deep, 'stroke-width': 1.5 }));
          d.add(text(d, p, x0 + 48, y, { size: 21, anchor: 'start', outline: 0.12, maxWidth: cw - 64 }));
        });
        // The three day buttons stand below, at y 241, 190 and 139.
        d.add(rect(x0 + 14, top(VIP_DAY_ROWS[0] + 30, h), cw - 28, VIP_DAY_ROWS[0] - VIP_DAY_ROWS[2] + 60, 14, { fill: '#000', opacity: 0.25 }));
      }
      // A crown and gems fill the room right of the two columns.
      d.add(rays(d, { cx: 895, cy: 330, r: 150, n: 14, color: brass.light, opacity: 0.3 }));
      d.add(group(icon('crown', 835, 262, 120), { filter: d.shadow({ dy: 4, blur: 4 }) }));
      d.add(gem(d, { cx: 850, cy: 430, r: 22, hue: 'purple' }), gem(d, { cx: 940, cy: 440, r: 18, hue: 'blue' }));
    }),
    picture(`${SH}/shop_pig`, SHOP.w, SHOP.h, (d, w, h) => {
      shopPage(d, w, h, SHOP_TABS[3][0], SHOP_TABS[3][1]);
      d.add(text(d, 'Every bet drops coins into your piggy bank!', w / 2, 122, { size: 30, maxWidth: 760 }));
      d.add(glow(d, { cx: w / 2, cy: 270, r: 200, color: '#ffb8dc', opacity: 0.35 }));
      d.add(piggy(d, w / 2, 262, 110));
      for (const [dx, dy] of [[-190, 220], [170, 190], [200, 300]]) d.add(coin(d, { cx: w / 2 + dx, cy: dy, r: 20 }));
    }),
    picture(`${SH}/shop_selector`, 36, 36, (d, w, h) => d.add(checkMark(d, w / 2, h / 2, w / 2 - 2))),
    picture(`${SH}/shop_purple_strip`, STRIP.w, STRIP.h, (d, w, h) => strip(d, w, h, 'purple')),
    picture(`${SH}/shop_blue_strip`, STRIP.w, STRIP.h, (d, w, h) => strip(d, w, h, 'blue')),
    picture(`${SH}/shop_best_value`, 118, 50, (d, w, h) => shopRibbon(d, w, h, 'BEST VALUE', 'red')),
    picture(`${SH}/shop_most_popular`, 118, 50, (d, w, h) => shopRibbon(d, w, h, 'MOST POPULAR', 'orange')),
    picture(`${SH}/buycoins_normal`, 270, 80, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', label: 'BUY COINS', size: 34, labelShift: 22, iconMarkup: coin(d, { cx: 38, cy: h / 2 - 2, r: 22 }) }))),
    picture(`${SH}/buygems_normal`, 270, 80, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'purple', label: 'BUY GEMS', size: 34, labelShift: 22, iconMarkup: gem(d, { cx: 38, cy: h / 2 - 1, r: 20, hue: 'blue' }) }))),
    picture(`${SH}/getfreecoins_normal`, 270, 80, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'orange', label: 'FREE COINS', size: 32, labelShift: 24, iconMarkup: icon('video-camera', 12, h / 2 - 26, 48) }))),
    picture(`${SH}/getfreecoins_facebook`, 270, 80, (d, w, h) => iconButton(d, w, h, 'blue', shareGlyph((h - 12) / 2 + 2, (h - 12) / 2 + 2, 26), 'SHARE', { size: 32 })),
    picture(`${SH}/getfreecoins_empty`, 270, 80, (d, w, h) => iconButton(d, w, h, 'grey', shareGlyph((h - 12) / 2 + 2, (h - 12) / 2 + 2, 26, '#f0f0f6'), '', { pressed: true })),
    picture(`${SH}/btn_info`, 44, 44, (d, w, h) => {
      d.add(circle(w / 2, h / 2 + 1, w / 2 - 2, { fill: '#000', opacity: 0.4, filter: d.blur(1.5) }));
      d.add(circle(w / 2, h / 2, w / 2 - 2, { fill: hues.blue.line }));
      d.add(circle(w / 2, h / 2, w / 2 - 4, { fill: d.linear([[0, hues.blue.light], [1, hues.blue.dark]]) }));
      d.add(text(d, 'i', w / 2, h / 2, { size: 28, stroke: hues.blue.line, face: 'dejavu' }));
    }),
    // The game writes the day count from x 21 and the price from x 115, both at size 22: the divider
    // stands in the gap that "14 Days" leaves before the price.
    picture(`${SH}/btn_vip_day`, 220, 50, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', r: 14 }), rect(111.5, 8, 2, h - 18, 1, { fill: hues.green.line, opacity: 0.9 }))),
    picture(`${SH}/vip_info`, 520, 330, (d, w, h) => vipInfo(d, w, h, 0.066, 'gold')),
    picture(`${SH}/vvip_info`, 520, 330, (d, w, h) => vipInfo(d, w, h, 0.934, 'purple')),
    picture(`${SH}/break_button`, 380, 80, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green' }))),
    picture(`${SH}/hammer`, 70, 70, (d, w, h) => d.add(group(icon('hammer', 3, 3, w - 6), { filter: d.shadow({ dy: 2, blur: 2 }) }))),
    picture(`${SH}/animated_coin`, 56, 56, (d, w, h) => d.add(coin(d, { cx: w / 2, cy: h / 2, r: w / 2 - 2 }))),
    picture(`${SH}/spark`, 40, 40, (d, w, h) => d.add(glow(d, { cx: w / 2, cy: h / 2, r: w / 2, color: white, opacity: 0.7 }), sparkle(d, { cx: w / 2, cy: h / 2, r: w / 2 - 2 }))),
    picture(`${SH}/saved_coins`, 380, 70, (d, w, h) => {
      d.add(plate(d, { x: 4, y: 4, w: w - 8, h: h - 8, r: (h - 8) / 2, line: brass.light }));
      d.add(coin(d, { cx: 34, cy: h / 2, r: 24 }), coin(d, { cx: w - 34, cy: h / 2, r: 24 }));
    }),
  ];

  // The account dialog.
  list.push(
    picture(`${SU}/sign-back`, 973, 607, (d, w, h) => {
      d.add(panel(d, { x: 6, y: 6, w: w - 12, h: h - 12, r: 36, rimWidth: 12 }));
      d.add(rect(36, top(40 + 527, h), 901, 527, 22, { fill: '#07040d', 'fill-opacity': 0.3 }));
    }),
    picture(`${SU}/text_field`, 60, 54, (d, w, h) => {
      d.add(rect(1, 1, w - 2, h - 2, 12, { fill: brass.mid }));
      d.add(rect(3, 3, w - 6, h - 6, 10, { fill: night.deep }));
      d.add(rect(5, 5, w - 10, (h - 10) * 0.35, 8, { fill: '#000', opacity: 0.35 }));
    }),
    plainButton(`${SU}/signup`, 300, 84, 'SIGN UP', 'green'),
    plainButton(`${SU}/signin`, 300, 84, 'SIGN IN', 'blue'),
    plainButton(`${SU}/btn_recover`, 300, 84, 'RECOVER', 'orange'),
    picture(`${SU}/loading01`, 80, 80, (d, w, h) => spinner(d, w, h)),
  );

  // The settings popup.
  list.push(
    picture(`${MM}/setting_back`, SETTINGS.w, SETTINGS.h, (d, w, h) => {
      const { view } = SETTINGS;
      d.add(panel(d, { x: 6, y: 20, w: w - 12, h: h - 26, r: 34, rimWidth: 12 }));
      d.add(ribbon(d, { cx: w / 2, cy: 36, w: 420, h: 64, hue: 'purple', label: 'SETTINGS', size: 38 }));
      d.add(rect(view.x - 6, top(view.y + view.h, h) - 4, view.w + 12, view.h + 8, 16, { fill: '#07040d', 'fill-opacity': 0.45 }));
    }),
    picture(`${MM}/scrollbar_area`, 20, 60, (d, w, h) => d.add(rect(3, 1, w - 6, h - 2, (w - 6) / 2, { fill: '#07040d', 'fill-opacity': 0.8, stroke: brass.dark, 'stroke-width': 2 }))),
    picture(`${MM}/scrollbar_knob`, 16, 60, (d, w, h) => d.add(rect(2, 1, w - 4, h - 2, (w - 4) / 2, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]], { x2: 1, y2: 0 }), stroke: brass.deep, 'stroke-width': 1.5 }))),
    picture(`${MM}/switcher_back`, 104, 52, (d, w, h) => switchBack(d, w, h)),
    picture(`${MM}/switcher_knob`, 52, 52, (d, w, h) => switchKnob(d, w, h)),
    picture(`${MM}/delimiter_line`, 800, 8, (d, w, h) => d.add(rect(0, 2, w, 4, 2, { fill: d.linear([[0, brass.mid, 0], [0.5, brass.light], [1, brass.mid, 0]], { x2: 1, y2: 0 }) }))),
    plainButton(`${MM}/pp_button`, 170, 64, 'READ', 'blue', 30),
    plainButton(`${MM}/info_button`, 170, 64, 'INFO', 'teal', 30),
    symbolButton(`${MM}/email_button`, 190, 70, 'E-MAIL', 'orange', 'e-mail'),
    symbolButton(`${MM}/sms_button`, 190, 70, 'SMS', 'green', 'mobile-phone'),
    symbolButton(`${MM}/whatsapp_button`, 190, 70, 'CHAT', 'teal', 'speech-balloon'),
    symbolButton(`${MM}/fb_register`, 300, 70, 'REGISTER', 'green', 'bust-in-silhouette'),
    symbolButton(`${MM}/fb_like`, 300, 70, 'LIKE', 'blue', 'thumbs-up'),
    symbolButton(`${MM}/fb_connect`, 300, 70, 'CONNECT', 'purple', 'people-hugging'),
  );

  // The friends screen.
  list.push(
    picture(`${FR}/background`, FRIENDS.w, FRIENDS.h, (d, w, h) => {
      d.add(panel(d, { x: 6, y: 40, w: w - 12, h: h - 46, r: 34, rimWidth: 12 }));
      d.add(rect(25, h - 459 - 24, FRIENDS.page.w, 459, 24, { fill: '#07040d', 'fill-opacity': 0.35 }));
    }),
  );
  ['statistic_tab', 'friends_tab', 'messages_tab'].forEach((name, k) => list.push(picture(`${FR}/${name}`, 731, 120, (d) => friendsTabs(d, k))));
  const { w: PW, h: PH } = FRIENDS.page;
  list.push(
    picture(`${FR}/stats_panel`, PW, PH, (d, w, h) => {
      friendsPage(d, w, h);
      // The player's frame, name and the table's column titles.
      const frame = [123 - 61, top(400, h) - 61, 122, 122];
      d.add(rect(...frame, 16, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]), filter: d.shadow({ dy: 2, blur: 3 }) }));
      d.add(rect(frame[0] + 5, frame[1] + 5, 112, 112, 12, { fill: night.deep }));
      d.add(plate(d, { x: 240, y: top(421, h) - 26, w: 420, h: 52, r: 20 }));
      d.add(text(d, 'GAME', 168, top(312, h), { size: 24, fill: brass.light, anchor: 'start' }));
      for (const [x, words] of [[508, 'TOTAL BET'], [681, 'TOTAL WIN'], [855, 'NET']]) {
        d.add(text(d, words, x, top(312, h), { size: 24, fill: brass.light, anchor: 'end' }));
      }
      d.add(rect(30, top(24 + 266, h) - 6, 864, 278, 16, { fill: '#07040d', 'fill-opacity': 0.6, stroke: brass.dark, 'stroke-width': 2 }));
    }),
    picture(`${FR}/want_more_gifts`, PW, PH, (d, w, h) => {
      friendsPage(d, w, h);
      // Everything stands above the connect button, whose top the game puts 301 points down.
      d.add(glow(d, { cx: w / 2, cy: 125, r: 200, color: brass.light, opacity: 0.4 }));
      d.add(group(icon('wrapped-gift', w / 2 - 170, 30, 120), { filter: d.shadow({ dy: 4, blur: 4 }) }));
      d.add(group(icon('people-hugging', w / 2 - 60, 18, 130), { filter: d.shadow({ dy: 4, blur: 4 }) }));
      d.add(group(icon('wrapped-gift', w / 2 + 60, 40, 100), { filter: d.shadow({ dy: 4, blur: 4 }) }));
      d.add(title(d, 'Want more gifts?', w / 2, 180, { size: 54, maxWidth: w - 100 }));
      d.add(text(d, 'Connect to play with your friends and send each other', w / 2, 230, { size: 26, maxWidth: w - 100 }));
      d.add(text(d, 'free coins every day!', w / 2, 262, { size: 26, maxWidth: w - 100 }));
    }),
    picture(`${FR}/scroll`, 16, 60, (d, w, h) => d.add(rect(2, 1, w - 4, h - 2, (w - 4) / 2, { fill: d.linear([[0, hues.blue.light], [1, hues.blue.dark]], { x2: 1, y2: 0 }), stroke: hues.blue.line, 'stroke-width': 1.5 }))),
    picture(`${FR}/vip_badge`, 90, 36, (d, w, h) => {
      d.add(rect(2, 2, w - 4, h - 4, 12, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]), stroke: brass.deep, 'stroke-width': 2 }));
      d.add(icon('crown', 6, 5, 26));
      d.add(text(d, 'VIP', w / 2 + 14, h / 2, { size: 22, stroke: brass.deep }));
    }),
    picture(`${FR}/avatar_big`, 110, 110, (d, w, h) => d.add(avatar(d, w / 2, h / 2, w / 2 - 1))),
    symbolButton(`${FR}/btn_collect_all`, 240, 72, 'COLLECT ALL', 'green', 'wrapped-gift'),
    symbolButton(`${FR}/btn_invite_friends`, 240, 72, 'INVITE', 'blue', 'people-hugging'),
    symbolButton(`${FR}/fb_connect`, 300, 80, 'CONNECT', 'blue', 'people-hugging'),
    picture(`${FR}/loading_indicator`, 100, 100, (d, w, h) => spinner(d, w, h, 'blue')),
    picture(`${FR}/round_rect`, 40, 40, (d, w, h) => d.add(rect(0, 0, w, h, 14, { fill: white }))),
  );
  for (const [game, hue] of [['slots', 'purple'], ['roulette', 'red'], ['black_jack', 'green'], ['baccarat', 'blue'], ['casino_war', 'orange']]) {
    list.push(picture(`${FR}/icon_${game}`, 84, 84, (d, w, h) => gameIcon(d, w, h, game.replace('_', ''), hue)));
  }
  // The friend tile: a frame around the round picture, its ring, the three fields and the
  // two badges at its foot.
  list.push(
    picture(`${FR}/friends_avatar`, 84, 84, (d, w, h) => {
      d.add(circle(w / 2, h / 2 + 2, 40, { fill: '#000', opacity: 0.4, filter: d.blur(2) }));
      d.add(circle(w / 2, h / 2, 40, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(circle(w / 2, h / 2 - 1, 34, { fill: night.deep }));
      d.add(group(icon('bust-in-silhouette', w / 2 - 22, h / 2 - 24, 44), { opacity: 0.35 }));
    }),
    picture(`${FR}/friends_profile`, 84, 84, (d, w, h) => {
      d.add(path(`M${w / 2 - 38},${h / 2 - 1}a38,38 0 1,0 76,0a38,38 0 1,0 -76,0ZM${w / 2 - 33},${h / 2 - 1}a33,33 0 1,1 66,0a33,33 0 1,1 -66,0Z`, { fill: brass.light, 'fill-rule': 'evenodd', stroke: brass.deep, 'stroke-width': 1.5 }));
      d.add(path(`M${w / 2 - 24},${h / 2 - 24}A33,33 0 0,1 ${w / 2 + 22},${h / 2 - 26}`, { fill: 'none', stroke: white, 'stroke-opacity': 0.5, 'stroke-width': 3, 'stroke-linecap': 'round' }));
    }),
    picture(`${FR}/friends_name_field`, 150, 30, (d, w, h) => d.add(plate(d, { x: 1, y: 1, w: w - 2, h: h - 2, r: 10 }))),
    picture(`${FR}/friends_whitefield`, 72, 26, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, 9, { fill: cream, stroke: brass.mid, 'stroke-width': 2 }))),
    picture(`${FR}/friends_greyfield`, 72, 22, (d, w, h) => d.add(rect(1, 1, w - 2, h - 2, 9, { fill: hues.grey.dark, stroke: hues.grey.line, 'stroke-width': 1.5 }))),
    picture(`${FR}/friends_coin`, 20, 20, (d, w, h) => d.add(coin(d, { cx: w / 2, cy: h / 2, r: w / 2 - 1, star: false }))),
    picture(`${FR}/friends_invites_sent_btn`, 140, 40, (d, w, h) => {
      d.add(rect(2, 2, w - 4, h - 4, 14, { fill: hues.grey.dark, stroke: hues.grey.line, 'stroke-width': 2 }));
      d.add(text(d, 'INVITED', w / 2, h / 2, { size: 22, fill: '#e6e6ee', stroke: hues.grey.line }));
    }),
    plainButton(`${FR}/friends_collect_btn`, 140, 44, 'COLLECT', 'green', 24),
    picture(`${FR}/fb_popup_100k`, 700, 560, (d, w, h) => invitePopup(d, w, h, '100,000')),
    picture(`${FR}/fb_popup_10k`, 700, 560, (d, w, h) => invitePopup(d, w, h, '10,000')),
    symbolButton(`${FR}/fb_invite_friends`, 320, 76, 'INVITE FRIENDS', 'green', 'people-hugging'),
    picture(`${FR}/fb_invite_share`, 320, 76, (d, w, h) => iconButton(d, w, h, 'blue', shareGlyph((h - 12) / 2 + 2, (h - 12) / 2 + 2, 24), 'SHARE', { size: 32 })),
    picture(`${FR}/fb_invite_empty`, 320, 76, (d, w, h) => iconButton(d, w, h, 'grey', shareGlyph((h - 12) / 2 + 2, (h - 12) / 2 + 2, 24, '#f0f0f6'), '', { pressed: true })),
  );

  list.push(
    picture('ui/SharePopup/share_win', 780, 560, (d, w, h) => {
      d.add(panel(d, { x: 6, y: 6, w: w - 12, h: h - 12, r: 34, rimWidth: 12 }));
      d.add(rect(30, 30, w - 60, h - 140, 12, { fill: '#07040d', 'fill-opacity': 0.6, stroke: brass.dark, 'stroke-width': 2 }));
    }),
    picture('ui/SharePopup/btn_share_yes', 260, 76, (d, w, h) => iconButton(d, w, h, 'blue', shareGlyph((h - 12) / 2 + 2, (h - 12) / 2 + 2, 24), 'SHARE', { size: 32 })),
  );
  return list;
}

// The VIP panels: a callout whose tip sits on the info button, with a row for each offer.
function vipInfo(doc, w, h, tipAt, hue) {
  const c = hues[hue];
  const tx = w * tipAt;
  const bodyTop = 22;
  const shape = `M14,${bodyTop}H${tx - 16}L${tx},2L${tx + 16},${bodyTop}H${w - 14}Q${w - 4},${bodyTop} ${w - 4},${bodyTop + 12}V${h - 14}Q${w - 4},${h - 4} ${w - 14},${h - 4}H14Q4,${h - 4} 4,${h - 14}V${bodyTop + 12}Q4,${bodyTop} 14,${bodyTop}Z`;
  doc.add(path(shape, { fill: '#000', opacity: 0.5, filter: doc.blur(4), transform: 'translate(0,3)' }));
  doc.add(path(shape, { fill: doc.linear([[0, night.mid], [1, night.deep]]), stroke: brass.light, 'stroke-width': 3, 'stroke-linejoin': 'round' }));
  for (let i = 0; i < 3; i++) {
    const y = top(280 - 96 * i, h);
    doc.add(rect(20, y - 16, w - 40, 88, 12, { fill: c.mid, 'fill-opacity': 0.18, stroke: c.light, 'stroke-opacity': 0.35, 'stroke-width': 1.5 }));
    doc.add(icon('crown', 24, y - 13, 26));
  }
}
