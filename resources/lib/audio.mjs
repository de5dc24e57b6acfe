// A small synthesiser: sample arrays, notes with envelopes, a few voices, filters and a
// room. Loops are written circularly: a note that runs past the end carries on at the start,
// and filters and the room are run over repeats of the loop, so its end meets its start.

export const RATE = 44100;

export function mtof(m) {
  return 440 * 2 ** ((m - 69) / 12);
}

// A seeded generator, so that every build makes the same sounds.
export function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export class Track {
  constructor(seconds, { channels = 1, loop = false } = {}) {
    this.length = Math.max(1, Math.round(seconds * RATE));
    this.loop = loop;
    this.channels = Array.from({ length: channels }, () => new Float32Array(this.length));
  }

  // Adds a mono signal at `start` seconds, panned from -1 (left) to 1 (right).
  mix(signal, start, pan = 0, gain = 1) {
    const at = Math.round(start * RATE);
    const n = this.channels.length;
    const gains = n === 1 ? [gain] : [gain * Math.min(1, 1 - pan), gain * Math.min(1, 1 + pan)];
    for (let i = 0; i < signal.length; i++) {
      let k = at + i;
      if (k >= this.length || k < 0) {
        if (!this.loop) continue;
        k = ((k % this.length) + this.length) % this.length;
      }
      for (let c = 0; c < n; c++) this.channels[c][k] += signal[i] * gains[c];
    }
    return this;
  }

  // Runs fn(channel) over the samples; for loops, over three repeats, keeping the last, so
  // that filters and echoes settle into the loop.
  process(fn) {
    this.channels = this.channels.map((ch) => {
      if (!this.loop) return fn(ch);
      const three = new Float32Array(ch.length * 3);
      three.set(ch, 0);
      three.set(ch, ch.length);
      three.set(ch, ch.length * 2);
      return fn(three).slice(ch.length * 2);
    });
    return this;
  }

  room({ mix = 0.2, size = 1 } = {}) {
    return this.process((x) => reverb(x, mix, size));
  }

  // Scales to the given peak and rounds off a one-shot's ends against clicks.
  finish(peak = 0.7) {
    let max = 0;
    for (const ch of this.channels) for (const s of ch) max = Math.max(max, Math.abs(s));
    const k = max > 0 ? peak / max : 1;
    const fade = this.loop ? 0 : Math.min(this.length >> 2, Math.round(0.004 * RATE));
    for (const ch of this.channels) {
      for (let i = 0; i < ch.length; i++) ch[i] = Math.tanh(ch[i] * k * 1.1) / Math.tanh(1.1);
      for (let i = 0; i < fade; i++) {
        ch[i] *= i / fade;
        ch[ch.length - 1 - i] *= i / fade;
      }
    }
    return { rate: RATE, channels: this.channels };
  }
}

// Attack, decay to sustain, release at the end: a gain for each sample.
export function envelope(n, { attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.05 } = {}) {
  const env = new Float32Array(n);
  const a = Math.max(1, attack * RATE);
  const d = Math.max(1, decay * RATE);
  const r = Math.max(1, release * RATE);
  for (let i = 0; i < n; i++) {
    let g = i < a ? i / a : i < a + d ? 1 - ((i - a) / d) * (1 - sustain) : sustain;
    const left = n - i;
    if (left < r) g *= left / r;
    env[i] = g;
  }
  return env;
}

const TAU = Math.PI * 2;

