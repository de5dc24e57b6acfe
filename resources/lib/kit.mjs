// The kit of parts that every screen is drawn from: lettering, panel, plate, button, ribbon,
// chip, coin and gem, glows and rays. Each takes the document (for its gradients and shadows)
// and returns markup; positions are pixels from the top-left corner.
import { Svg, el, rect, circle, ellipse, path, group, starPath, polar, esc } from './svg.mjs';
import { brass, night, felt, hues, ink, white, cream } from './palette.mjs';
import { faces } from './ttf.mjs';

const FAMILY = { lilita: 'Lilita One', dejavu: 'DejaVu Sans' };
// Where the baseline sits below a line's middle, as a share of the size, so that digits and
// capitals look centred.
const BASELINE_DROP = 0.35;

export function newPicture(w, h) {
  return new Svg(w, h);
}

export function hueOf(name) {
  const h = typeof name === 'string' ? hues[name] : name;
  if (!h) throw new Error(`no hue ${name}`);
  return h;
}

// Outlined lettering centred on (cx, cy). Long words shrink to maxWidth.
export function text(doc, words, cx, cy, opts = {}) {
  const {
    size = 32,
    fill = white,
    stroke = ink,
    outline = 0.16,
    face = 'lilita',
    anchor = 'middle',
    maxWidth,
    shadow = true,
    spacing,
  } = opts;
  const measure = face === 'lilita' ? faces.lilita : faces.dejavuBold;
  const s = maxWidth ? Math.min(size, measure.fit(words, size, maxWidth - size * outline)) : size;
  const base = {
    x: cx,
    y: cy + s * BASELINE_DROP,
    'font-family': FAMILY[face],
    'font-size': s,
    'font-weight': face === 'dejavu' ? 'bold' : undefined,
    'text-anchor': anchor,
    'letter-spacing': spacing,
  };
  const parts = [];
  if (stroke && outline > 0) {
    parts.push(
      el(
        'text',
        {
          ...base,
          fill: stroke,
          stroke,
          'stroke-width': s * outline * 2,
          'stroke-linejoin': 'round',
          filter: shadow ? doc.shadow({ dy: Math.max(1, s * 0.06), blur: Math.max(0.8, s * 0.04), opacity: 0.5 }) : undefined,
        },
        esc(words),
      ),
    );
  }
  parts.push(el('text', { ...base, fill }, esc(words)));
  return parts.join('');
}

// Heavy gold title lettering with a dark outline and a soft glow, for logos and banners.
export function title(doc, words, cx, cy, opts = {}) {
  const { size = 64, maxWidth, colors = [brass.hi, brass.light, brass.mid, brass.dark], stroke = brass.deep } = opts;
  const s = maxWidth ? Math.min(size, faces.lilita.fit(words, size, maxWidth - size * 0.3)) : size;
  const fill = doc.linear([
    [0, colors[0]],
    [0.45, colors[1]],
    [0.55, colors[2]],
    [1, colors[3]],
  ]);
  const base = { x: cx, y: cy + s * BASELINE_DROP, 'font-family': FAMILY.lilita, 'font-size': s, 'text-anchor': 'middle' };
  return [
    el(
      'text',
      {
        ...base,
        fill: ink,
        stroke: ink,
        'stroke-width': s * 0.3,
        'stroke-linejoin': 'round',
        filter: doc.shadow({ dy: s * 0.08, blur: s * 0.06, opacity: 0.6 }),
      },
      esc(words),
    ),
    el('text', { ...base, fill: stroke, stroke, 'stroke-width': s * 0.16, 'stroke-linejoin': 'round' }, esc(words)),
    el('text', { ...base, fill }, esc(words)),
  ].join('');
}

