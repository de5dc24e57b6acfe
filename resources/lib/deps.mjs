// Where the outside pieces live: the npm packages installed into the build folder and the
// fonts of the system. The packages sit outside this source tree, so they are loaded by path.
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import path from 'node:path';

const npmDir = process.env.CASINO_NPM_DIR && path.resolve(process.env.CASINO_NPM_DIR);
if (!npmDir || !existsSync(path.join(npmDir, 'node_modules'))) {
  throw new Error('CASINO_NPM_DIR must name the folder whose node_modules holds the resource packages');
}
const require = createRequire(path.join(npmDir, 'package.json'));

export const modulesDir = path.join(npmDir, 'node_modules');

export function loadResvg() {
  return require('@resvg/resvg-js');
}

export const dejavuDir = process.env.CASINO_DEJAVU_DIR || '/usr/share/fonts/truetype/dejavu';

export const fontFiles = {
  lilita: path.join(modulesDir, '@expo-google-fonts/lilita-one/400Regular/LilitaOne_400Regular.ttf'),
  dejavu: path.join(dejavuDir, 'DejaVuSans.ttf'),
  dejavuBold: path.join(dejavuDir, 'DejaVuSans-Bold.ttf'),
};

export const notoIconsFile = path.join(modulesDir, '@iconify-json/noto/icons.json');

// The versions that were installed, so that an upgrade regenerates everything.
export function packageVersions() {
  const names = ['@resvg/resvg-js', '@iconify-json/noto', '@expo-google-fonts/lilita-one'];
  return names.map((n) => `${n}@${require(`${n}/package.json`).version}`).join(' ');
}