// One note of a voice: 'sine', 'triangle', 'square', 'saw', 'organ', 'bell', 'pluck', 'epiano'.
export function note(voice, freq, seconds, opts = {}) {
  const n = Math.max(1, Math.round(seconds * RATE));
  if (voice === 'pluck') return pluck(freq, n, opts);
  const out = new Float32Array(n);
  const env = envelope(n, opts.env ?? envelopes[voice] ?? {});
  const vib = opts.vibrato ?? 0;
  const glide = opts.glide ?? 0;
  let phase = 0;
  let mphase = 0;
  for (let i = 0; i < n; i++) {
    const t = i / RATE;
    const f = freq * (1 + vib * Math.sin(TAU * 5.5 * t)) * (1 + glide * (i / n));
    phase += f / RATE;
    const p = phase % 1;
    let s;
    switch (voice) {
      case 'triangle':
        s = 4 * Math.abs(p - 0.5) - 1;
        break;
      case 'square':
        s = (p < 0.5 ? 1 : -1) * 0.6 + Math.sin(TAU * phase) * 0.4;
        break;
      case 'saw':
        s = 0.5 * (2 * p - 1) + 0.5 * Math.sin(TAU * phase);
        break;
      case 'organ':
        s = (Math.sin(TAU * phase) + 0.5 * Math.sin(TAU * 2 * phase) + 0.25 * Math.sin(TAU * 3 * phase)) / 1.75;
        break;
      case 'bell': {
        // Two-operator FM with an inharmonic ratio and a fading index.
        mphase += (f * 3.5) / RATE;
        const index = 2.5 * Math.exp(-t * 6);
        s = Math.sin(TAU * phase + index * Math.sin(TAU * mphase));
        break;
      }
      case 'epiano': {
        mphase += f / RATE;
        const index = 1.2 * Math.exp(-t * 4) + 0.15;
        s = Math.sin(TAU * phase + index * Math.sin(TAU * mphase));
        break;
      }
      default:
        s = Math.sin(TAU * phase);
    }
    out[i] = s * env[i];
  }
  return out;
}

const envelopes = {
  sine: { attack: 0.01, decay: 0.2, sustain: 0.5, release: 0.08 },
  triangle: { attack: 0.01, decay: 0.15, sustain: 0.5, release: 0.08 },
  square: { attack: 0.01, decay: 0.1, sustain: 0.4, release: 0.06 },
  saw: { attack: 0.02, decay: 0.2, sustain: 0.5, release: 0.1 },
  organ: { attack: 0.03, decay: 0.2, sustain: 0.7, release: 0.1 },
  bell: { attack: 0.002, decay: 1.2, sustain: 0.0, release: 0.2 },
  epiano: { attack: 0.003, decay: 0.9, sustain: 0.2, release: 0.15 },
};

// A plucked string by the Karplus-Strong method; `bright` sets how long the top lasts.
function pluck(freq, n, { bright = 0.5, seed = 1 } = {}) {
  const rand = seeded(seed + Math.round(freq));
  const period = Math.max(2, Math.round(RATE / freq));
  const line = new Float32Array(period);
  for (let i = 0; i < period; i++) line[i] = rand() * 2 - 1;
  const out = new Float32Array(n);
  const damp = 0.996 - (1 - bright) * 0.01;
  let prev = 0;
  for (let i = 0; i < n; i++) {
    const k = i % period;
    const v = line[k];
    out[i] = v;
    line[k] = damp * (0.5 * (v + prev));
    prev = v;
  }
  // A short ramp on both ends keeps the noise burst of the attack from clicking.
  const attack = Math.min(n, Math.round(0.002 * RATE));
  for (let i = 0; i < attack; i++) out[i] *= i / attack;
  const release = Math.min(n, Math.round(0.03 * RATE));
  for (let i = 0; i < release; i++) out[n - 1 - i] *= i / release;
  return out;
}

export function noise(seconds, seed = 7) {
  const rand = seeded(seed);
  const out = new Float32Array(Math.round(seconds * RATE));
  for (let i = 0; i < out.length; i++) out[i] = rand() * 2 - 1;
  return out;
}

// One-pole filters, cutoff in Hz; they work in place.
export function lowpass(x, cutoff) {
  const a = 1 - Math.exp((-TAU * cutoff) / RATE);
  let y = 0;
  for (let i = 0; i < x.length; i++) {
    y += a * (x[i] - y);
    x[i] = y;
  }
  return x;
}

