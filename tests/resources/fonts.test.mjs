// The bitmap fonts describe their glyph pictures truly: every character of the set is there
// once, inside the picture, drawn, and nothing is drawn outside the rectangles.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import { hd, sourceDir, pngSize, pngPixels } from './helpers.mjs';

const { parseFnt } = await import(path.join(sourceDir, 'lib/bitmapfont.mjs'));

const sets = {
  prize: '0123456789$,.KMdhms ',
  CoinNumbers: '0123456789-KMB',
  bluefont: '0123456789%CLEAR',
  pigbank: '0123456789,',
};

for (const [name, glyphs] of Object.entries(sets)) {
  test(`${name}.fnt matches its glyph picture`, async () => {
    const fnt = parseFnt(readFileSync(path.join(hd, 'fonts', `${name}.fnt`), 'utf8'));
    const page = path.join(hd, 'fonts', fnt.page.file);
    assert.ok(existsSync(page), `${fnt.page.file} lies beside the font`);
    assert.equal(fnt.common.pages, 1);
    assert.ok(fnt.common.base > 0 && fnt.common.base <= fnt.common.lineHeight);
    assert.deepEqual(pngSize(page), { w: fnt.common.scaleW, h: fnt.common.scaleH });
    assert.equal(fnt.chars.length, fnt.count);
    assert.deepEqual(
      fnt.chars.map((c) => String.fromCodePoint(c.id)).sort(),
      [...glyphs].sort(),
      'exactly the glyph set',
    );

    const { width, pixels } = await pngPixels(page);
    const alpha = (x, y) => pixels[(y * width + x) * 4 + 3];
    const covered = new Uint8Array(fnt.common.scaleW * fnt.common.scaleH);
    for (const c of fnt.chars) {
      assert.ok(c.xadvance > 0, `${c.id} advances`);
      if (c.id === 32) continue;
      assert.ok(c.x + c.width <= fnt.common.scaleW && c.y + c.height <= fnt.common.scaleH, `${c.id} inside the picture`);
      let drawn = 0;
      for (let y = c.y; y < c.y + c.height; y++) {
        for (let x = c.x; x < c.x + c.width; x++) {
          assert.equal(covered[y * width + x], 0, `${c.id} overlaps another glyph`);
          covered[y * width + x] = 1;
          if (alpha(x, y) > 0) drawn++;
        }
      }
      assert.ok(drawn > 20, `${String.fromCodePoint(c.id)} is drawn`);
      // The cell's border stays clear, so that no outline was cut by the cell's edge.
      for (let x = c.x; x < c.x + c.width; x++) assert.ok(alpha(x, c.y) < 8 && alpha(x, c.y + c.height - 1) < 8, `${c.id} cut at top or bottom`);
      for (let y = c.y; y < c.y + c.height; y++) assert.ok(alpha(c.x, y) < 8 && alpha(c.x + c.width - 1, y) < 8, `${c.id} cut at a side`);
    }
    for (let i = 0; i < covered.length; i++) if (!covered[i]) assert.ok(pixels[i * 4 + 3] < 8, 'nothing drawn outside the glyphs');
  });
}

test('the TrueType faces are real fonts', () => {
  for (const f of ['Berlin.ttf', 'gadugi.ttf', 'arial.ttf']) {
    const head = readFileSync(path.join(hd, 'fonts', f)).readUInt32BE(0);
    assert.ok(head === 0x00010000 || head === 0x4f54544f, `${f} starts like a font`);
  }
});