// A brass rim: a bevelled ring of gold around a rounded box.
function rim(doc, x, y, w, h, r, t) {
  const outer = doc.linear([
    [0, brass.hi],
    [0.25, brass.light],
    [0.55, brass.mid],
    [0.8, brass.dark],
    [1, brass.light],
  ]);
  const inner = doc.linear([
    [0, brass.dark],
    [1, brass.light],
  ]);
  return [
    rect(x, y, w, h, r, { fill: brass.deep }),
    rect(x + 1.5, y + 1.5, w - 3, h - 3, Math.max(0, r - 1.5), { fill: outer }),
    rect(x + t - 2, y + t - 2, w - 2 * t + 4, h - 2 * t + 4, Math.max(0, r - t + 2), { fill: inner }),
  ].join('');
}

const grounds = {
  night: [night.light, night.mid, night.dark, night.deep],
  felt: [felt.light, felt.mid, felt.dark, felt.deep],
};

// A framed panel: soft shadow, brass rim, a deep ground with a faint lattice and a top sheen.
export function panel(doc, { x, y, w, h, r = 28, rimWidth = 10, ground = 'night', lattice = true, shadow = true }) {
  const g = Array.isArray(ground) ? ground : grounds[ground];
  const ix = x + rimWidth;
  const iy = y + rimWidth;
  const iw = w - 2 * rimWidth;
  const ih = h - 2 * rimWidth;
  const ir = Math.max(4, r - rimWidth);
  const fill = doc.radial(
    [
      [0, g[0]],
      [0.55, g[1]],
      [1, g[2]],
    ],
    { cx: 0.5, cy: 0.35, r: 0.8 },
  );
  const parts = [
    shadow ? rect(x, y, w, h, r, { fill: '#000', opacity: 0.55, filter: doc.blur(Math.min(12, rimWidth)) }) : '',
    rim(doc, x, y, w, h, r, rimWidth),
    rect(ix, iy, iw, ih, ir, { fill }),
  ];
  if (lattice) {
    const clip = doc.clip(rect(ix, iy, iw, ih, ir));
    const step = 36;
    const lines = [];
    for (let k = -ih; k < iw + ih; k += step) {
      lines.push(`M${ix + k},${iy}l${ih},${ih}M${ix + k + ih},${iy}l${-ih},${ih}`);
    }
    parts.push(path(lines.join(''), { stroke: white, 'stroke-opacity': 0.035, 'stroke-width': 2, fill: 'none', 'clip-path': clip }));
  }
  const sheen = doc.linear([
    [0, white, 0.16],
    [1, white, 0],
  ]);
  parts.push(rect(ix, iy, iw, Math.min(ih * 0.3, 90), ir, { fill: sheen }));
  // A dark inner edge makes the ground sit below the rim.
  parts.push(rect(ix + 1, iy + 1, iw - 2, ih - 2, ir, { fill: 'none', stroke: g[3], 'stroke-opacity': 0.8, 'stroke-width': 3 }));
  return parts.join('');
}

// A dark inset plate for numbers and names.
export function plate(doc, { x, y, w, h, r, fill = night.deep, line = brass.mid, opacity = 0.92 }) {
  const rr = r ?? Math.min(h / 2, 14);
  const shade = doc.linear([
    [0, '#000', 0.45],
    [0.35, '#000', 0],
  ]);
  return [
    rect(x, y, w, h, rr, { fill, 'fill-opacity': opacity, stroke: line, 'stroke-width': 2.5 }),
    rect(x + 2, y + 2, w - 4, h - 4, Math.max(0, rr - 2), { fill: shade }),
    rect(x + 3, y + h - 3, w - 6, 1.5, 0.75, { fill: white, opacity: 0.12 }),
  ].join('');
}

