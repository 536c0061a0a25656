import { chromium } from 'playwright-core';
import fs from 'fs';
const [src, out] = process.argv.slice(2);
const b = await chromium.launch({ executablePath: '/usr/bin/chromium' });
const p = await b.newPage({ viewport: { width: 1300, height: 900 } });
const data = fs.readFileSync(src).toString('base64');
await p.goto('file:///tmp/sheet.html');
await p.evaluate(async (d) => {
  const bytes = Uint8Array.from(atob(d), (c) => c.charCodeAt(0));
  const dec = new ImageDecoder({ data: bytes, type: 'image/webp' });
  await dec.tracks.ready;
  const n = dec.tracks.selectedTrack.frameCount;
  for (let i = 0; i < n; i += Math.max(1, Math.floor(n / 9))) {
    const { image } = await dec.decode({ frameIndex: i });
    const c = document.createElement('canvas'); c.width = image.displayWidth; c.height = image.displayHeight;
    c.getContext('2d').drawImage(image, 0, 0); document.body.append(c);
  }
}, data);
await p.screenshot({ path: out, fullPage: true });
await b.close();
