// The jobs of every area. Each area module exports jobs(): a list of { out or outs, make,
// inputs? }, where make() draws or synthesises the product and inputs names outside files
// (fonts, say) whose bytes go into the job's hash.
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const areasDir = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'areas');

export function areaFiles(dir = areasDir) {
  return readdirSync(dir)
    .filter((f) => f.endsWith('.mjs'))
    .sort()
    .map((f) => path.join(dir, f));
}

function normalise(job, area) {
  const outs = job.outs ?? [job.out];
  if (!outs.length || outs.some((o) => typeof o !== 'string' || !o)) {
    throw new Error(`${area}: a job has no output path`);
  }
  return { ...job, outs, id: outs[0], area };
}

const cache = new Map();
export async function loadAreaJobs(file) {
  if (!cache.has(file)) {
    const mod = await import(pathToFileURL(file).href);
    const area = path.basename(file, '.mjs');
    cache.set(file, mod.jobs().map((j) => normalise(j, area)));
  }
  return cache.get(file);
}
