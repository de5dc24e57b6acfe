// Every sound of the game, synthesised: the background loops, the slot machine's effects
// and the table games' effects. Effects are short and soft; loops have no seam.
import { Track, note, drum, noise, lowpass, highpass, shape, mtof, seeded, RATE } from '../lib/audio.mjs';
import { composeLoop } from '../lib/music.mjs';

const major = [0, 2, 4, 5, 7, 9, 11];
const minor = [0, 2, 3, 5, 7, 8, 10];
const majorPent = [0, 2, 4, 7, 9];
const minorPent = [0, 3, 5, 7, 10];
const hijaz = [0, 1, 4, 5, 7, 8, 10];
const lydian = [0, 2, 4, 6, 7, 9, 11];

const I = [0, 4, 7];
const ii = [2, 5, 9];
const IV = [5, 9, 12];
const V = [7, 11, 14];
const vi = [9, 12, 16];
const Imaj7 = [0, 4, 7, 11];
const ii7 = [2, 5, 9, 12];
const V7 = [7, 11, 14, 17];
const vi7 = [9, 12, 16, 19];
const i = [0, 3, 7];
const iv = [5, 8, 12];
const v = [7, 10, 14];
const VI = [8, 12, 15];
const VII = [10, 14, 17];

// The loops. Each ends on a chord that leads back to its first.
export const loops = {
  Home: {
    bpm: 92, bars: 8, key: 53, scale: major, seed: 11, swing: 0.25,
    chords: [Imaj7, vi7, ii7, V7, Imaj7, vi7, ii7, V7],
    pad: { voice: 'sine', gain: 0.1 }, lead: { voice: 'epiano', gain: 0.24 },
    bass: { voice: 'sine', pattern: 'x.....x.x.......', gain: 0.4 },
    drums: [['hat', '..x...x...x...x.', 0.12], ['kick', 'x.......x.......', 0.35], ['shaker', 'x.x.x.x.x.x.x.x.', 0.06]],
  },
  Ingame: {
    bpm: 104, bars: 4, key: 58, scale: majorPent, seed: 23, density: 0.45,
    chords: [I, IV, vi, V],
    pad: { voice: 'organ', gain: 0.07 }, lead: { voice: 'bell', gain: 0.18 },
    arp: { voice: 'sine', every: 2, gain: 0.06, octave: 1 },
    bass: { voice: 'triangle', pattern: 'x...o...x...o...', gain: 0.3 },
    drums: [['hat', 'x.x.x.x.x.x.x.x.', 0.08], ['kick', 'x.......x.......', 0.3]],
  },
  theme1: {
    bpm: 120, bars: 4, key: 55, scale: majorPent, seed: 31, density: 0.6,
    chords: [I, IV, I, V],
    pad: { voice: 'organ', gain: 0.05 }, lead: { voice: 'pluck', gain: 0.4, bright: 0.9 },
    bass: { voice: 'triangle', pattern: 'x...o...x...o...', gain: 0.34 },
    drums: [['kick', 'x.......x.......', 0.3], ['snare', '....x.......x...', 0.12], ['shaker', 'x.x.x.x.x.x.x.x.', 0.07]],
  },
  theme2: {
    bpm: 96, bars: 4, key: 62, scale: majorPent, seed: 41, density: 0.5,
    chords: [[0, 7, 14], [9, 16, 21], [4, 11, 16], [7, 14, 19]],
    pad: { voice: 'sine', gain: 0.1 }, lead: { voice: 'pluck', gain: 0.42, bright: 0.7 },
    bass: { voice: 'sine', pattern: 'x.......x.......', gain: 0.35 },
    drums: [['tom', 'x.....x...x.....', 0.18], ['hat', '....x.......x...', 0.06]],
  },
  theme3: {
    bpm: 100, bars: 4, key: 50, scale: hijaz, seed: 53, density: 0.6,
    chords: [[0, 4, 7], [1, 5, 8], [0, 4, 7], [-2, 1, 5]],
    pad: { voice: 'saw', gain: 0.04 }, lead: { voice: 'saw', gain: 0.16, vibrato: 0.006, legato: 0.9 },
    bass: { voice: 'sine', pattern: 'x..x..x.....x...', gain: 0.36 },
    drums: [['tom', 'x..x..x...x.x...', 0.2], ['hat', '..x...x...x...x.', 0.07]],
  },
  theme4: {
    bpm: 110, bars: 4, key: 60, scale: major, seed: 61, swing: 0.33,
    chords: [Imaj7, vi7, ii7, V7],
    pad: { voice: 'organ', gain: 0.06 }, lead: { voice: 'bell', gain: 0.2 },
    bass: { voice: 'triangle', pattern: 'x...x...x...x...', gain: 0.3 },
    drums: [['hat', 'x..xx..xx..xx..x', 0.08], ['kick', 'x.......x.......', 0.28], ['snare', '....x.......x...', 0.08]],
  },
  theme5: {
    bpm: 112, bars: 4, key: 53, scale: major, seed: 71, density: 0.5,
    chords: [I, vi, IV, V],
    pad: { voice: 'organ', gain: 0.06 }, lead: { voice: 'bell', gain: 0.22 },
    bass: { voice: 'triangle', pattern: 'x...o...x...o...', gain: 0.3 },
    drums: [['shaker', 'xxxxxxxxxxxxxxxx', 0.06], ['kick', 'x.......x.......', 0.26]],
  },
  theme6: {
    bpm: 128, bars: 4, key: 52, scale: majorPent, seed: 83, density: 0.55,
    chords: [I, V, vi, IV],
    pad: { voice: 'saw', gain: 0.04 }, lead: { voice: 'square', gain: 0.12 },
    bass: { voice: 'triangle', pattern: 'x.x.x.x.x.x.x.x.', gain: 0.26 },
    drums: [['kick', 'x...x...x...x...', 0.34], ['clap', '....x.......x...', 0.16], ['hat', '..x...x...x...x.', 0.08]],
  },
  theme7: {
    bpm: 90, bars: 4, key: 57, scale: minorPent, seed: 97, density: 0.5,
    chords: [i, VI, iv, v],
    pad: { voice: 'sine', gain: 0.09 }, lead: { voice: 'pluck', gain: 0.4, bright: 0.6 },
    bass: { voice: 'sine', pattern: 'x.......x.......', gain: 0.34 },
    drums: [['taiko', 'x.....x...x.....', 0.22], ['hat', '....x.......x...', 0.05]],
  },
  theme8: {
    bpm: 100, bars: 4, key: 55, scale: lydian, seed: 101, density: 0.45,
    chords: [I, [2, 6, 9], I, [-1, 2, 6]],
    pad: { voice: 'epiano', gain: 0.06 }, lead: { voice: 'bell', gain: 0.18, vibrato: 0.01 },
    arp: { voice: 'sine', every: 1, gain: 0.04, octave: 2 },
    bass: { voice: 'sine', pattern: 'x.....x...x.....', gain: 0.34 },
    drums: [['kick', 'x.......x.......', 0.26], ['hat', '..x...x...x...x.', 0.06]],
  },
};

