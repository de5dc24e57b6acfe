// The roulette wheel's pockets and the drawing of a wheel face, shared by the menu icon and
// the roulette table.
import { circle, path, el, group, sectorPath, polar } from './svg.mjs';
import { brass, felt, white } from './palette.mjs';

// Clockwise from zero, which is centred at the top.
export const POCKETS = [0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33, 1, 20, 14, 31, 9, 22, 18, 29, 7, 28, 12, 35, 3, 26];
export const REDS = new Set([1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36]);

export function pocketColor(n) {
  if (n === 0) return felt.light;
  return REDS.has(n) ? '#c8102e' : '#15151c';
}

// A wheel face centred on (cx, cy) with outer radius r: rim, numbered pockets, cone and turret.
// With `numberRing`, the numbers stand on their own coloured band outside the pockets, and
// the pockets between the two radii of `pocketRing` are plain wood for the ball to rest in.
export function wheelFace(doc, cx, cy, r, { numbers = true, pocketRing = [0.62, 0.86], numberRing } = {}) {
  const step = 360 / POCKETS.length;
  const wood = doc.radial([
    [0.8, '#6b3410'],
    [1, '#3a1805'],
  ]);
  const parts = [
    circle(cx, cy, r, { fill: brass.deep }),
    circle(cx, cy, r * 0.97, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }),
    circle(cx, cy, r * 0.92, { fill: wood }),
  ];
  const [r0, r1] = pocketRing;
  const [n0, n1] = numberRing ?? pocketRing;
  POCKETS.forEach((n, i) => {
    const a0 = i * step - step / 2;
    const line = { stroke: brass.light, 'stroke-width': Math.max(0.5, r * 0.006) };
    if (numberRing) {
      parts.push(path(sectorPath(cx, cy, r * r0, r * r1, a0, a0 + step), { fill: '#3a1a06', ...line }));
      parts.push(path(sectorPath(cx, cy, r * n0, r * n1, a0, a0 + step), { fill: pocketColor(n), ...line }));
    } else {
      parts.push(path(sectorPath(cx, cy, r * r0, r * r1, a0, a0 + step), { fill: pocketColor(n), ...line }));
    }
    if (numbers) {
      const [tx, ty] = polar(cx, cy, r * (n1 - (n1 - n0) / 2), i * step);
      parts.push(
        el(
          'text',
          {
            x: tx,
            y: ty,
            'font-family': 'Lilita One',
            'font-size': r * 0.075,
            fill: white,
            'text-anchor': 'middle',
            'dominant-baseline': 'central',
            transform: `rotate(${i * step} ${tx.toFixed(2)} ${ty.toFixed(2)})`,
          },
          String(n),
        ),
      );
    }
  });
  const cone = doc.radial(
    [
      [0, brass.hi],
      [0.4, brass.light],
      [1, brass.dark],
    ],
    { cx: 0.4, cy: 0.35 },
  );
  parts.push(circle(cx, cy, r * r0, { fill: '#4a2208' }));
  parts.push(circle(cx, cy, r * (r0 - 0.04), { fill: cone, stroke: brass.deep, 'stroke-width': 1.5 }));
  for (let k = 0; k < 4; k++) {
    const [ax, ay] = polar(cx, cy, r * 0.34, k * 90 + 45);
    parts.push(path(`M${cx},${cy}L${ax.toFixed(2)},${ay.toFixed(2)}`, { stroke: brass.deep, 'stroke-width': r * 0.05, 'stroke-linecap': 'round' }));
    parts.push(circle(ax, ay, r * 0.04, { fill: brass.light, stroke: brass.deep, 'stroke-width': 1 }));
  }
  parts.push(circle(cx, cy, r * 0.1, { fill: brass.light, stroke: brass.deep, 'stroke-width': 2 }));
  return group(parts);
}