// A glossy button: outline, body in three shades, a gloss cap, and its caption. Pressed
// buttons are darker and their caption sinks a little; both have the same size.
export function button(doc, { x, y, w, h, hue = 'green', label, size, r, pressed = false, rimColor, face = 'lilita', iconMarkup, labelShift = 0 }) {
  const c = hueOf(hue);
  const rr = r ?? Math.min(h / 2, 22);
  const line = rimColor ?? c.line;
  const top = pressed ? c.mid : c.light;
  const bottom = pressed ? c.line : c.dark;
  const body = doc.linear([
    [0, top],
    [0.5, c.mid],
    [1, bottom],
  ]);
  const gloss = doc.linear([
    [0, white, pressed ? 0.25 : 0.6],
    [1, white, 0.04],
  ]);
  const t = Math.max(2, Math.round(h * 0.06));
  const drop = pressed ? 1 : Math.max(2, h * 0.05);
  const parts = [
    rect(x + 1, y + 2, w - 2, h - 2, rr, { fill: '#000', opacity: 0.35, filter: doc.blur(Math.max(1, h * 0.03)) }),
    rect(x, y, w, h - drop, rr, { fill: line }),
    rect(x + t, y + t, w - 2 * t, h - drop - 2 * t, Math.max(2, rr - t), { fill: body }),
    rect(x + t + 4, y + t + 2, w - 2 * t - 8, (h - drop) * 0.42, Math.max(2, rr - t - 2), { fill: gloss }),
  ];
  if (iconMarkup) parts.push(iconMarkup);
  if (label) {
    const s = size ?? Math.round(h * 0.46);
    const dy = pressed ? 1.5 : 0;
    parts.push(
      text(doc, label, x + w / 2 + labelShift, y + (h - drop) / 2 + dy, {
        size: s,
        stroke: c.line,
        maxWidth: w - 2 * t - 16 - Math.abs(labelShift) * 2,
        face,
      }),
    );
  }
  return parts.join('');
}

// A banner with folded tails, its words across the middle.
export function ribbon(doc, { cx, cy, w, h, hue = 'red', label, size }) {
  const c = hueOf(hue);
  const tail = h * 0.7;
  const x0 = cx - w / 2;
  const x1 = cx + w / 2;
  const top = cy - h / 2;
  const body = doc.linear([
    [0, c.light],
    [0.5, c.mid],
    [1, c.dark],
  ]);
  const back = c.dark;
  const parts = [
    path(`M${x0 + tail * 0.2},${top + h * 0.35}h${-tail}l${tail * 0.45},${h * 0.5}l${-tail * 0.45},${h * 0.5}h${tail * 1.1}z`, {
      fill: back,
      stroke: c.line,
      'stroke-width': 2,
      'stroke-linejoin': 'round',
    }),
    path(`M${x1 - tail * 0.2},${top + h * 0.35}h${tail}l${-tail * 0.45},${h * 0.5}l${tail * 0.45},${h * 0.5}h${-tail * 1.1}z`, {
      fill: back,
      stroke: c.line,
      'stroke-width': 2,
      'stroke-linejoin': 'round',
    }),
    path(`M${x0},${top}Q${cx},${top - h * 0.18} ${x1},${top}V${top + h}Q${cx},${top + h * 0.82} ${x0},${top + h}Z`, {
      fill: body,
      stroke: c.line,
      'stroke-width': 2.5,
      filter: doc.shadow({ dy: 3, blur: 2, opacity: 0.4 }),
    }),
    path(`M${x0 + 6},${top + 5}Q${cx},${top - h * 0.13} ${x1 - 6},${top + 5}`, { fill: 'none', stroke: white, 'stroke-opacity': 0.45, 'stroke-width': 2 }),
  ];
  if (label) parts.push(text(doc, label, cx, cy, { size: size ?? h * 0.55, stroke: c.line, maxWidth: w - 20 }));
  return parts.join('');
}

