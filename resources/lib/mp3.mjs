// Sample arrays to WAV, and WAV to MP3 through Debian's lame. lame writes its gapless tag
// (encoder delay and padding), which lets the player loop music without a click.
import { spawnSync } from 'node:child_process';

export function wavBytes({ rate, channels }) {
  const frames = channels[0].length;
  const n = channels.length;
  const data = Buffer.alloc(frames * n * 2);
  for (let i = 0; i < frames; i++) {
    for (let c = 0; c < n; c++) {
      const s = Math.max(-1, Math.min(1, channels[c][i]));
      data.writeInt16LE(Math.round(s * 32767), (i * n + c) * 2);
    }
  }
  const head = Buffer.alloc(44);
  head.write('RIFF', 0);
  head.writeUInt32LE(36 + data.length, 4);
  head.write('WAVE', 8);
  head.write('fmt ', 12);
  head.writeUInt32LE(16, 16);
  head.writeUInt16LE(1, 20);
  head.writeUInt16LE(n, 22);
  head.writeUInt32LE(rate, 24);
  head.writeUInt32LE(rate * n * 2, 28);
  head.writeUInt16LE(n * 2, 32);
  head.writeUInt16LE(16, 34);
  head.write('data', 36);
  head.writeUInt32LE(data.length, 40);
  return Buffer.concat([head, data]);
}

export function encodeMp3(audio, file) {
  const bitrate = String(audio.bitrate ?? (audio.channels.length > 1 ? 128 : 96));
  const r = spawnSync('lame', ['--quiet', '--noreplaygain', '-b', bitrate, '-', file], {
    input: wavBytes(audio),
    maxBuffer: 1 << 28,
  });
  if (r.error) throw new Error(`lame could not be run: ${r.error.message}`);
  if (r.status !== 0) throw new Error(`lame failed on ${file}: ${r.stderr}`);
}
