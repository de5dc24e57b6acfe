// What a job hands back, and how each kind of product becomes a file. A job returns one
// product for its single output, or an object of products keyed by output path.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { renderPng } from './render.mjs';
import { encodeMp3 } from './mp3.mjs';

export function isAudio(p) {
  return p && typeof p === 'object' && Array.isArray(p.channels) && typeof p.rate === 'number';
}

function isProduct(p) {
  return typeof p === 'string' || Buffer.isBuffer(p) || isAudio(p);
}

export function writeProduct(outDir, rel, product) {
  const file = path.join(outDir, rel);
  mkdirSync(path.dirname(file), { recursive: true });
  if (isAudio(product)) {
    encodeMp3(product, file);
  } else if (Buffer.isBuffer(product)) {
    writeFileSync(file, product);
  } else if (typeof product === 'string' && rel.endsWith('.png')) {
    writeFileSync(file, renderPng(product));
  } else if (typeof product === 'string') {
    writeFileSync(file, product);
  } else {
    throw new Error(`${rel}: a job returned something that is not a picture, sound, text or bytes`);
  }
}

// Writes every output of a job and checks that the job made exactly what it promised.
export function writeJob(outDir, job, result) {
  const products = isProduct(result) ? { [job.outs[0]]: result } : result;
  const made = Object.keys(products).sort();
  const promised = [...job.outs].sort();
  if (made.join('\n') !== promised.join('\n')) {
    throw new Error(`${job.outs[0]}: made ${made.join(', ')} but promised ${promised.join(', ')}`);
  }
  for (const rel of made) writeProduct(outDir, rel, products[rel]);
}