// A casino chip: coloured body, six light edge inserts, a dashed inner ring and a face.
// `faceR` is the light face's radius as a share of the chip's; `edge` shows that much of the chip's
// side below its top face.
export function chip(doc, { cx, cy, r, hue = 'red', face = cream, label, labelSize, faceCy, faceR = 0.54, edge = 0 }) {
  const c = hueOf(hue);
  const fy = faceCy ?? cy;
  const body = doc.radial(
    [
      [0, c.light],
      [0.7, c.mid],
      [1, c.dark],
    ],
    { cx: 0.4, cy: 0.35, r: 0.75 },
  );
  const inserts = [];
  for (let i = 0; i < 6; i++) {
    const a = i * 60;
    const [x, y] = polar(cx, cy, r * 0.86, a);
    inserts.push(
      rect(-r * 0.13, -r * 0.09, r * 0.26, r * 0.18, r * 0.03, {
        fill: white,
        opacity: 0.92,
        transform: `translate(${x.toFixed(2)},${y.toFixed(2)}) rotate(${a})`,
      }),
    );
  }
  const faceFill = doc.radial(
    [
      [0, white],
      [0.8, face],
      [1, '#e6d6b0'],
    ],
    { cx: 0.45, cy: 0.4, r: 0.7 },
  );
  const parts = [
    circle(cx, cy + edge + r * 0.05, r, { fill: '#000', opacity: 0.4, filter: doc.blur(r * 0.05) }),
    edge ? circle(cx, cy + edge, r, { fill: c.dark, stroke: c.line, 'stroke-width': r * 0.04 }) : '',
    circle(cx, cy, r, { fill: c.line }),
    circle(cx, cy, r * 0.96, { fill: body }),
    inserts.join(''),
    faceR < 0.6 ? circle(cx, cy, r * 0.68, { fill: 'none', stroke: white, 'stroke-width': r * 0.035, 'stroke-dasharray': `${r * 0.12} ${r * 0.08}`, opacity: 0.8 }) : '',
    circle(cx, fy, r * (faceR + 0.04), { fill: c.dark }),
    circle(cx, fy, r * faceR, { fill: faceFill }),
  ];
  if (label) parts.push(text(doc, label, cx, fy, { size: labelSize ?? r * 0.42, fill: c.dark, stroke: null, shadow: false, maxWidth: r * 1.0 }));
  return parts.join('');
}

// A gold coin with a milled rim and a star.
export function coin(doc, { cx, cy, r, star = true }) {
  const face = doc.radial(
    [
      [0, brass.hi],
      [0.45, brass.light],
      [1, brass.mid],
    ],
    { cx: 0.38, cy: 0.32, r: 0.75 },
  );
  const edge = doc.linear([
    [0, brass.light],
    [1, brass.dark],
  ]);
  const parts = [
    circle(cx, cy, r, { fill: brass.deep }),
    circle(cx, cy, r * 0.94, { fill: edge }),
    circle(cx, cy, r * 0.8, { fill: face }),
    circle(cx, cy, r * 0.8, { fill: 'none', stroke: brass.dark, 'stroke-width': r * 0.05, 'stroke-dasharray': `${r * 0.06} ${r * 0.06}` }),
  ];
  if (star) {
    parts.push(path(starPath(cx, cy + r * 0.04, r * 0.5, r * 0.22), { fill: brass.dark, opacity: 0.9 }));
    parts.push(path(starPath(cx - r * 0.03, cy, r * 0.5, r * 0.22), { fill: brass.light, stroke: brass.mid, 'stroke-width': r * 0.03 }));
  }
  parts.push(ellipse(cx - r * 0.3, cy - r * 0.42, r * 0.28, r * 0.12, { fill: white, opacity: 0.55, transform: `rotate(-30 ${cx - r * 0.3} ${cy - r * 0.42})` }));
  return parts.join('');
}

