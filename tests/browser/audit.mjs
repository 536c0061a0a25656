// A benchmark, not a test: loads each effect page as an author would paste it (standards mode,
// a 400 px window) and prints, per page, its width, the globals it adds, script errors, and its
// main-thread time while nobody touches it, with and without prefers-reduced-motion. Ends with
// the worst page. It passes or fails nothing.
//
//   node audit.mjs DIR | FILE...        (IDLE_MS=4000 by default)
import path from 'node:path';
import { inParallel, isEffectPage, launchBrowser, pageFiles, probePage } from './probe.mjs';

const IDLE_MS = Number(process.env.IDLE_MS || 4000);

async function main() {
  const files = pageFiles(process.argv.slice(2)).filter(isEffectPage);
  if (files.length === 0) {
    console.error('usage: node audit.mjs DIR | FILE...   (effect pages such as Combo3-12.htm)');
    process.exit(2);
  }
  const browser = await launchBrowser();
  const rows = [];
  // Two at a time at most: idle time is measured per page, and pages that share the cores
  // with many others read high.
  await inParallel(files, async (f) => {
    const normal = await probePage(browser, f, { idleMs: IDLE_MS });
    const reduced = await probePage(browser, f, { idleMs: IDLE_MS, reducedMotion: true });
    const row = {
      page: path.basename(f, '.htm'),
      width: normal.width,
      idle: normal.idleMsPerSecond,
      idleReduced: reduced.idleMsPerSecond,
      globals: normal.globals,
      errors: [...new Set([...normal.errors, ...reduced.errors])],
    };
    rows.push(row);
    const flag = (row.width > 400 ? ' WIDE' : '') + (row.globals.length > 1 ? ' GLOBALS' : '') +
      (row.errors.length ? ' ERRORS' : '') + (row.idle > 16 ? ' BUSY' : '');
    console.log(`${row.page.padEnd(10)} width ${String(row.width).padStart(4)}  idle ${row.idle.toFixed(1).padStart(6)} ms/s` +
      `  reduced ${row.idleReduced.toFixed(1).padStart(6)} ms/s  globals [${row.globals.join(', ')}]${flag}`);
    for (const e of row.errors) console.log(`           ${e}`);
  }, Math.min(2, Number(process.env.BROWSER_WORKERS || 2)));
  await browser.close();
  const byName = new Map();
  for (const r of rows) for (const g of r.globals) byName.set(g, [...(byName.get(g) || []), r.page]);
  for (const [g, pages] of byName) if (pages.length > 1) console.log(`shared global ${g}: ${pages.join(', ')}`);
  const worst = rows.reduce((a, b) => (b.idle > a.idle ? b : a));
  const wide = rows.filter((r) => r.width > 400).length;
  console.log(`worst idle: ${worst.page} ${worst.idle.toFixed(1)} ms/s; ${rows.length - wide} of ${rows.length} pages fit 400 px`);
}

main().catch((e) => {
  console.error(e);
  process.exit(2);
});
