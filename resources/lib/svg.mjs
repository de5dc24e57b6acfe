// A small SVG document builder: definitions get their own ids, and a few shapes that every
// picture needs. Coordinates are pixels from the top-left corner, as SVG has them.

export function esc(s) {
  return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

const num = (v) => (Number.isInteger(v) ? String(v) : v.toFixed(2).replace(/\.?0+$/, ''));

export function attrs(a) {
  return Object.entries(a)
    .filter(([, v]) => v !== undefined && v !== null && v !== false)
    .map(([k, v]) => `${k}="${typeof v === 'number' ? num(v) : esc(v)}"`)
    .join(' ');
}

export function el(name, a = {}, inner = '') {
  return inner === '' ? `<${name} ${attrs(a)}/>` : `<${name} ${attrs(a)}>${inner}</${name}>`;
}

function stopsOf(stops) {
  return stops
    .map(([o, c, op]) => el('stop', { offset: o, 'stop-color': c, 'stop-opacity': op ?? undefined }))
    .join('');
}

export class Svg {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.defs = [];
    this.body = [];
    this.count = 0;
  }

  id(prefix = 'd') {
    this.count += 1;
    return `${prefix}${this.count}`;
  }

  def(markup) {
    this.defs.push(markup);
    return this;
  }

  add(...markup) {
    this.body.push(...markup.flat());
    return this;
  }

  // Gradients run top to bottom unless told otherwise; stops are [offset, colour, opacity?].
  linear(stops, { x1 = 0, y1 = 0, x2 = 0, y2 = 1, user = false } = {}) {
    const id = this.id('lg');
    this.def(
      el('linearGradient', { id, x1, y1, x2, y2, gradientUnits: user ? 'userSpaceOnUse' : undefined }, stopsOf(stops)),
    );
    return `url(#${id})`;
  }

  radial(stops, { cx = 0.5, cy = 0.5, r = 0.5, fx, fy, user = false } = {}) {
    const id = this.id('rg');
    this.def(
      el('radialGradient', { id, cx, cy, r, fx, fy, gradientUnits: user ? 'userSpaceOnUse' : undefined }, stopsOf(stops)),
    );
    return `url(#${id})`;
  }

  // A soft drop shadow; the filter region is generous so that blurs are never cut square.
  shadow({ dx = 0, dy = 4, blur = 4, opacity = 0.45, color = '#000' } = {}) {
    const id = this.id('sh');
    this.def(
      el(
        'filter',
        { id, x: '-30%', y: '-30%', width: '160%', height: '160%' },
        el('feDropShadow', { dx, dy, stdDeviation: blur, 'flood-color': color, 'flood-opacity': opacity }),
      ),
    );
    return `url(#${id})`;
  }

  blur(amount) {
    const id = this.id('bl');
    this.def(
      el('filter', { id, x: '-50%', y: '-50%', width: '200%', height: '200%' }, el('feGaussianBlur', { stdDeviation: amount })),
    );
    return `url(#${id})`;
  }

  clip(markup) {
    const id = this.id('cp');
    this.def(el('clipPath', { id }, markup));
    return `url(#${id})`;
  }

  toString() {
    const defs = this.defs.length ? `<defs>${this.defs.join('')}</defs>` : '';
    return (
      `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
      `width="${this.width}" height="${this.height}" viewBox="0 0 ${this.width} ${this.height}">` +
      `${defs}${this.body.join('')}</svg>`
    );
  }
}

export function rect(x, y, w, h, r, a = {}) {
  return el('rect', { x, y, width: w, height: h, rx: r || undefined, ...a });
}

export function circle(cx, cy, r, a = {}) {
  return el('circle', { cx, cy, r, ...a });
}

export function ellipse(cx, cy, rx, ry, a = {}) {
  return el('ellipse', { cx, cy, rx, ry, ...a });
}

export function path(d, a = {}) {
  return el('path', { d, ...a });
}

export function group(inner, a = {}) {
  return el('g', a, Array.isArray(inner) ? inner.join('') : inner);
}

// A regular star of n points, for sparkles, badges and ratings.
export function starPath(cx, cy, outer, inner, points = 5, turn = -90) {
  const pts = [];
  for (let i = 0; i < points * 2; i++) {
    const r = i % 2 ? inner : outer;
    const a = ((turn + (i * 180) / points) * Math.PI) / 180;
    pts.push(`${num(cx + r * Math.cos(a))},${num(cy + r * Math.sin(a))}`);
  }
  return `M${pts.join('L')}Z`;
}

// A ring of n points on a circle, handy for wheels, rays and chip stripes.
export function polar(cx, cy, r, degrees) {
  const a = ((degrees - 90) * Math.PI) / 180;
  return [cx + r * Math.cos(a), cy + r * Math.sin(a)];
}

export function sectorPath(cx, cy, r0, r1, fromDeg, toDeg) {
  const [ax, ay] = polar(cx, cy, r1, fromDeg);
  const [bx, by] = polar(cx, cy, r1, toDeg);
  const [cx2, cy2] = polar(cx, cy, r0, toDeg);
  const [dx, dy] = polar(cx, cy, r0, fromDeg);
  const large = toDeg - fromDeg > 180 ? 1 : 0;
  return (
    `M${num(ax)},${num(ay)}A${num(r1)},${num(r1)} 0 ${large} 1 ${num(bx)},${num(by)}` +
    `L${num(cx2)},${num(cy2)}A${num(r0)},${num(r0)} 0 ${large} 0 ${num(dx)},${num(dy)}Z`
  );
}
