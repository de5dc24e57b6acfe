// Hashes of the code that makes each file: a module and every module it imports from this
// tree, so that a change to a shared part regenerates exactly the files drawn with it.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import path from 'node:path';

const importPattern = /(?:^|\n)\s*(?:import|export)\s[^'"]*?from\s*['"](\.{1,2}\/[^'"]+)['"]/g;

export function sha256(...parts) {
  const h = createHash('sha256');
  for (const p of parts) h.update(typeof p === 'string' ? p : Buffer.from(p));
  return h.digest('hex');
}

// The files a module depends on, itself included, sorted so that the hash is stable.
export function moduleClosure(file, seen = new Set()) {
  const full = path.resolve(file);
  if (seen.has(full)) return seen;
  seen.add(full);
  const text = readFileSync(full, 'utf8');
  for (const m of text.matchAll(importPattern)) moduleClosure(path.resolve(path.dirname(full), m[1]), seen);
  return seen;
}

const fileHashes = new Map();
export function fileHash(file) {
  if (!fileHashes.has(file)) fileHashes.set(file, sha256(readFileSync(file)));
  return fileHashes.get(file);
}

export function codeHash(file) {
  const files = [...moduleClosure(file)].sort();
  return sha256(files.map((f) => `${path.basename(f)}:${fileHash(f)}`).join('\n'));
}
