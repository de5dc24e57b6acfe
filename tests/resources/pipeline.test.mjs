// The generator remakes exactly the files whose code or inputs changed, and no others.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync, appendFileSync, existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { sourceDir } from './helpers.mjs';

const fixture = path.join(path.dirname(fileURLToPath(import.meta.url)), 'fixture-areas');

function setup() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'resources-'));
  cpSync(fixture, path.join(dir, 'areas'), { recursive: true });
  writeFileSync(path.join(dir, 'input.txt'), 'first');
  return dir;
}

function run(dir, ...extra) {
  const r = spawnSync(
    process.execPath,
    [path.join(sourceDir, 'generate.mjs'), '--out', path.join(dir, 'HD'), '--areas', path.join(dir, 'areas'), '--jobs', '2', ...extra],
    { env: { ...process.env, FIXTURE_DIR: dir }, encoding: 'utf8' },
  );
  const made = r.stdout.match(/making (\d+) of/);
  return { status: r.status, made: made ? Number(made[1]) : 0, out: r.stdout + r.stderr };
}

const read = (dir, rel) => readFileSync(path.join(dir, 'HD', rel), 'utf8');

test('a second run with nothing changed makes nothing', () => {
  const dir = setup();
  try {
    assert.deepEqual([run(dir).made, run(dir).made], [3, 0]);
    assert.equal(read(dir, 'a/plain.txt'), 'plain 1');
    assert.equal(read(dir, 'b/one.txt') + read(dir, 'b/two.txt'), 'one:firsttwo');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('each kind of change remakes only the jobs it touches', () => {
  const dir = setup();
  try {
    run(dir);
    writeFileSync(path.join(dir, 'input.txt'), 'second');
    assert.equal(run(dir).made, 1, 'an input file belongs to one job');
    assert.equal(read(dir, 'b/one.txt'), 'one:second');

    rmSync(path.join(dir, 'HD', 'a/plain.txt'));
    assert.equal(run(dir).made, 1, 'a missing file is made again');

    appendFileSync(path.join(dir, 'areas', 'shared', 'word.mjs'), '\n// A change to a helper.\n');
    assert.equal(run(dir).made, 3, 'a helper change reaches every job whose module imports it');

    assert.equal(run(dir, '--only', 'a/').made, 0);
    assert.equal(run(dir, '--only', 'a/', '--force').made, 1);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a failing job fails the run, keeps the others and is tried again', () => {
  const dir = setup();
  try {
    writeFileSync(path.join(dir, 'input.txt'), 'fail');
    const first = run(dir);
    assert.notEqual(first.status, 0);
    assert.match(first.out, /b\/one\.txt failed/);
    assert.equal(read(dir, 'a/plain.txt'), 'plain 1');
    writeFileSync(path.join(dir, 'input.txt'), 'mended');
    const second = run(dir);
    assert.equal(second.status, 0, second.out);
    assert.equal(second.made, 1);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a torn manifest costs a full run, not a failure', () => {
  const dir = setup();
  try {
    run(dir);
    const manifest = path.join(dir, 'resources-manifest.json');
    assert.ok(existsSync(manifest));
    writeFileSync(manifest, '{"version": 1, "fi');
    const r = run(dir);
    assert.equal(r.status, 0, r.out);
    assert.equal(r.made, 3);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
