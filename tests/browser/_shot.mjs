import { chromium } from 'playwright-core';
const [url, out, w, hov] = process.argv.slice(2);
const b = await chromium.launch({ executablePath: '/usr/bin/chromium' });
const p = await b.newPage({ viewport: { width: +w, height: 300 } });
await p.goto(url);
if (hov) { await p.hover(hov); await p.waitForTimeout(350); }
await p.screenshot({ path: out });
await b.close();
