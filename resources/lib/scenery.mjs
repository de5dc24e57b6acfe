// Grounds and emblems: the casino hall behind the menus, city skylines and the emblems of
// cities and themes. Our own silhouettes stand where the symbol set has no fitting one.
import { rect, circle, ellipse, path, group, polar } from './svg.mjs';
import { brass, night, felt, white } from './palette.mjs';
import { glow, rays } from './kit.mjs';
import { icon } from './icons.mjs';
import { seeded } from './audio.mjs';

// Night hall: a deep gradient, arches of lamps, bokeh lights and a felt floor.
export function hall(doc, w, h, { top = night.mid, bottom = night.deep, floor = felt.dark, lamps = brass.light, seed = 5 } = {}) {
  const rand = seeded(seed);
  const sky = doc.linear([
    [0, top],
    [0.7, bottom],
    [1, bottom],
  ]);
  const parts = [rect(0, 0, w, h, 0, { fill: sky })];
  parts.push(rays(doc, { cx: w / 2, cy: h * 0.35, r: w * 0.75, n: 24, color: white, opacity: 0.06, width: 0.45 }));
  for (let k = 0; k < 40; k++) {
    const x = rand() * w;
    const y = rand() * h * 0.7;
    const r = 6 + rand() * 26;
    parts.push(glow(doc, { cx: x, cy: y, r, color: k % 3 ? lamps : '#ff9ad5', opacity: 0.25 + rand() * 0.25 }));
  }
  // Three arches with lamp beads.
  for (const [cx, span, rise] of [
    [w * 0.5, w * 0.42, h * 0.42],
    [w * 0.12, w * 0.3, h * 0.3],
    [w * 0.88, w * 0.3, h * 0.3],
  ]) {
    const base = h * 0.72;
    parts.push(path(`M${cx - span / 2},${base}V${base - rise * 0.4}A${span / 2},${rise * 0.6} 0 0 1 ${cx + span / 2},${base - rise * 0.4}V${base}`, {
      fill: 'none',
      stroke: brass.dark,
      'stroke-width': 10,
      opacity: 0.55,
    }));
    for (let t = 0; t <= 1.0001; t += 1 / 18) {
      const a = Math.PI * (1 - t);
      const x = cx + (span / 2) * Math.cos(a);
      const y = base - rise * 0.4 - rise * 0.6 * Math.sin(a);
      parts.push(circle(x, y, 4, { fill: brass.hi, opacity: 0.9 }));
      parts.push(glow(doc, { cx: x, cy: y, r: 14, color: lamps, opacity: 0.4 }));
    }
  }
  const ground = doc.linear([
    [0, floor],
    [1, '#020d08'],
  ]);
  parts.push(path(`M0,${h * 0.72}H${w}V${h}H0Z`, { fill: ground }));
  parts.push(rect(0, h * 0.72 - 3, w, 6, 0, { fill: brass.mid, opacity: 0.8 }));
  const vignette = doc.radial(
    [
      [0.55, '#000', 0],
      [1, '#000', 0.55],
    ],
    { cx: 0.5, cy: 0.45, r: 0.75 },
  );
  parts.push(rect(0, 0, w, h, 0, { fill: vignette }));
  return parts.join('');
}

// Silhouettes of our own, in a unit box, base at the bottom.
const SHAPES = {
  dome: (c) =>
    path(
      'M0.5,0.02L0.53,0.1C0.7,0.2 0.78,0.36 0.66,0.5H0.7V0.98H0.3V0.5H0.34C0.22,0.36 0.3,0.2 0.47,0.1Z' +
        'M0.1,0.98V0.62C0.1,0.55 0.14,0.5 0.18,0.46C0.22,0.5 0.26,0.55 0.26,0.62V0.98Z' +
        'M0.74,0.98V0.62C0.74,0.55 0.78,0.5 0.82,0.46C0.86,0.5 0.9,0.55 0.9,0.62V0.98Z',
      { fill: c },
    ),
  clocktower: (c) =>
    path('M0.5,0.0L0.62,0.18H0.66V0.46H0.7V0.98H0.3V0.46H0.34V0.18H0.38Z', { fill: c }) +
    circle(0.5, 0.32, 0.11, { fill: brass.hi, stroke: brass.deep, 'stroke-width': 0.02 }) +
    path('M0.5,0.32V0.25M0.5,0.32H0.56', { stroke: brass.deep, 'stroke-width': 0.02, 'stroke-linecap': 'round' }) +
    path('M0.36,0.6H0.64M0.36,0.75H0.64', { stroke: brass.deep, 'stroke-width': 0.02, opacity: 0.6 }),
  tower: (c) =>
    path(
      'M0.5,0.0L0.52,0.12L0.56,0.38L0.64,0.6L0.84,0.98H0.66C0.62,0.86 0.56,0.8 0.5,0.8C0.44,0.8 0.38,0.86 0.34,0.98H0.16L0.36,0.6L0.44,0.38L0.48,0.12Z' +
        'M0.38,0.58H0.62V0.62H0.38ZM0.44,0.37H0.56V0.4H0.44Z',
      { fill: c, 'fill-rule': 'evenodd' },
    ),
  spire: (c) => path('M0.5,0L0.56,0.4L0.64,0.7L0.66,0.98H0.34L0.36,0.7L0.44,0.4Z', { fill: c }),
};

// An emblem in the box (x, y, size): a symbol from the set or one of our silhouettes, gold.
export function emblem(doc, name, x, y, size) {
  if (SHAPES[name]) {
    const fill = doc.linear([
      [0, brass.hi],
      [0.5, brass.light],
      [1, brass.dark],
    ]);
    return group(SHAPES[name](fill), {
      transform: `translate(${x},${y}) scale(${size})`,
      filter: doc.shadow({ dy: 0.02, blur: 0.015, opacity: 0.6 }),
    });
  }
  return group(icon(name, x, y, size), { filter: doc.shadow({ dy: size * 0.03, blur: size * 0.03, opacity: 0.5 }) });
}

// A city skyline across the width, standing on `base`.
export function skyline(doc, w, base, height, color, seed = 3) {
  const rand = seeded(seed);
  const d = [];
  let x = 0;
  while (x < w) {
    const bw = 20 + rand() * 50;
    const bh = height * (0.3 + rand() * 0.7);
    d.push(`M${x},${base}V${base - bh}H${x + bw}V${base}Z`);
    x += bw - 4;
  }
  const windows = [];
  for (let k = 0; k < w / 6; k++) {
    const wx = rand() * w;
    const wy = base - rand() * height * 0.6;
    windows.push(rect(wx, wy, 3, 4, 0, { fill: brass.hi, opacity: 0.2 + rand() * 0.5 }));
  }
  return path(d.join(''), { fill: color }) + windows.join('');
}

// A waning moon or a sun, for the skies of the city pictures.
export function moon(doc, cx, cy, r, color = '#fff7d6') {
  return glow(doc, { cx, cy, r: r * 3, color, opacity: 0.35 }) + circle(cx, cy, r, { fill: color }) + ellipse(cx + r * 0.35, cy - r * 0.2, r * 0.8, r * 0.85, { fill: color, opacity: 0 });
}

export { polar };