// A cut gem seen from the front: crown facets over a pointed pavilion.
export function gem(doc, { cx, cy, r, hue = 'blue' }) {
  const c = hueOf(hue);
  const w = r * 1.9;
  const top = cy - r * 0.62;
  const girdle = cy - r * 0.15;
  const tip = cy + r * 0.85;
  const x0 = cx - w / 2;
  const x1 = cx + w / 2;
  const t0 = cx - w * 0.27;
  const t1 = cx + w * 0.27;
  const outline = { stroke: c.line, 'stroke-width': Math.max(1, r * 0.06), 'stroke-linejoin': 'round' };
  return [
    path(`M${t0},${top}H${t1}L${x1},${girdle}L${cx},${tip}L${x0},${girdle}Z`, { fill: c.dark, ...outline, filter: doc.shadow({ dy: r * 0.08, blur: r * 0.06 }) }),
    path(`M${t0},${top}H${t1}L${cx + w * 0.15},${girdle}H${cx - w * 0.15}Z`, { fill: c.light }),
    path(`M${t0},${top}L${cx - w * 0.15},${girdle}H${x0}Z`, { fill: c.mid }),
    path(`M${t1},${top}L${cx + w * 0.15},${girdle}H${x1}Z`, { fill: c.mid }),
    path(`M${x0},${girdle}H${cx - w * 0.15}L${cx},${tip}Z`, { fill: c.mid }),
    path(`M${cx - w * 0.15},${girdle}H${cx + w * 0.15}L${cx},${tip}Z`, { fill: c.light, opacity: 0.85 }),
    path(`M${t0},${top}H${t1}L${x1},${girdle}L${cx},${tip}L${x0},${girdle}Z`, { fill: 'none', ...outline }),
    path(starPath(cx - w * 0.18, top + r * 0.2, r * 0.22, r * 0.05, 4, 0), { fill: white, opacity: 0.9 }),
  ].join('');
}

// A soft round glow that fades to nothing.
export function glow(doc, { cx, cy, r, color = brass.light, opacity = 0.8 }) {
  const fill = doc.radial([
    [0, color, opacity],
    [0.5, color, opacity * 0.35],
    [1, color, 0],
  ]);
  return circle(cx, cy, r, { fill });
}

// A sunburst of n rays from (cx, cy), fading outwards.
export function rays(doc, { cx, cy, r, n = 16, color = brass.light, opacity = 0.5, width = 0.5 }) {
  const fill = doc.radial(
    [
      [0, color, opacity],
      [1, color, 0],
    ],
    { cx, cy, r, user: true },
  );
  const step = 360 / n;
  const d = [];
  for (let i = 0; i < n; i++) {
    const a = i * step;
    const [ax, ay] = polar(cx, cy, r, a - (step * width) / 2);
    const [bx, by] = polar(cx, cy, r, a + (step * width) / 2);
    d.push(`M${cx},${cy}L${ax.toFixed(1)},${ay.toFixed(1)}L${bx.toFixed(1)},${by.toFixed(1)}Z`);
  }
  return path(d.join(''), { fill });
}

// A round red close button with a white cross.
export function closeButton(doc, { cx, cy, r }) {
  const c = hues.red;
  const body = doc.radial(
    [
      [0, c.light],
      [0.6, c.mid],
      [1, c.dark],
    ],
    { cx: 0.4, cy: 0.3, r: 0.8 },
  );
  const k = r * 0.36;
  return [
    circle(cx, cy + 2, r, { fill: '#000', opacity: 0.4, filter: doc.blur(2) }),
    circle(cx, cy, r, { fill: brass.deep }),
    circle(cx, cy, r * 0.92, { fill: doc.linear([[0, brass.hi], [0.5, brass.mid], [1, brass.dark]]) }),
    circle(cx, cy, r * 0.78, { fill: body }),
    ellipse(cx, cy - r * 0.38, r * 0.5, r * 0.25, { fill: white, opacity: 0.35 }),
    path(`M${cx - k},${cy - k}L${cx + k},${cy + k}M${cx + k},${cy - k}L${cx - k},${cy + k}`, {
      stroke: c.line,
      'stroke-width': r * 0.34,
      'stroke-linecap': 'round',
    }),
    path(`M${cx - k},${cy - k}L${cx + k},${cy + k}M${cx + k},${cy - k}L${cx - k},${cy + k}`, {
      stroke: white,
      'stroke-width': r * 0.2,
      'stroke-linecap': 'round',
    }),
  ].join('');
}

