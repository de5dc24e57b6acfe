// The shell: studio logo, loading frames, main menu, popup menu, cities, chests, friends'
// messages and the celebration effects.
import {
  picture, menuCard, panel, plate, button, ribbon, chip, coin, gem, glow, rays, sparkle, title, text,
  closeButton, padlock, rect, circle, ellipse, path, group, starPath, polar,
} from '../lib/kit.mjs';
import { brass, night, felt, hues, cities, white, ink, cream } from '../lib/palette.mjs';
import { hall, emblem, skyline } from '../lib/scenery.mjs';
import { chest, envelope, hostess, gameArt } from '../lib/props.mjs';
import { icon } from '../lib/icons.mjs';

const MM = 'ui/MainMenu';
const LOADING_FRAMES = 12;
// The settings menu: its panel, whose entries stack down from 305 above the picture's foot, the
// clear band above it and the tip that points into the band.
const MENU = { h: 330, band: 55, tip: 12 };

// A round glossy button with a symbol, for the header.
function roundButton(doc, w, h, hue, inner) {
  const c = hues[hue];
  const r = Math.min(w, h) / 2 - 3;
  const cx = w / 2;
  const cy = h / 2;
  const body = doc.radial([
    [0, c.light],
    [0.7, c.mid],
    [1, c.dark],
  ], { cx: 0.45, cy: 0.3, r: 0.75 });
  doc.add(
    circle(cx, cy + 2, r, { fill: '#000', opacity: 0.4, filter: doc.blur(2) }),
    circle(cx, cy, r, { fill: brass.deep }),
    circle(cx, cy, r - 2, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }),
    circle(cx, cy, r - 6, { fill: body }),
    ellipse(cx, cy - r * 0.42, r * 0.6, r * 0.3, { fill: white, opacity: 0.3 }),
    inner,
  );
}

function gear(cx, cy, r) {
  const teeth = [];
  for (let k = 0; k < 8; k++) {
    const a = k * 45;
    teeth.push(rect(-r * 0.16, -r, r * 0.32, r * 0.4, 2, { transform: `translate(${cx},${cy}) rotate(${a})` }));
  }
  return group([...teeth, circle(cx, cy, r * 0.72), circle(cx, cy, r * 0.3, { fill: hues.grey.dark })], {
    fill: white,
    stroke: hues.grey.line,
    'stroke-width': 1.5,
  });
}

// A balance panel: a plate with its currency at the left and a plus to buy more.
function balance(doc, w, h, kind) {
  doc.add(plate(doc, { x: h * 0.45, y: 6, w: w - h * 0.45 - 4, h: h - 12, r: (h - 12) / 2 }));
  if (kind === 'coin') doc.add(coin(doc, { cx: h / 2, cy: h / 2, r: h / 2 - 3 }));
  else doc.add(gem(doc, { cx: h / 2, cy: h / 2 + 2, r: h / 2 - 6, hue: 'purple' }));
}

function loadingFrame(doc, w, h, k) {
  const a = (k * 360) / LOADING_FRAMES;
  const cx = w / 2;
  const cy = h / 2;
  doc.add(glow(doc, { cx, cy, r: w * 0.48, color: brass.light, opacity: 0.5 }));
  for (let t = 0; t < 8; t++) {
    const [sx, sy] = polar(cx, cy, w * 0.4, a + t * 45);
    doc.add(circle(sx, sy, 3 + ((t + k) % 8) * 0.6, { fill: brass.hi, opacity: 0.25 + ((t + k) % 8) * 0.09 }));
  }
  doc.add(group(chip(doc, { cx, cy, r: w * 0.3, hue: 'red' }), { transform: `rotate(${a} ${cx} ${cy})` }));
  doc.add(path(starPath(cx, cy, w * 0.11, w * 0.05), { fill: brass.light, stroke: brass.deep, 'stroke-width': 2 }));
}

