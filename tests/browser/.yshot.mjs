// usage: node .yshot.mjs URL OUTPREFIX [clickSelector] [jsBefore]
import { launchBrowser } from './probe.mjs';
const [url, out, click, js] = process.argv.slice(2);
const b = await launchBrowser();
for (const w of [1024, 400]) {
  const p = await b.newPage({ viewport: { width: w, height: 600 } });
  await p.goto(url);
  if (js) await p.evaluate(js);
  await p.waitForTimeout(800);
  if (click) { await p.click(click); await p.waitForTimeout(1500); }
  const t = await p.title();
  const sx = await p.evaluate(() => document.documentElement.scrollWidth > innerWidth);
  console.log(w, 'title:', t, 'sideways:', sx);
  await p.screenshot({ path: `${out}-${w}.png` });
  await p.close();
}
await b.close();
