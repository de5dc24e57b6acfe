// A fixture area with one plain text job.
import { word } from './shared/word.mjs';

export function jobs() {
  return [{ out: 'a/plain.txt', make: () => word('plain 1') }];
}