// A sequence of notes of one voice: [midi, start, length] in seconds.
function play(track, voice, notes, gain = 0.3, opts = {}) {
  for (const [m, start, len] of notes) track.mix(note(voice, mtof(m), len, opts), start, 0, gain);
  return track;
}

function coinHit(pitch = 1, seed = 1) {
  const rand = seeded(seed);
  const out = new Float32Array(Math.round(0.4 * RATE));
  for (const f of [2100, 3050, 4250, 5600]) {
    const partial = note('sine', f * pitch * (1 + (rand() - 0.5) * 0.02), 0.4, { env: { attack: 0.001, decay: 0.3, sustain: 0, release: 0.05 } });
    for (let k = 0; k < out.length; k++) out[k] += partial[k] * (f < 3000 ? 0.5 : 0.25);
  }
  const tick = shape(highpass(noise(0.02, seed), 3000), (t) => Math.exp(-t * 300));
  for (let k = 0; k < tick.length; k++) out[k] += tick[k] * 0.5;
  return out;
}

const effects = {
  TapBt: () => {
    const t = new Track(0.09);
    t.mix(note('sine', 1150, 0.08, { glide: -0.25, env: { attack: 0.001, decay: 0.05, sustain: 0, release: 0.02 } }), 0, 0, 0.6);
    t.mix(shape(highpass(noise(0.01, 5), 2000), (x) => Math.exp(-x * 400)), 0, 0, 0.2);
    return t.finish(0.45);
  },
  CoinDrop: () => new Track(0.45).mix(coinHit(1, 3), 0).mix(coinHit(1.12, 4), 0.09, 0, 0.4).finish(0.5),
  BigCoins: () => {
    const t = new Track(1.8);
    const rand = seeded(9);
    for (let k = 0; k < 28; k++) t.mix(coinHit(0.85 + rand() * 0.4, k), rand() * 1.35, 0, 0.5 + rand() * 0.4);
    return t.room({ mix: 0.15 }).finish(0.55);
  },
  BigWin: () => {
    const t = new Track(2.6);
    const fan = [[60, 0, 0.14], [64, 0.14, 0.14], [67, 0.28, 0.14], [72, 0.42, 1.6]];
    play(t, 'saw', fan.map(([m, s, l]) => [m, s, l]), 0.2);
    play(t, 'saw', fan.map(([m, s, l]) => [m - 12, s, l]), 0.12);
    play(t, 'organ', [[64, 0.42, 1.6], [67, 0.42, 1.6], [76, 0.42, 1.6]], 0.12);
    [84, 88, 91, 96, 91, 96].forEach((m, k) => t.mix(note('bell', mtof(m), 1), 0.5 + k * 0.12, 0, 0.12));
    t.mix(drum('kick'), 0.42, 0, 0.5);
    return t.room({ mix: 0.3 }).finish(0.6);
  },
  Bonus: () => {
    const t = new Track(1.7);
    [72, 76, 79, 84, 88, 91, 96].forEach((m, k) => t.mix(note('bell', mtof(m), 0.9), k * 0.08, 0, 0.25));
    play(t, 'sine', [[72, 0.56, 1], [76, 0.56, 1], [79, 0.56, 1]], 0.15);
    return t.room({ mix: 0.35 }).finish(0.55);
  },
  ChestOpen: () => {
    const t = new Track(1.5);
    const creak = lowpass(note('saw', 140, 0.45, { glide: 0.5, vibrato: 0.03, env: { attack: 0.05, decay: 0.3, sustain: 0.5, release: 0.1 } }), 1200);
    t.mix(creak, 0, 0, 0.25);
    t.mix(drum('tom'), 0.42, 0, 0.3);
    [79, 83, 86, 91].forEach((m, k) => t.mix(note('bell', mtof(m), 1), 0.48 + k * 0.05, 0, 0.18));
    return t.room({ mix: 0.3 }).finish(0.55);
  },
  EmptyBox: () => {
    const t = new Track(0.9);
    t.mix(lowpass(drum('tom'), 600), 0, 0, 0.5);
    play(t, 'triangle', [[64, 0.12, 0.25], [60, 0.38, 0.45]], 0.22, { vibrato: 0.01 });
    return t.room({ mix: 0.2 }).finish(0.45);
  },
  FinishedSpin: () => {
    const t = new Track(0.22);
    t.mix(lowpass(shape(noise(0.05, 12), (x) => Math.exp(-x * 90)), 1500), 0, 0, 0.6);
    t.mix(note('sine', 180, 0.18, { glide: -0.3, env: { attack: 0.001, decay: 0.12, sustain: 0, release: 0.04 } }), 0, 0, 0.5);
    return t.finish(0.45);
  },
  LevelUp: () => {
    const t = new Track(1.8);
    [60, 64, 67, 72, 76, 79].forEach((m, k) => t.mix(note('triangle', mtof(m), 0.25), k * 0.09, 0, 0.22));
    play(t, 'organ', [[72, 0.55, 1.1], [76, 0.55, 1.1], [79, 0.55, 1.1], [84, 0.55, 1.1]], 0.1);
    [91, 96].forEach((m, k) => t.mix(note('bell', mtof(m), 1), 0.6 + k * 0.1, 0, 0.12));
    return t.room({ mix: 0.3 }).finish(0.55);
  },
  TheLines: () => {
    const t = new Track(0.8);
    [76, 79, 84].forEach((m, k) => t.mix(note('bell', mtof(m), 0.6), k * 0.07, 0, 0.3));
    return t.room({ mix: 0.25 }).finish(0.5);
  },
  // The reels' whirr: one second of ticks at a steady rate over a soft rush.
  Spining: () => {
    const t = new Track(1, { loop: true });
    const rush = lowpass(highpass(noise(1, 21), 300), 2500);
    t.mix(rush, 0, 0, 0.12);
    const tick = lowpass(shape(noise(0.015, 22), (x) => Math.exp(-x * 500)), 4000);
    for (let k = 0; k < 20; k++) t.mix(tick, k / 20, 0, k % 2 ? 0.35 : 0.5);
    t.process((x) => lowpass(x, 6000));
    return t.finish(0.35);
  },
  // The ball on the track: a rumble that swells twice a loop, with faint clicks.
  ball_rolling: () => {
    const t = new Track(2, { loop: true });
    const rumble = lowpass(noise(2, 31), 500);
    shape(rumble, (x) => 0.7 + 0.3 * Math.sin(Math.PI * 2 * x));
    t.mix(rumble, 0, 0, 0.8);
    const click = highpass(shape(noise(0.008, 32), (x) => Math.exp(-x * 600)), 2500);
    for (let k = 0; k < 12; k++) t.mix(click, k / 6 + 0.03, 0, 0.1);
    t.process((x) => lowpass(x, 3000));
    return t.finish(0.4);
  },
  ball_stopped: () => {
    const t = new Track(0.35);
    t.mix(note('bell', 2600, 0.2), 0, 0, 0.25);
    t.mix(lowpass(shape(noise(0.04, 41), (x) => Math.exp(-x * 120)), 2000), 0, 0, 0.5);
    t.mix(note('sine', 320, 0.15, { env: { attack: 0.001, decay: 0.1, sustain: 0, release: 0.03 } }), 0.01, 0, 0.3);
    return t.finish(0.45);
  },
  player_win: () => {
    const t = new Track(1.1);
    [67, 72, 76, 79].forEach((m, k) => t.mix(note('epiano', mtof(m), 0.7), k * 0.1, 0, 0.25));
    return t.room({ mix: 0.25 }).finish(0.5);
  },
  banker_win: () => {
    const t = new Track(1.1);
    [74, 71, 67, 79].forEach((m, k) => t.mix(note('epiano', mtof(m), 0.7), k * 0.1, 0, 0.25));
    return t.room({ mix: 0.25 }).finish(0.5);
  },
  tie: () => {
    const t = new Track(0.9);
    [72, 72].forEach((m, k) => t.mix(note('bell', mtof(m + k * 7), 0.7), k * 0.16, 0, 0.25));
    return t.room({ mix: 0.25 }).finish(0.45);
  },
  effect: () => {
    const t = new Track(0.9);
    const whoosh = highpass(lowpass(noise(0.5, 51), 3000), 600);
    shape(whoosh, (x, f) => Math.sin(Math.PI * f) ** 2);
    t.mix(whoosh, 0, 0, 0.35);
    [88, 91, 96].forEach((m, k) => t.mix(note('bell', mtof(m), 0.5), 0.25 + k * 0.06, 0, 0.12));
    return t.room({ mix: 0.3 }).finish(0.45);
  },
  moneyGain: () => {
    const t = new Track(1.2);
    for (let k = 0; k < 6; k++) t.mix(coinHit(1 + k * 0.05, 60 + k), k * 0.07, 0, 0.45);
    [79, 84, 88].forEach((m, k) => t.mix(note('bell', mtof(m), 0.6), 0.45 + k * 0.06, 0, 0.16));
    return t.room({ mix: 0.2 }).finish(0.5);
  },
  sendcard: () => {
    const t = new Track(0.13);
    const flick = highpass(lowpass(noise(0.12, 71), 6000), 1200);
    shape(flick, (x) => Math.min(1, x / 0.006) * Math.exp(-x * 45));
    t.mix(flick, 0, 0, 0.7);
    return t.finish(0.4);
  },
};