// The celebration banners: a word in big lettering on a ribbon with a burst behind it.
function banner(doc, w, h, words, hue, symbol) {
  doc.add(rays(doc, { cx: w / 2, cy: h * 0.5, r: w * 0.5, n: 20, color: brass.light, opacity: 0.45 }));
  doc.add(glow(doc, { cx: w / 2, cy: h * 0.5, r: w * 0.38, color: brass.hi, opacity: 0.6 }));
  if (symbol) doc.add(group(icon(symbol, w / 2 - h * 0.28, 4, h * 0.56), { filter: doc.shadow({ dy: 3, blur: 3 }) }));
  doc.add(ribbon(doc, { cx: w / 2, cy: h * 0.7, w: w * 0.72, h: h * 0.32, hue }));
  doc.add(title(doc, words, w / 2, h * 0.68, { size: h * 0.3, maxWidth: w * 0.66 }));
  for (const [sx, sy, r] of [[0.12, 0.3, 14], [0.88, 0.35, 12], [0.2, 0.85, 9], [0.82, 0.88, 10]]) doc.add(sparkle(doc, { cx: w * sx, cy: h * sy, r }));
}

// A flat banner for the chests: the ribbon with a symbol at each end, low enough to stay above
// the line of text that the popup writes under it.
function wideBanner(doc, w, h, words, hue, symbol) {
  doc.add(glow(doc, { cx: w / 2, cy: h / 2, r: w * 0.4, color: brass.hi, opacity: 0.45 }));
  doc.add(ribbon(doc, { cx: w / 2, cy: h / 2, w: w * 0.74, h: h * 0.8, hue }));
  doc.add(title(doc, words, w / 2, h / 2, { size: h * 0.48, maxWidth: w * 0.58 }));
  const side = h * 0.86;
  for (const x of [2, w - side - 2]) doc.add(group(icon(symbol, x, (h - side) / 2, side), { filter: doc.shadow({ dy: 2, blur: 2 }) }));
}

// An offer panel with its wording, a symbol, and room at the foot for the watch button.
function offer(doc, w, h, head, line1, line2, symbol) {
  doc.add(panel(doc, { x: 10, y: 30, w: w - 20, h: h - 40 }));
  doc.add(ribbon(doc, { cx: w / 2, cy: 44, w: w * 0.6, h: 62, hue: 'red', label: head, size: 34 }));
  // The lower fifth is the WATCH button's, which the game lays over the picture.
  doc.add(rays(doc, { cx: w / 2, cy: h * 0.36, r: w * 0.28, n: 16, color: brass.light, opacity: 0.35 }));
  doc.add(group(icon(symbol, w / 2 - 65, h * 0.36 - 80, 130), { filter: doc.shadow({ dy: 4, blur: 4 }) }));
  doc.add(text(doc, line1, w / 2, h * 0.54, { size: 34, maxWidth: w - 80 }));
  doc.add(title(doc, line2, w / 2, h * 0.65, { size: 54, maxWidth: w - 80 }));
}

function cityButton(doc, w, h, city) {
  const c = hues[city.hue];
  const sky = doc.linear([[0, city.sky[0]], [1, city.sky[1]]]);
  doc.add(panel(doc, { x: 6, y: 6, w: w - 12, h: h - 14, r: 30, rimWidth: 9, ground: [city.sky[0], city.sky[0], city.sky[1], c.line], lattice: false }));
  // The name stands clear of the foot, where a locked city shows its lock and "Needs level" bubble.
  const plateH = h * 0.2;
  const lift = 68;
  const plateY = h - plateH - 24 - lift;
  // The skyline stands on the name plate, a whole row of roofs between it and the emblem.
  const clip = doc.clip(rect(15, 15, w - 30, h - 32, 21));
  doc.add(group([
    rect(15, 15, w - 30, h - 32, 21, { fill: sky }),
    glow(doc, { cx: w * 0.7, cy: h * 0.2, r: w * 0.4, color: city.glow, opacity: 0.45 }),
    skyline(doc, w, plateY + 12, h * 0.11, city.ground, city.n * 7),
    rect(0, plateY + 12, w, h, 0, { fill: city.ground }),
  ], { 'clip-path': clip }));
  doc.add(emblem(doc, city.emblem, w / 2 - w * 0.27, h * 0.1, w * 0.54));
  doc.add(plate(doc, { x: 18, y: plateY, w: w - 36, h: plateH, r: 18, fill: c.line, opacity: 0.85 }));
  doc.add(title(doc, city.name.toUpperCase(), w / 2, plateY + plateH / 2, { size: 46, maxWidth: w - 56 }));
}

