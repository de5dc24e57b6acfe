// Short tonal loops of a few bars: a pad on the chords, a bass, a melody that keeps to the
// scale and lands on chord tones, and a light drum pattern. Everything is placed on a
// circular track, so the last bar runs straight into the first.
import { Track, note, drum, mtof, seeded, lowpass } from './audio.mjs';

const STEPS = 16;

function nearest(pool, target) {
  return pool.reduce((best, m) => (Math.abs(m - target) < Math.abs(best - target) ? m : best), pool[0]);
}

// The melody: one rhythm for the whole loop, pitches walking the scale towards chord tones.
function melody(style, rand) {
  const { key, scale, chords, bars, leadOctave = 1, density = 0.55 } = style;
  const low = key + 12 * leadOctave - 3;
  const high = low + 17;
  const scalePool = [];
  for (let m = low; m <= high; m++) if (scale.includes((((m - key) % 12) + 12) % 12)) scalePool.push(m);
  const rhythm = [];
  for (let s = 0; s < STEPS / 2; s++) rhythm.push(s === 0 || rand() < density);
  const notes = [];
  let prev = nearest(scalePool, key + 12 * leadOctave + 4);
  for (let b = 0; b < bars; b++) {
    const chordPool = scalePool.filter((m) => chords[b].some((c) => (((m - key - c) % 12) + 12) % 12 === 0));
    for (let s = 0; s < STEPS / 2; s++) {
      if (!rhythm[s]) continue;
      let m;
      if (s % 2 === 0) m = nearest(chordPool, prev + (rand() < 0.5 ? -2 : 2));
      else {
        const i = scalePool.indexOf(nearest(scalePool, prev));
        const step = rand() < 0.5 ? -1 : 1;
        m = scalePool[Math.max(0, Math.min(scalePool.length - 1, i + step))];
      }
      let len = 1;
      while (s + len < STEPS / 2 && !rhythm[s + len]) len++;
      notes.push({ bar: b, step: s * 2, steps: len * 2, midi: m });
      prev = m;
    }
  }
  return notes;
}

export function composeLoop(style) {
  const { bpm, bars, key, chords, seed = 1, swing = 0 } = style;
  const beat = 60 / bpm;
  const step = beat / 4;
  const barLen = beat * 4;
  const track = new Track(barLen * bars, { channels: 2, loop: true });
  const rand = seeded(seed);
  const at = (bar, s) => bar * barLen + s * step + (s % 2 === 1 ? swing * step : 0);

  // The pad holds each bar's chord, voiced around the octave above the key.
  const pad = style.pad ?? { voice: 'sine', gain: 0.12 };
  for (let b = 0; b < bars; b++) {
    chords[b].forEach((c, i) => {
      const m = key + 12 + c;
      const sig = note(pad.voice, mtof(m), barLen * 1.05, { env: { attack: 0.25, decay: 0.3, sustain: 0.8, release: 0.35 }, vibrato: 0.002 });
      track.mix(sig, b * barLen, (i - 1) * 0.4, pad.gain);
    });
  }

  // The bass plays the root on its pattern's steps.
  const bass = style.bass ?? { voice: 'triangle', pattern: 'x.......x.......', gain: 0.32 };
  for (let b = 0; b < bars; b++) {
    const root = key - 12 + chords[b][0];
    [...bass.pattern].forEach((ch, s) => {
      if (ch === '.') return;
      const m = ch === 'o' ? root + 7 : root;
      track.mix(lowpass(note(bass.voice, mtof(m), step * 3.5, { env: { attack: 0.005, decay: 0.25, sustain: 0.3, release: 0.05 } }), 900), at(b, s), 0, bass.gain);
    });
  }

  // An arpeggio, if the style has one, walks the chord in sixteenths or eighths.
  if (style.arp) {
    const { voice, every = 2, gain = 0.1, octave = 1 } = style.arp;
    for (let b = 0; b < bars; b++) {
      const tones = [...chords[b], chords[b][0] + 12];
      for (let s = 0, k = 0; s < STEPS; s += every, k++) {
        const m = key + 12 * octave + tones[k % tones.length];
        track.mix(note(voice, mtof(m), step * every * 1.5, { seed: k }), at(b, s), k % 2 ? 0.35 : -0.35, gain);
      }
    }
  }

  const lead = style.lead ?? { voice: 'epiano', gain: 0.22 };
  for (const n of melody(style, rand)) {
    const sig = note(lead.voice, mtof(n.midi), step * n.steps * (lead.legato ?? 0.95), { seed: n.midi, vibrato: lead.vibrato ?? 0, bright: lead.bright });
    track.mix(sig, at(n.bar, n.step), 0.1, lead.gain);
  }

  for (const [kind, pattern, gain] of style.drums ?? []) {
    const hit = drum(kind, seed);
    for (let b = 0; b < bars; b++) {
      [...pattern].forEach((ch, s) => {
        if (ch !== '.') track.mix(hit, at(b, s), kind === 'hat' || kind === 'shaker' ? 0.3 : 0, gain * (ch === 'X' ? 1.3 : 1));
      });
    }
  }

  track.room({ mix: style.room ?? 0.22 });
  return track.finish(style.peak ?? 0.6);
}
