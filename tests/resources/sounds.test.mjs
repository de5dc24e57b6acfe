// Every sound is there as an MP3 with its gapless tag; effects are short and soft, and the
// loops meet themselves without a jump.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { hd, sourceDir, expand } from './helpers.mjs';

const { jobs } = await import(path.join(sourceDir, 'areas/sounds.mjs'));

const inventory = [
  'music/BackgroundMusic/{theme{1..8},Home,Ingame}',
  'music/SlotsSound/{theme{1..8}_{4,5},BigCoins,BigWin,Bonus,ChestOpen,CoinDrop,EmptyBox,FinishedSpin,LevelUp,Spining,TapBt,TheLines}',
  'music/Sounds/{ball_rolling,ball_stopped,banker_win,effect,moneyGain,player_win,sendcard,tie}',
].flatMap(expand);
const loops = new Set(['music/SlotsSound/Spining', 'music/Sounds/ball_rolling', ...expand('music/BackgroundMusic/{theme{1..8},Home,Ingame}')]);

test('every sound of the inventory is an MP3 that carries the encoder gapless tag', () => {
  assert.equal(inventory.length, 45);
  for (const name of inventory) {
    const bytes = readFileSync(path.join(hd, `${name}.mp3`));
    const start = bytes.toString('latin1', 0, 3) === 'ID3' ? 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]) : 0;
    assert.equal(bytes[start], 0xff, `${name} starts with an MPEG frame`);
    const first = bytes.toString('latin1', start, start + 400);
    assert.match(first, /(Info|Xing)[\s\S]*LAME/, `${name} has the tag that lets players drop the encoder padding`);
  }
});

const made = new Map(jobs().map((j) => [j.out.replace(/\.mp3$/, ''), j]));

test('the synthesiser makes exactly the inventory', () => {
  assert.deepEqual([...made.keys()].sort(), [...inventory].sort());
});

test('effects are short and soft, loops are seamless', () => {
  for (const [name, job] of made) {
    const { rate, channels } = job.make();
    const seconds = channels[0].length / rate;
    let peak = 0;
    let energy = 0;
    for (const ch of channels) {
      for (const s of ch) {
        peak = Math.max(peak, Math.abs(s));
        energy += s * s;
      }
    }
    assert.ok(peak <= 0.75, `${name} peaks at ${peak.toFixed(2)}`);
    assert.ok(Math.sqrt(energy / (channels.length * channels[0].length)) > 0.01, `${name} is not silent`);
    if (!loops.has(name)) {
      assert.ok(seconds <= 3, `${name} lasts ${seconds.toFixed(1)} s`);
      continue;
    }
    assert.ok(seconds >= 0.5 && seconds <= 30, `${name} is a short loop`);
    for (const ch of channels) {
      // The step from the last sample to the first is no bigger than the steps inside.
      const steps = [];
      for (let i = 1; i < ch.length; i++) steps.push(Math.abs(ch[i] - ch[i - 1]));
      steps.sort((a, b) => a - b);
      const typical = steps[Math.floor(steps.length * 0.999)];
      const seam = Math.abs(ch[0] - ch[ch.length - 1]);
      assert.ok(seam <= typical, `${name} jumps ${seam.toFixed(3)} at its seam, against ${typical.toFixed(3)} inside`);
    }
  }
});