// A gold padlock.
export function padlock(doc, { cx, cy, w, h }) {
  const bodyH = h * 0.58;
  const bodyY = cy + h / 2 - bodyH;
  const shackle = `M${cx - w * 0.3},${bodyY + 2}V${cy - h * 0.18}A${w * 0.3},${w * 0.3} 0 0 1 ${cx + w * 0.3},${cy - h * 0.18}V${bodyY + 2}`;
  const fill = doc.linear([
    [0, brass.hi],
    [0.5, brass.light],
    [1, brass.dark],
  ]);
  return [
    path(shackle, { fill: 'none', stroke: brass.deep, 'stroke-width': w * 0.2, filter: doc.shadow({ dy: 2, blur: 2 }) }),
    path(shackle, { fill: 'none', stroke: '#d9dde8', 'stroke-width': w * 0.12 }),
    rect(cx - w / 2, bodyY, w, bodyH, w * 0.14, { fill: brass.deep, filter: doc.shadow({ dy: 2, blur: 2 }) }),
    rect(cx - w / 2 + 2.5, bodyY + 2.5, w - 5, bodyH - 5, w * 0.12, { fill }),
    circle(cx, bodyY + bodyH * 0.42, w * 0.1, { fill: brass.deep }),
    rect(cx - w * 0.04, bodyY + bodyH * 0.45, w * 0.08, bodyH * 0.3, 1, { fill: brass.deep }),
  ].join('');
}

// A little four-pointed sparkle.
export function sparkle(doc, { cx, cy, r, color = white, opacity = 1 }) {
  return path(starPath(cx, cy, r, r * 0.22, 4, -90), { fill: color, opacity });
}

export { group, rect, circle, ellipse, path, el, starPath, polar };

// A job that draws one picture: `draw(doc, w, h)` adds to a fresh document of that size.
export function picture(out, w, h, draw) {
  return {
    out: `${out}.png`,
    make: () => {
      const doc = new Svg(w, h);
      draw(doc, w, h);
      return doc.toString();
    },
  };
}

// A framed card for menus and selections: rim, a ground of the hue, rays, art, and a name
// plate at the foot. `art(doc, cx, cy, size)` draws the middle.
// A card of the menus. `lift` raises the name plate and shrinks the art above it, leaving the
// foot free for a lock and its "Needs level" bubble.
export function menuCard(doc, { w, h, hue, ground, name, art, nameSize = 46, lift = 0 }) {
  const c = hueOf(hue);
  const g = ground ?? [c.light, c.mid, c.dark, c.line];
  const artY = lift ? h * 0.36 : h * 0.42;
  const artSize = Math.min(w, h) * (lift ? 0.55 : 0.62);
  const parts = [panel(doc, { x: 6, y: 6, w: w - 12, h: h - 14, r: 30, rimWidth: 9, ground: g, lattice: false })];
  parts.push(rays(doc, { cx: w / 2, cy: artY, r: w * 0.6, n: 18, color: white, opacity: 0.22 }));
  parts.push(glow(doc, { cx: w / 2, cy: artY, r: w * 0.45, color: white, opacity: 0.3 }));
  parts.push(art(doc, w / 2, artY, artSize));
  const plateH = h * 0.2;
  parts.push(plate(doc, { x: 18, y: h - plateH - 24 - lift, w: w - 36, h: plateH, r: 18, fill: c.line, opacity: 0.85 }));
  parts.push(title(doc, name, w / 2, h - plateH / 2 - 24 - lift, { size: nameSize, maxWidth: w - 56 }));
  return parts.join('');
}
