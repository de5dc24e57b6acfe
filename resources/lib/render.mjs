// SVG to PNG through resvg, with our three faces loaded and nothing from the system, so
// that every machine draws the same pixels.
import { loadResvg, fontFiles } from './deps.mjs';

let resvg;
const options = {
  font: {
    loadSystemFonts: false,
    fontFiles: [fontFiles.lilita, fontFiles.dejavu, fontFiles.dejavuBold],
    defaultFontFamily: 'Lilita One',
  },
  shapeRendering: 2,
  textRendering: 2,
  imageRendering: 0,
};

export function renderPng(svg) {
  resvg ??= loadResvg();
  const r = new resvg.Resvg(svg, options);
  return r.render().asPng();
}

// Renders and returns the raw RGBA pixels, for tests and the contact sheet.
export function renderPixels(svg) {
  resvg ??= loadResvg();
  const img = new resvg.Resvg(svg, options).render();
  return { width: img.width, height: img.height, pixels: img.pixels };
}
