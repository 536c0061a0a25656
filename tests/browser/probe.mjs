// What the browser check and the idle benchmark share: launching Debian's Chromium the same
// way, and loading one effect page as an author would paste it into a page of their own, in
// standards mode and in a narrow window, to see what it adds to the page's globals, how wide
// it is and how much main-thread time it burns while nobody touches it.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

export function launchBrowser() {
  return chromium.launch({
    executablePath: CHROMIUM,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--allow-file-access-from-files', '--autoplay-policy=user-gesture-required'],
  });
}

// Pages run a few at a time. Most of a page's time is spent waiting for its own timers, and
// those waits are in the page's own time (letPageRun), so a busy machine does not cut them
// short: three pages per core keep the cores busy while the others wait.
export function workerCount() {
  const fromEnv = Number(process.env.BROWSER_WORKERS || 0);
  if (fromEnv > 0) return fromEnv;
  return Math.max(1, Math.min(8, 3 * (os.availableParallelism ? os.availableParallelism() : os.cpus().length)));
}

// Lets the page run for ms of its own time: a timer of the page's, so on a busy machine every
// timer the page set to fire sooner has fired first. A page that moves on by itself is given
// the rest of the time as it is.
export async function letPageRun(page, ms) {
  const start = Date.now();
  try {
    // A page whose script never lets go gets three times as long in real time.
    const stuck = new Promise((done) => setTimeout(done, 3 * ms).unref());
    await Promise.race([page.evaluate((wait) => new Promise((done) => setTimeout(done, wait)), ms), stuck]);
  } catch (err) {
    if (/Target (page|closed)|has been closed/i.test(String(err))) throw err;
    const left = ms - (Date.now() - start);
    if (left > 0) await page.waitForTimeout(left);
  }
}

// An effect's own preview page, such as Combo3-12.htm (not by's pictures and demo pages).
export function isEffectPage(file) {
  return /^(cb1|Combo[2-7])-\d+\.htm$/.test(path.basename(file));
}

export function pageFiles(args) {
  const files = [];
  for (const a of args) {
    const st = fs.statSync(a);
    if (st.isDirectory()) {
      for (const name of fs.readdirSync(a).sort()) {
        if (/\.html?$/i.test(name) && name !== '1.htm' && !name.startsWith('std~')) files.push(path.join(a, name));
      }
    } else {
      files.push(a);
    }
  }
  return files.map((f) => path.resolve(f));
}

// The same page with a doctype in front, beside the original so its relative paths resolve.
function standardsCopy(file) {
  const copy = path.join(path.dirname(file), `std~${path.basename(file)}`);
  fs.writeFileSync(copy, Buffer.concat([Buffer.from('<!DOCTYPE html>\r\n'), fs.readFileSync(file)]));
  return copy;
}

let baselineGlobals = null; // a promise, shared by pages probed at once

async function globalNames(page, cdp) {
  const own = await page.evaluate(() => Object.getOwnPropertyNames(window).filter((n) => !/^\d+$/.test(n)));
  const { names } = await cdp.send('Runtime.globalLexicalScopeNames');
  return { own, lexical: names };
}

// The names a blank standards-mode page already has, so only the effect's own are counted.
function baseline(browser) {
  if (!baselineGlobals) baselineGlobals = blankPageGlobals(browser);
  return baselineGlobals;
}

