#!/usr/bin/env node
// Generates the game's pictures, sounds and fonts into one folder.
//
//   CASINO_NPM_DIR=DIR node generate.mjs --out HD --manifest FILE [--jobs N] [--only PREFIX] [--force]
//                                        [--areas DIR]
//
// Jobs run on worker threads, one per core. A job runs again only when the hash of its code,
// its outside inputs and the installed package versions differs from the one in the manifest,
// or when one of its files is missing.
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Worker } from 'node:worker_threads';
import { areaFiles, areasDir, loadAreaJobs } from './lib/jobs.mjs';
import { codeHash, fileHash, sha256 } from './lib/codehash.mjs';
import { loadManifest, saveManifest } from './lib/manifest.mjs';
import { packageVersions } from './lib/deps.mjs';
import { prepareIconSubset } from './lib/icons.mjs';

function parseArgs(argv) {
  const args = { jobs: os.availableParallelism(), only: '', force: false, areas: areasDir };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--out') args.out = path.resolve(value());
    else if (a === '--manifest') args.manifest = path.resolve(value());
    else if (a === '--jobs') args.jobs = Math.max(1, Number.parseInt(value(), 10) || 1);
    else if (a === '--only') args.only = value();
    else if (a === '--force') args.force = true;
    else if (a === '--areas') args.areas = path.resolve(value());
    else throw new Error(`unknown option ${a}`);
  }
  if (!args.out) throw new Error('--out DIR is required');
  args.manifest ??= path.join(path.dirname(args.out), 'resources-manifest.json');
  return args;
}

async function collect(only, dir) {
  const versions = packageVersions();
  const all = [];
  const seen = new Map();
  for (const file of areaFiles(dir)) {
    const code = codeHash(file);
    for (const job of await loadAreaJobs(file)) {
      for (const out of job.outs) {
        if (seen.has(out)) throw new Error(`${out} is made by both ${seen.get(out)} and ${job.area}`);
        seen.set(out, job.area);
      }
      if (only && !job.outs.some((o) => o.startsWith(only))) continue;
      const inputs = (job.inputs ?? []).map((f) => `${f}:${fileHash(f)}`);
      const hash = sha256(code, versions, job.outs.join('\n'), ...inputs);
      all.push({ areaFile: file, id: job.id, outs: job.outs, hash });
    }
  }
  return all;
}

function runPool(todo, count, outDir, onDone) {
  return new Promise((resolve) => {
    const queue = [...todo];
    const failures = [];
    let running = 0;
    const workers = [];
    const finish = () => {
      for (const w of workers) w.terminate();
      resolve(failures);
    };
    const feed = (w) => {
      const job = queue.shift();
      if (!job) {
        if (running === 0) finish();
        return;
      }
      running++;
      w.postMessage({ areaFile: job.areaFile, id: job.id });
    };
    const url = new URL('./lib/worker.mjs', import.meta.url);
    for (let i = 0; i < Math.min(count, todo.length); i++) {
      const w = new Worker(url, { workerData: { outDir } });
      w.on('message', (m) => {
        running--;
        if (m.ok) onDone(m.id);
        else failures.push(m);
        feed(w);
      });
      w.on('error', (e) => {
        failures.push({ id: '(worker)', error: e.stack || String(e) });
        running = Math.max(0, running - 1);
        if (queue.length === 0 && running === 0) finish();
      });
      workers.push(w);
    }
    workers.forEach(feed);
  });
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const started = performance.now();
  const manifest = loadManifest(args.manifest);
  const jobs = await collect(args.only, args.areas);
  const stale = (j) =>
    args.force || j.outs.some((o) => manifest[o] !== j.hash || !existsSync(path.join(args.out, o)));
  const todo = jobs.filter(stale);
  if (todo.length === 0) {
    console.log(`resources: ${jobs.length} jobs up to date`);
    return 0;
  }
  console.log(`resources: making ${todo.length} of ${jobs.length} jobs on ${Math.min(args.jobs, todo.length)} threads`);
  process.env.CASINO_ICON_SUBSET = path.join(path.dirname(args.manifest), 'icons-subset.json');
  prepareIconSubset(process.env.CASINO_ICON_SUBSET);
  const byId = new Map(todo.map((j) => [j.id, j]));
  let done = 0;
  const failures = await runPool(todo, args.jobs, args.out, (id) => {
    for (const o of byId.get(id).outs) manifest[o] = byId.get(id).hash;
    done++;
  });
  saveManifest(args.manifest, manifest);
  const seconds = ((performance.now() - started) / 1000).toFixed(1);
  for (const f of failures) console.error(`resources: ${f.id} failed:\n${f.error}`);
  console.log(`resources: made ${done} jobs in ${seconds} s${failures.length ? `, ${failures.length} failed` : ''}`);
  return failures.length ? 1 : 0;
}

main().then(
  (code) => process.exit(code),
  (e) => {
    console.error(`resources: ${e.stack || e}`);
    process.exit(1);
  },
);