function cityLogo(doc, w, h, city) {
  const c = hues[city.hue];
  doc.add(plate(doc, { x: 2, y: 6, w: w - 4, h: h - 12, r: (h - 12) / 2, fill: c.line, line: brass.light, opacity: 0.85 }));
  doc.add(emblem(doc, city.emblem, 6, 4, h - 8));
  doc.add(title(doc, city.name, w / 2 + h * 0.3, h / 2, { size: 32, maxWidth: w - h - 8 }));
}

const games = [
  ['slots', 'SLOTS', 'purple'],
  ['roulette', 'ROULETTE', 'red'],
  ['blackjack', 'BLACKJACK', 'green'],
  ['baccarat', 'BACCARAT', 'blue'],
  ['casinowar', 'CASINO WAR', 'orange'],
  ['capsa', 'BIG TWO', 'teal'],
];

function footerButton(doc, w, h, words, hue, symbol) {
  doc.add(button(doc, { x: 4, y: 8, w: w - 8, h: h - 12, hue, r: 24 }));
  doc.add(group(icon(symbol, w / 2 - 30, 14, 60), { filter: doc.shadow({ dy: 2, blur: 2 }) }));
  doc.add(text(doc, words, w / 2, h - 30, { size: 26, stroke: hues[hue].line, maxWidth: w - 24 }));
}

function menuEntry(doc, w, h, words, symbol, hue) {
  doc.add(button(doc, { x: 2, y: 2, w: w - 4, h: h - 4, hue, r: 18 }));
  doc.add(icon(symbol, 14, h / 2 - 24, 46));
  doc.add(text(doc, words, w / 2 + 26, h / 2 - 2, { size: 28, stroke: hues[hue].line, maxWidth: w - 80 }));
}

