// One worker: takes a job by area and id, makes it and writes its files.
import { parentPort, workerData } from 'node:worker_threads';
import { loadAreaJobs } from './jobs.mjs';
import { writeJob } from './products.mjs';

const byId = new Map();

async function find(areaFile, id) {
  if (!byId.has(areaFile)) {
    byId.set(areaFile, new Map((await loadAreaJobs(areaFile)).map((j) => [j.id, j])));
  }
  const job = byId.get(areaFile).get(id);
  if (!job) throw new Error(`no job makes ${id}`);
  return job;
}

parentPort.on('message', async ({ areaFile, id }) => {
  const started = performance.now();
  try {
    const job = await find(areaFile, id);
    writeJob(workerData.outDir, job, await job.make());
    parentPort.postMessage({ id, ok: true, ms: performance.now() - started });
  } catch (e) {
    parentPort.postMessage({ id, ok: false, error: e.stack || String(e) });
  }
});
