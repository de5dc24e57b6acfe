// The one palette of the game. Every colour a picture uses comes from here, so that screens
// drawn apart still look like one casino.

export const felt = { light: '#1f9159', mid: '#0f6b3f', dark: '#07432a', deep: '#032416' };
export const night = { light: '#6a35a3', mid: '#41207a', dark: '#261152', deep: '#12072a' };
export const brass = { hi: '#fff6cf', light: '#ffd966', mid: '#e3a83c', dark: '#a2681b', deep: '#5c380b' };
export const cream = '#fff8e7';
export const ink = '#1a0d26';
export const white = '#ffffff';

// Button and accent colours: light, mid and dark body shades and the outline.
export const hues = {
  green: { light: '#9df06f', mid: '#3fbf2f', dark: '#1d7a18', line: '#0b3f09' },
  red: { light: '#ff8a7a', mid: '#e5303d', dark: '#9a0f1f', line: '#4d040c' },
  blue: { light: '#8fd8ff', mid: '#2a8cf0', dark: '#1450b0', line: '#08234f' },
  gold: { light: '#fff0a0', mid: '#ffc530', dark: '#c27a07', line: '#5c3300' },
  orange: { light: '#ffd27a', mid: '#ff8f1f', dark: '#c04f00', line: '#5a2400' },
  purple: { light: '#e2a6ff', mid: '#a34be0', dark: '#5e1a9c', line: '#2c0850' },
  pink: { light: '#ffb8dc', mid: '#ff5aa8', dark: '#b8216b', line: '#560a30' },
  teal: { light: '#8ff5e4', mid: '#1fc6b0', dark: '#0b7a6c', line: '#033a33' },
  grey: { light: '#e6e6ee', mid: '#a4a4b8', dark: '#5e5e74', line: '#23232f' },
  black: { light: '#5a5a66', mid: '#2c2c36', dark: '#121218', line: '#000000' },
};

// The eight cities: a sky, a ground, an accent hue and an emblem for each.
export const cities = [
  { n: 1, name: 'Atlantic', sky: ['#1b4f8f', '#0a2144'], ground: '#0d3b5e', hue: 'blue', glow: '#8fd8ff', emblem: 'lighthouse' },
  { n: 2, name: 'Caribbean', sky: ['#1fb5c9', '#0b4f70'], ground: '#0a6a5a', hue: 'teal', glow: '#ffe08a', emblem: 'palm-tree' },
  { n: 3, name: 'Moscow', sky: ['#8a1c2c', '#2a0610'], ground: '#4a0c18', hue: 'red', glow: '#ffd27a', emblem: 'dome' },
  { n: 4, name: 'Macau', sky: ['#c2261c', '#3d0707'], ground: '#6b0f0b', hue: 'orange', glow: '#ffd966', emblem: 'red-paper-lantern' },
  { n: 5, name: 'London', sky: ['#3c4a7a', '#141a33'], ground: '#23294a', hue: 'grey', glow: '#cfd8ff', emblem: 'clocktower' },
  { n: 6, name: 'Paris', sky: ['#c25a9c', '#3b1240'], ground: '#5a1d5c', hue: 'pink', glow: '#ffd0f0', emblem: 'tower' },
  { n: 7, name: 'Dubai', sky: ['#e59a2c', '#5a2a0a'], ground: '#7a4a12', hue: 'gold', glow: '#fff0a0', emblem: 'two-hump-camel' },
  { n: 8, name: 'Vegas', sky: ['#7a1fa8', '#1a0633'], ground: '#35105a', hue: 'purple', glow: '#f7a6ff', emblem: 'slot-machine' },
];

// The eight slot themes, in the order of their numbers.
export const themes = [
  { n: 1, name: 'Farm', sky: ['#7fd3ff', '#2f8fd6'], ground: '#4f9e2a', hue: 'green', icon: 'cow-face' },
  { n: 2, name: 'China', sky: ['#d2322a', '#5a0a0a'], ground: '#8a1a10', hue: 'red', icon: 'dragon-face' },
  { n: 3, name: 'Egypt', sky: ['#f2c46a', '#b5702a'], ground: '#c48f3f', hue: 'gold', icon: 'two-hump-camel' },
  { n: 4, name: 'Classic', sky: ['#5a1f8f', '#1f0838'], ground: '#35105a', hue: 'purple', icon: 'slot-machine' },
  { n: 5, name: 'Christmas', sky: ['#1f5f9f', '#0a1f40'], ground: '#e8f2ff', hue: 'red', icon: 'santa-claus' },
  { n: 6, name: 'Sports', sky: ['#2fa84f', '#0d4a1f'], ground: '#1f7a36', hue: 'blue', icon: 'soccer-ball' },
  { n: 7, name: 'Ninja', sky: ['#3a2a4f', '#0d0814'], ground: '#1f1428', hue: 'black', icon: 'ninja' },
  { n: 8, name: 'Aliens', sky: ['#1f8f7a', '#061f24'], ground: '#0d3f3a', hue: 'teal', icon: 'alien' },
];

// The colours of the thirty paylines, in the order of their numbers.
export const paylines = [
  [246, 244, 26], [3, 133, 250], [128, 200, 53], [3, 222, 250], [232, 3, 250],
  [21, 250, 3], [250, 153, 3], [250, 71, 3], [203, 51, 80], [128, 3, 250],
  [3, 250, 242], [196, 3, 250], [192, 250, 23], [158, 2, 50], [69, 208, 255],
  [252, 121, 156], [253, 175, 121], [198, 252, 121], [252, 127, 121], [203, 52, 51],
  [37, 146, 52], [121, 198, 252], [184, 252, 121], [246, 9, 7], [93, 93, 93],
  [7, 76, 246], [176, 7, 246], [6, 15, 205], [155, 117, 56], [246, 7, 156],
];

export function rgb([r, g, b]) {
  return `rgb(${r},${g},${b})`;
}

// Mixes a colour towards white by `amount` (0 to 1).
export function lighten([r, g, b], amount) {
  return [r, g, b].map((c) => Math.round(c + (255 - c) * amount));
}