// The win jingles of each slot theme, in its own scale and voice: four or five notes.
function themeWin(n, count) {
  const s = loops[`theme${n}`];
  const voice = s.lead.voice === 'square' || s.lead.voice === 'saw' ? 'triangle' : s.lead.voice;
  const t = new Track(0.35 + count * 0.12 + 0.8);
  const steps = [0, 1, 2, 3, 4, 5, 6].map((k) => s.scale[k % s.scale.length] + 12 * Math.floor(k / s.scale.length));
  for (let k = 0; k < count; k++) {
    const m = s.key + 12 + steps[(k * 2) % steps.length];
    t.mix(note(voice, mtof(m), 0.6, { seed: k, bright: 0.8 }), k * 0.11, 0, 0.3);
  }
  const end = count * 0.11;
  for (const c of [0, 4, 7]) t.mix(note('bell', mtof(s.key + 24 + c), 0.8), end, 0, 0.1);
  return t.room({ mix: 0.25 }).finish(0.5);
}

export function jobs() {
  const list = [];
  for (const [name, style] of Object.entries(loops)) {
    list.push({ out: `music/BackgroundMusic/${name}.mp3`, make: () => composeLoop(style) });
  }
  for (let n = 1; n <= 8; n++) {
    for (const count of [4, 5]) list.push({ out: `music/SlotsSound/theme${n}_${count}.mp3`, make: () => themeWin(n, count) });
  }
  const slotNames = ['BigCoins', 'BigWin', 'Bonus', 'ChestOpen', 'CoinDrop', 'EmptyBox', 'FinishedSpin', 'LevelUp', 'Spining', 'TapBt', 'TheLines'];
  for (const name of slotNames) list.push({ out: `music/SlotsSound/${name}.mp3`, make: effects[name] });
  const tableNames = ['ball_rolling', 'ball_stopped', 'banker_win', 'effect', 'moneyGain', 'player_win', 'sendcard', 'tie'];
  for (const name of tableNames) list.push({ out: `music/Sounds/${name}.mp3`, make: effects[name] });
  return list;
}
