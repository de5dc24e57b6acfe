// The record of what was generated from what: output path to the hash of its inputs.
import { existsSync, readFileSync, writeFileSync, renameSync, mkdirSync } from 'node:fs';
import path from 'node:path';

export function loadManifest(file) {
  if (!existsSync(file)) return {};
  try {
    const data = JSON.parse(readFileSync(file, 'utf8'));
    return data && typeof data.files === 'object' ? data.files : {};
  } catch {
    // A torn or foreign file only costs a full regeneration.
    return {};
  }
}

// Written beside and renamed over, so that an interrupted build leaves the old record whole.
export function saveManifest(file, files) {
  mkdirSync(path.dirname(file), { recursive: true });
  const sorted = Object.fromEntries(Object.entries(files).sort(([a], [b]) => (a < b ? -1 : 1)));
  const tmp = `${file}.tmp`;
  writeFileSync(tmp, JSON.stringify({ version: 1, files: sorted }, null, 1));
  renameSync(tmp, file);
}