export function highpass(x, cutoff) {
  const a = Math.exp((-TAU * cutoff) / RATE);
  let prevX = 0;
  let y = 0;
  for (let i = 0; i < x.length; i++) {
    y = a * (y + x[i] - prevX);
    prevX = x[i];
    x[i] = y;
  }
  return x;
}

export function shape(x, env) {
  for (let i = 0; i < x.length; i++) x[i] *= env(i / RATE, i / x.length);
  return x;
}

// Drums: a kick that falls in pitch, a noisy snare, a hat, a hand drum and a big low drum.
export function drum(kind, seed = 3) {
  switch (kind) {
    case 'kick': {
      const n = Math.round(0.35 * RATE);
      const out = new Float32Array(n);
      let phase = 0;
      for (let i = 0; i < n; i++) {
        const t = i / RATE;
        phase += (50 + 90 * Math.exp(-t * 30)) / RATE;
        out[i] = Math.sin(TAU * phase) * Math.exp(-t * 9);
      }
      return out;
    }
    case 'snare':
      return shape(highpass(noise(0.2, seed), 1200), (t) => Math.exp(-t * 22) * 0.7);
    case 'clap':
      return shape(highpass(noise(0.18, seed), 900), (t) => (Math.exp(-t * 30) + 0.6 * Math.exp(-Math.abs(t - 0.012) * 400)) * 0.6);
    case 'hat':
      return shape(highpass(noise(0.06, seed), 7000), (t) => Math.exp(-t * 70) * 0.5);
    case 'shaker':
      return shape(highpass(noise(0.09, seed), 5000), (t) => Math.sin(Math.PI * Math.min(1, t / 0.09)) * 0.35);
    case 'tom': {
      const n = Math.round(0.3 * RATE);
      const out = new Float32Array(n);
      let phase = 0;
      for (let i = 0; i < n; i++) {
        const t = i / RATE;
        phase += (180 + 80 * Math.exp(-t * 20)) / RATE;
        out[i] = Math.sin(TAU * phase) * Math.exp(-t * 12);
      }
      return out;
    }
    case 'taiko': {
      const n = Math.round(0.7 * RATE);
      const out = new Float32Array(n);
      const hit = lowpass(noise(0.7, seed), 300);
      let phase = 0;
      for (let i = 0; i < n; i++) {
        const t = i / RATE;
        phase += (70 + 40 * Math.exp(-t * 12)) / RATE;
        out[i] = (Math.sin(TAU * phase) + hit[i] * 2) * Math.exp(-t * 5) * 0.7;
      }
      return out;
    }
    default:
      throw new Error(`no drum ${kind}`);
  }
}

// A Schroeder room: four combs into two all-passes, mixed under the dry signal.
export function reverb(x, mix = 0.2, size = 1) {
  const combs = [1557, 1617, 1491, 1422].map((d) => Math.round(d * size));
  const wet = new Float32Array(x.length);
  for (const d of combs) {
    const buf = new Float32Array(d);
    let k = 0;
    let lp = 0;
    for (let i = 0; i < x.length; i++) {
      const out = buf[k];
      lp = out * 0.7 + lp * 0.3;
      buf[k] = x[i] + lp * 0.8;
      wet[i] += out * 0.25;
      k = (k + 1) % d;
    }
  }
  for (const d of [225, 556]) {
    const buf = new Float32Array(d);
    let k = 0;
    for (let i = 0; i < wet.length; i++) {
      const b = buf[k];
      const v = wet[i];
      buf[k] = v + b * 0.5;
      wet[i] = b - v * 0.5;
      k = (k + 1) % d;
    }
  }
  const out = new Float32Array(x.length);
  for (let i = 0; i < x.length; i++) out[i] = x[i] + wet[i] * mix;
  return out;
}
