// A fixture area with an input file, a job of two outputs, and a job that fails on demand.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { word } from './shared/word.mjs';

const input = path.join(process.env.FIXTURE_DIR, 'input.txt');

export function jobs() {
  return [
    {
      out: 'b/one.txt',
      inputs: [input],
      make: () => {
        const text = readFileSync(input, 'utf8');
        if (text === 'fail') throw new Error('asked to fail');
        return word(`one:${text}`);
      },
    },
    { outs: ['b/two.txt', 'b/three.txt'], make: () => ({ 'b/two.txt': 'two', 'b/three.txt': 'three' }) },
  ];
}