export function jobs() {
  const list = [
    picture('ui/wrenhaze_logo', 600, 240, (d, w, h) => {
      d.add(glow(d, { cx: w / 2, cy: h / 2, r: w * 0.5, color: '#9fd8ff', opacity: 0.35 }));
      // A little wren of curves above the name.
      d.add(path('M250,70C260,40 300,30 330,45C350,30 370,35 380,45C365,50 360,60 358,70C350,100 310,110 280,100L240,118L255,92C245,88 244,80 250,70Z', { fill: '#7a4a2a', stroke: ink, 'stroke-width': 4, 'stroke-linejoin': 'round' }));
      d.add(circle(345, 55, 5, { fill: ink }));
      d.add(path('M280,75C300,70 320,78 330,90', { fill: 'none', stroke: '#c48a5a', 'stroke-width': 5, 'stroke-linecap': 'round' }));
      d.add(title(d, 'Wrenhaze', w / 2, 165, { size: 86, colors: ['#ffffff', '#cfe9ff', '#8fc4f0', '#4a82c0'], stroke: '#1a2f5a' }));
      d.add(text(d, 'G A M E S', w / 2, 218, { size: 26, fill: '#cfe9ff', stroke: '#1a2f5a' }));
    }),
    picture(`${MM}/main_background`, 1366, 768, (d, w, h) => d.add(hall(d, w, h))),
    picture(`${MM}/casino_logo`, 520, 90, (d, w, h) => {
      d.add(glow(d, { cx: w / 2, cy: h / 2, r: w * 0.45, color: brass.light, opacity: 0.35 }));
      d.add(title(d, 'Brassmarigol', w / 2, h / 2, { size: 74, maxWidth: w - 60 }));
      d.add(sparkle(d, { cx: 40, cy: 22, r: 14 }), sparkle(d, { cx: w - 34, cy: h - 22, r: 11 }));
    }),
    picture(`${MM}/topbar_back`, 120, 90, (d, w, h) => {
      d.add(rect(0, 0, w, h - 6, 0, { fill: d.linear([[0, night.mid], [1, night.deep]]) }));
      d.add(rect(0, 0, w, 3, 0, { fill: white, opacity: 0.12 }));
      d.add(rect(0, h - 10, w, 6, 0, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(rect(0, h - 4, w, 4, 0, { fill: '#000', opacity: 0.35 }));
    }),
    picture(`${MM}/settings`, 76, 76, (d, w, h) => roundButton(d, w, h, 'purple', gear(w / 2, h / 2, 20))),
    picture(`${MM}/backbutton`, 76, 76, (d, w, h) =>
      roundButton(d, w, h, 'orange', path(`M${w * 0.6},${h * 0.3}L${w * 0.38},${h * 0.5}L${w * 0.6},${h * 0.7}`, { fill: 'none', stroke: white, 'stroke-width': 9, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' })),
    ),
    picture(`${MM}/fb_button`, 76, 76, (d, w, h) =>
      // Until the player links a social account, this button opens the game's social page.
      roundButton(d, w, h, 'blue', group([
        icon('thumbs-up', w / 2 - 17, h * 0.16, 34),
        text(d, 'LIKE', w / 2, h * 0.8, { size: 14, stroke: hues.blue.line, outline: 0.12, shadow: false }),
      ])),
    ),
    picture(`${MM}/coinbalance`, 300, 60, (d, w, h) => balance(d, w, h, 'coin')),
    picture(`${MM}/gemsbalance`, 300, 60, (d, w, h) => balance(d, w, h, 'gem')),
    // As tall as the header bar, so that nothing the screens place just below the bar meets it.
    picture(`${MM}/level_badge`, 90, 90, (d, w, h) => {
      d.add(path(starPath(w / 2, h / 2 + 2, 44, 28, 8, -90), { fill: brass.deep, filter: d.shadow({ dy: 2, blur: 2 }) }));
      d.add(path(starPath(w / 2, h / 2 + 2, 41, 26, 8, -90), { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(circle(w / 2, h / 2 + 2, 27, { fill: night.deep, stroke: brass.deep, 'stroke-width': 2 }));
    }),
    // The fill sits over the badge's dark disc and is revealed upwards; it is trimmed to the disc.
    picture(`${MM}/level_badge_fill`, 54, 54, (d, w, h) => {
      d.add(circle(w / 2, h / 2, 26, { fill: d.linear([[0, hues.green.light], [1, hues.green.dark]]) }));
      d.add(ellipse(w / 2, h * 0.28, 18, 8, { fill: white, opacity: 0.3 }));
    }),
    picture(`${MM}/level_badge_ribbon`, 110, 32, (d, w, h) => d.add(ribbon(d, { cx: w / 2, cy: h / 2 + 1, w: w - 34, h: h - 8, hue: 'red' }))),
    picture(`${MM}/bottombar`, 1366, 130, (d, w, h) => {
      d.add(rect(0, 14, w, h - 14, 0, { fill: d.linear([[0, night.mid], [1, night.deep]]) }));
      d.add(rect(0, 10, w, 8, 0, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(path(`M${w / 2 - 190},14Q${w / 2},-6 ${w / 2 + 190},14Z`, { fill: brass.mid }));
      d.add(rect(0, 18, w, 4, 0, { fill: '#000', opacity: 0.3 }));
      d.add(glow(d, { cx: w / 2, cy: 67, r: 200, color: brass.light, opacity: 0.25 }));
    }),
    picture(`${MM}/leaderboard_button`, 170, 120, (d, w, h) => footerButton(d, w, h, 'LEADERS', 'blue', 'trophy')),
    picture(`${MM}/buy_coins`, 170, 120, (d, w, h) => footerButton(d, w, h, 'SHOP', 'green', 'money-bag')),
    picture(`${MM}/gifts_button`, 170, 120, (d, w, h) => footerButton(d, w, h, 'RATE US', 'orange', 'glowing-star')),
    picture(`${MM}/profile_button`, 170, 120, (d, w, h) => footerButton(d, w, h, 'PROFILE', 'purple', 'smiling-face-with-sunglasses')),
    // The coin stands in the slot: only its upper part, above y 63 of the bar, is drawn.
    picture(`${MM}/big_coin`, 160, 100, (d, w, h) => {
      const clip = d.clip(rect(0, 0, w, h, 0));
      d.add(group(coin(d, { cx: w / 2, cy: h + 6, r: 76 }), { 'clip-path': clip }));
    }),
    picture(`${MM}/shine`, 300, 300, (d, w, h) => d.add(rays(d, { cx: w / 2, cy: h / 2, r: w / 2, n: 12, color: white, opacity: 0.7, width: 0.4 }), glow(d, { cx: w / 2, cy: h / 2, r: w * 0.3, color: white, opacity: 0.5 }))),
    picture(`${MM}/coin_slot`, 220, 40, (d, w, h) => {
      d.add(rect(4, 6, w - 8, h - 12, (h - 12) / 2, { fill: brass.deep }));
      d.add(rect(7, 9, w - 14, h - 18, (h - 18) / 2, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(rect(20, h / 2 - 5, w - 40, 10, 5, { fill: '#120600' }));
    }),
    picture(`${MM}/collect_label`, 180, 46, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', label: 'COLLECT', size: 26 }))),
    picture(`${MM}/alert_box2`, 860, 500, (d, w, h) => d.add(panel(d, { x: 6, y: 6, w: w - 12, h: h - 12, r: 36, rimWidth: 12 }))),
    picture(`${MM}/alert_button_yes`, 120, 70, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green' }))),
    picture(`${MM}/alert_button_no`, 120, 70, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'red' }))),
    picture(`${MM}/close_button`, 70, 70, (d, w, h) => d.add(closeButton(d, { cx: w / 2, cy: h / 2, r: 31 }))),
    picture(`${MM}/btnRateme2`, 280, 84, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', label: 'RATE NOW', size: 40 }))),
  ];

  // The rate prompts: the visible panel ends at (0.68 w, 0.16 h from the top), where the
  // close button's corner goes; stars and a smile stand to its right.
  for (const [name, lines] of [
    ['popup_back', ['Enjoying Brassmarigol?', 'Give us five stars!']],
    ['popup_back_5000', ['Rate us and get', '5,000 coins!']],
  ]) {
    list.push(picture(`${MM}/${name}`, 1000, 600, (d, w, h) => {
      const x0 = w * 0.1;
      const y0 = h * 0.16;
      const pw = w * 0.68 - x0;
      // The rate button sits at 0.37 h from the foot: the wording stays above it, the panel ends
      // a little below it.
      const ph = h * 0.8 - y0;
      d.add(panel(d, { x: x0, y: y0, w: pw, h: ph, r: 34, rimWidth: 12 }));
      d.add(ribbon(d, { cx: x0 + pw / 2, cy: y0 + 8, w: pw * 0.7, h: 64, hue: 'red', label: 'RATE US', size: 36 }));
      for (let k = 0; k < 5; k++) {
        const sx = x0 + pw / 2 + (k - 2) * 72;
        d.add(path(starPath(sx, h * 0.3, 32, 14), { fill: d.linear([[0, brass.hi], [1, brass.mid]]), stroke: brass.deep, 'stroke-width': 3, 'stroke-linejoin': 'round' }));
      }
      d.add(text(d, lines[0], x0 + pw / 2, h * 0.405, { size: 36, maxWidth: pw - 60 }));
      d.add(title(d, lines[1], x0 + pw / 2, h * 0.49, { size: name.endsWith('5000') ? 52 : 44, maxWidth: pw - 60 }));
      if (name.endsWith('5000')) d.add(coin(d, { cx: x0 + 60, cy: h * 0.49, r: 26 }));
      d.add(group(icon('star-struck', w * 0.7, h * 0.3, 240), { filter: d.shadow({ dy: 6, blur: 6 }) }));
      d.add(sparkle(d, { cx: w * 0.93, cy: h * 0.26, r: 20 }), sparkle(d, { cx: w * 0.73, cy: h * 0.7, r: 14 }));
    }));
  }

  const PM = `${MM}/popup_menu`;
  list.push(
    // The menu hangs with the middle of its top edge's right part, (0.8 w, h), on the settings
    // button's centre: its panel starts a clear band lower, under the header, so that it leaves the
    // button and the gem counter beside it uncovered, and a short brass tip points up at the button.
    picture(`${PM}/popup_menu`, 250, MENU.h + MENU.band, (d, w, h) => {
      const [x, y] = [w * 0.8, MENU.band + 3];
      d.add(path(`M${x - 13},${y + 2}L${x},${y - MENU.tip}L${x + 13},${y + 2}Z`, { fill: brass.mid, stroke: brass.dark, 'stroke-width': 2, 'stroke-linejoin': 'round' }));
      d.add(panel(d, { x: 3, y, w: w - 6, h: h - y - 3, r: 22, rimWidth: 7 }));
    }),
    picture(`${PM}/menu_rateus`, 230, 72, (d, w, h) => menuEntry(d, w, h, 'RATE US', 'glowing-star', 'orange')),
    picture(`${PM}/menu_moregames`, 230, 72, (d, w, h) => menuEntry(d, w, h, 'MORE GAMES', 'game-die', 'blue')),
    picture(`${PM}/menu_settings`, 230, 72, (d, w, h) => menuEntry(d, w, h, 'SETTINGS', 'gear', 'purple')),
    picture(`${PM}/menu_about`, 230, 72, (d, w, h) => menuEntry(d, w, h, 'ABOUT', 'information', 'teal')),
    picture(`${PM}/popup2`, 700, 480, (d, w, h) => offer(d, w, h, 'FREE COINS', 'Watch a video and get', '10,000 coins', 'money-bag')),
    picture(`${PM}/freespin`, 700, 480, (d, w, h) => offer(d, w, h, 'FREE SPINS', 'Watch a video and get', '3 free spins', 'slot-machine')),
    picture(`${PM}/watch`, 240, 76, (d, w, h) => d.add(button(d, { x: 2, y: 2, w: w - 4, h: h - 4, hue: 'green', label: 'WATCH', size: 36, labelShift: 22, iconMarkup: icon('video-camera', 22, 10, 50) }))),
  );

  for (const [game, name, hue] of games) {
    list.push(picture(`${MM}/${game}_icon`, 300, 420, (d, w, h) => d.add(menuCard(d, { w, h, hue, name, art: (doc, cx, cy, size) => gameArt(doc, game, cx, cy, size) }))));
  }

  for (let k = 1; k <= LOADING_FRAMES; k++) {
    list.push(picture(`ui/Loading/loading${String(k).padStart(2, '0')}`, 200, 200, (d, w, h) => loadingFrame(d, w, h, k - 1)));
  }

  list.push(picture('ui/Cities/lock', 60, 70, (d, w, h) => d.add(padlock(d, { cx: w / 2, cy: h / 2, w: 48, h: 62 }))));
  for (const city of cities) {
    list.push(picture(`ui/Cities/city${city.n}/button`, 300, 420, (d, w, h) => cityButton(d, w, h, city)));
    list.push(picture(`ui/Cities/city${city.n}/logo`, 200, 60, (d, w, h) => cityLogo(d, w, h, city)));
  }

  const CH = 'ui/Chests';
  list.push(
    // The plate lies behind the prompt, which the popup places at 0.8 of its height from the bottom.
    picture(`${CH}/bonus_chests_back`, 1000, 620, (d, w, h) => {
      d.add(panel(d, { x: 8, y: 8, w: w - 16, h: h - 16, r: 40, rimWidth: 12 }));
      for (const fx of [0.272, 0.511, 0.75]) d.add(ellipse(w * fx, h * 0.72, 120, 22, { fill: '#000', opacity: 0.3 }), glow(d, { cx: w * fx, cy: h * 0.49, r: 150, color: brass.light, opacity: 0.25 }));
      d.add(plate(d, { x: w * 0.2, y: h * 0.2 - 32, w: w * 0.6, h: 64, r: 32 }));
    }),
    picture(`${CH}/character_bonus`, 440, 80, (d, w, h) => wideBanner(d, w, h, 'BONUS', 'red', 'wrapped-gift')),
    picture(`${CH}/character_dailybonus`, 440, 80, (d, w, h) => wideBanner(d, w, h, 'DAILY BONUS', 'purple', 'wrapped-gift')),
    picture(`${CH}/getcoins`, 300, 150, (d, w, h) => {
      d.add(plate(d, { x: 10, y: 30, w: w - 20, h: h - 60, r: 30, fill: night.deep, line: brass.light }));
      d.add(coin(d, { cx: 30, cy: h / 2, r: 28 }), coin(d, { cx: w - 30, cy: h / 2, r: 28 }));
    }),
  );
  // Shut, opening and empty; and opening with coins, in eight steps.
  for (let k = 1; k <= 4; k++) {
    list.push(picture(`${CH}/bonus_chests_empty_${k}`, 440, 360, (d, w, h) => d.add(chest(d, { x: w * 0.26, y: h * 0.18, w: w * 0.48, h: h * 0.7, open: (k - 1) / 3 }))));
  }
  for (let k = 1; k <= 8; k++) {
    list.push(picture(`${CH}/bonus_chests_in_${k}`, 440, 360, (d, w, h) => d.add(chest(d, { x: w * 0.26, y: h * 0.18, w: w * 0.48, h: h * 0.7, open: (k - 1) / 7, coins: true, seed: 3 }))));
  }

  const FR = 'ui/Friends';
  list.push(
    picture(`${FR}/message_close`, 146, 121, (d, w, h) => d.add(envelope(d, { cx: w / 2, cy: h / 2 + 8, w: 110, h: 80 }))),
    picture(`${FR}/message_open`, 146, 121, (d, w, h) => d.add(envelope(d, { cx: w / 2, cy: h / 2 + 14, w: 110, h: 80, open: true }))),
    picture(`${FR}/message_popup`, 680, 500, (d, w, h) => {
      d.add(rect(6, 10, w - 12, h - 14, 28, { fill: '#000', opacity: 0.45, filter: d.blur(8) }));
      d.add(rect(4, 4, w - 8, h - 8, 28, { fill: d.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }));
      d.add(rect(12, 12, w - 24, h - 24, 22, { fill: d.linear([[0, night.mid], [1, night.deep]]) }));
      d.add(rect(22, 22, w - 44, h - 44, 16, { fill: 'none', stroke: brass.dark, 'stroke-width': 2, 'stroke-dasharray': '10 6' }));
    }),
    picture(`${FR}/poker_lady`, 450, 700, (d, w, h) => d.add(hostess(d, { x: 0, y: 0, w, h }))),
  );

  const FX = 'effects';
  list.push(
    // Low enough that the jackpot banner, which rests above it, leaves the money bag in view.
    picture(`${FX}/bigwin_character`, 600, 200, (d, w, h) => banner(d, w, h, 'BIG WIN', 'red', 'money-bag')),
    picture(`${FX}/bonus_character`, 600, 260, (d, w, h) => banner(d, w, h, 'BONUS', 'purple', 'wrapped-gift')),
    picture(`${FX}/levelup_character`, 600, 220, (d, w, h) => banner(d, w, h, 'LEVEL UP', 'green', 'glowing-star')),
    picture(`${FX}/bigwin_light`, 900, 500, (d, w, h) => d.add(rays(d, { cx: w / 2, cy: h / 2, r: w / 2, n: 24, color: brass.hi, opacity: 0.6 }), glow(d, { cx: w / 2, cy: h / 2, r: h / 2, color: brass.light, opacity: 0.6 }))),
    picture(`${FX}/levelup_arrow`, 100, 120, (d, w, h) => {
      const arrow = `M${w / 2},6L${w - 8},${h * 0.5}H${w * 0.68}V${h - 6}H${w * 0.32}V${h * 0.5}H8Z`;
      d.add(path(arrow, { fill: hues.green.line, stroke: hues.green.line, 'stroke-width': 8, 'stroke-linejoin': 'round', filter: d.shadow({ dy: 3, blur: 3 }) }));
      d.add(path(arrow, { fill: d.linear([[0, hues.green.light], [1, hues.green.dark]]) }));
    }),
  );
  for (let k = 0; k < 3; k++) {
    const size = [60, 80, 100][k];
    list.push(picture(`${FX}/bigwin_star${k}`, size, size, (d, w, h) => {
      d.add(glow(d, { cx: w / 2, cy: h / 2, r: w / 2, color: brass.light, opacity: 0.6 }));
      d.add(path(starPath(w / 2, h / 2 + 1, w * 0.42, w * 0.18), { fill: d.linear([[0, brass.hi], [1, brass.mid]]), stroke: brass.deep, 'stroke-width': 2, 'stroke-linejoin': 'round' }));
    }));
    list.push(picture(`${FX}/bonus_coins${k}`, 70, 70, (d, w, h) => d.add(group(coin(d, { cx: w / 2, cy: h / 2, r: 31 }), { transform: `translate(${w / 2},${h / 2}) scale(${[1, 0.6, 0.2][k]},1) translate(${-w / 2},${-h / 2})` }))));
    list.push(picture(`${FX}/drop_coin_${k + 1}`, 55, 55, (d, w, h) => d.add(group(coin(d, { cx: w / 2, cy: h / 2, r: 25 }), { transform: `rotate(${k * 40} ${w / 2} ${h / 2})` }))));
  }
  return list;
}