async function blankPageGlobals(browser) {
  const context = await browser.newContext();
  const page = await context.newPage();
  // A file page like the effects' own: file pages get other interfaces than about:blank.
  const blank = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-probe-')), 'blank.htm');
  fs.writeFileSync(blank, '<!DOCTYPE html><title>blank</title><p>blank</p>');
  await page.goto(pathToFileURL(blank).href);
  fs.rmSync(path.dirname(blank), { recursive: true, force: true });
  const cdp = await context.newCDPSession(page);
  const { own } = await globalNames(page, cdp);
  await context.close();
  return new Set(own);
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Waits until predicate(arg) holds in the page, looking again after every change to the
// document, for at most ms of the page's own time (a timer of the page's, as in letPageRun).
// Resolves whether it came to hold; a page that navigates away rejects.
export function pageHolds(page, predicate, arg, ms) {
  return page.evaluate(([source, value, wait]) => new Promise((done) => {
    const holds = new Function('arg', `return (${source})(arg);`);
    if (holds(value)) return done(true);
    let timer = 0;
    const watcher = new MutationObserver(() => {
      if (!holds(value)) return;
      watcher.disconnect();
      clearTimeout(timer);
      done(true);
    });
    watcher.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
    timer = setTimeout(() => {
      watcher.disconnect();
      done(holds(value));
    }, wait);
  }), [predicate.toString(), arg, ms]);
}

// Loads the standards-mode copy of an effect page in a 400 px wide window.
//   idleMs:        if set, main-thread time is measured over that long with the mouse still
//   reducedMotion: load with prefers-reduced-motion: reduce
// Returns { errors, width, viewport, globals, idleMsPerSecond }.
export async function probePage(browser, file, { idleMs = 0, reducedMotion = false, width = 400 } = {}) {
  const before = await baseline(browser);
  const copy = standardsCopy(file);
  const context = await browser.newContext({
    viewport: { width, height: 700 },
    reducedMotion: reducedMotion ? 'reduce' : 'no-preference',
  });
  const page = await context.newPage();
  const errors = [];
  let interacted = false;
  page.on('pageerror', (err) => errors.push(`uncaught script error: ${err.message.split('\n')[0]}`));
  page.on('console', (msg) => {
    if (msg.type() !== 'error') return;
    if (interacted && /^Not allowed to launch 'mailto:/.test(msg.text())) return;
    errors.push(`console error: ${msg.text().split('\n')[0]}`);
  });
  page.on('dialog', (d) => d.accept().catch(() => {}));
  await page.route(/^(?!file:|data:|blob:|about:|javascript:)/, (route) => route.abort('blockedbyclient'));
  const result = { errors, width: 0, viewport: width, globals: [], idleMsPerSecond: null };
  try {
    const cdp = await context.newCDPSession(page);
    await page.goto(pathToFileURL(copy).href, { waitUntil: 'load', timeout: 15000 });
    const mode = await page.evaluate(() => document.compatMode);
    if (mode !== 'CSS1Compat') errors.push(`not in standards mode with a doctype (${mode})`);
    // The mouse comes in and stays still, as a reader's does.
    await page.mouse.move(width / 2, 200, { steps: 4 });
    interacted = true;
    await letPageRun(page, 1000);
    result.width = await page.evaluate(() =>
      Math.max(document.documentElement.scrollWidth, document.body ? document.body.scrollWidth : 0));
    const { own, lexical } = await globalNames(page, cdp);
    result.globals = [...new Set([...own.filter((n) => !before.has(n)), ...lexical])].sort();
    if (idleMs > 0) {
      // Thread time: what the page's tasks cost the main thread, not how long they waited for
      // a core on a busy machine.
      await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
      const t0 = await taskSeconds(cdp);
      await page.waitForTimeout(idleMs);
      const t1 = await taskSeconds(cdp);
      result.idleMsPerSecond = ((t1 - t0) * 1000) / (idleMs / 1000);
    }
  } catch (err) {
    if (!/Target (page|closed)|has been closed/i.test(String(err))) errors.push(`could not run the page: ${String(err).split('\n')[0]}`);
  } finally {
    await context.close().catch(() => {});
    fs.rmSync(copy, { force: true });
  }
  return result;
}

// Runs fn over the items, a few at a time.
export async function inParallel(items, fn, workers = workerCount()) {
  const queue = [...items];
  const run = async () => {
    while (queue.length) await fn(queue.shift());
  };
  await Promise.all(Array.from({ length: Math.min(workers, items.length) }, run));
}

// How many pixels of two screenshots differ by more than a shade.
export async function changedPixels(comparer, a, b) {
  return comparer.evaluate(async ([x, y]) => {
    const load = async (b64) => createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const [ia, ib] = await Promise.all([load(x), load(y)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return ia.width * ia.height;
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
      c.drawImage(img, 0, 0);
      return c.getImageData(0, 0, img.width, img.height).data;
    };
    const pa = pixels(ia);
    const pb = pixels(ib);
    let n = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]) > 24) n += 1;
    }
    return n;
  }, [a.toString('base64'), b.toString('base64')]);
}
