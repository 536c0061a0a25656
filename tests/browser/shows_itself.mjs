// Every effect's preview must show something of the effect within three seconds, before the
// reader does anything: a moving picture, a sample line that says what to try, a window it
// opens. A preview that after three seconds still looks exactly like the page template alone
// (the banner and nothing else) fails.
//
// The browser check arms holdAtJudgement before it loads a page, and calls showsItself once the
// page has loaded, before it moves the mouse: the page is judged at three seconds of its own
// time after loading. At that moment, in one of the page's own timer turns, its timers,
// animation frames and CSS animations stand still, so every timer it set to fire sooner has
// fired and none set later fires before the photo, however long a busy machine takes to take
// it (a page that shows itself only after 20 s cannot slip in). The photo is compared pixel by
// pixel, in the browser itself, with a picture of the bare template taken once in the same
// 1024 px window; then the page runs on. A page that has opened a dialog or a window by itself
// has shown itself too. The template of
// each page comes from catalogue.json beside the exported by folder; the pages of items that
// are complete pages of their own (no template) are not compared.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { changedPixels, isEffectPage, letPageRun } from './probe.mjs';

const WAIT_MS = 3000;
// A page whose script never lets go never reaches its judgement: after this long in real time
// it is photographed as it stands.
const STUCK_MS = 60000;

// Runs in the page before its own scripts (the page at url only, not one it moves on to).
// Wraps its timers and animation frames so that, from WAIT_MS after its load event, their
// callbacks are held back until __vtThaw(); __vtJudge() resolves at that moment.
function holdTimers([url, waitMs]) {
  if (location.href !== url || window.__vtJudge) return;
  const w = window;
  const real = {
    setTimeout: w.setTimeout.bind(w), setInterval: w.setInterval.bind(w),
    clearTimeout: w.clearTimeout.bind(w), clearInterval: w.clearInterval.bind(w),
    requestAnimationFrame: w.requestAnimationFrame.bind(w),
  };
  let frozen = false;
  let held = [];
  const cancelled = new Set();
  const paused = [];
  let judged;
  const whenJudged = new Promise((done) => { judged = done; });
  const callable = (fn) => (typeof fn === 'function' ? fn : () => (0, eval)(String(fn)));
  const hide = (name, value) => Object.defineProperty(w, name, { value, enumerable: false, configurable: true });
  hide('setTimeout', (fn, ms, ...args) => {
    const run = callable(fn);
    const id = real.setTimeout(() => {
      if (!frozen) return run(...args);
      held.push(() => { if (!cancelled.has(id)) run(...args); });
      return undefined;
    }, ms);
    return id;
  });
  // Ticks while frozen are skipped, as a page in the background skips them.
  hide('setInterval', (fn, ms, ...args) => {
    const run = callable(fn);
    return real.setInterval(() => (frozen ? undefined : run(...args)), ms);
  });
  hide('clearTimeout', (id) => { cancelled.add(id); real.clearTimeout(id); });
  hide('clearInterval', (id) => { cancelled.add(id); real.clearInterval(id); });
  hide('requestAnimationFrame', (fn) => {
    const id = real.requestAnimationFrame((t) => {
      if (!frozen) return fn(t);
      held.push(() => { if (!cancelled.has(id)) w.requestAnimationFrame(fn); });
      return undefined;
    });
    return id;
  });
  const realCancelFrame = w.cancelAnimationFrame.bind(w);
  hide('cancelAnimationFrame', (id) => { cancelled.add(id); realCancelFrame(id); });
  w.addEventListener('load', () => real.setTimeout(() => {
    frozen = true;
    for (const a of document.getAnimations()) {
      if (a.playState === 'running') {
        a.pause();
        paused.push(a);
      }
    }
    judged();
  }, waitMs), { once: true });
  hide('__vtJudge', () => whenJudged);
  hide('__vtThaw', () => {
    if (!frozen) return;
    frozen = false;
    for (const a of paused.splice(0)) a.play();
    for (const run of held.splice(0)) real.setTimeout(run, 0);
  });
}

// Before the page at file is loaded in page: holds its timers from its judgement on.
export async function holdAtJudgement(page, file) {
  if (isEffectPage(file)) await page.addInitScript(holdTimers, [pathToFileURL(file).href, WAIT_MS]);
}

// Waits for the page's judgement; false when it has none (not armed, moved on, stuck).
async function judgement(page) {
  const stuck = new Promise((done) => setTimeout(() => done(false), STUCK_MS).unref());
  try {
    return await Promise.race([page.evaluate(() => (window.__vtJudge ? window.__vtJudge().then(() => true) : false)),
      stuck]);
  } catch (err) {
    if (/Target (page|closed)|has been closed/i.test(String(err))) throw err;
    return false;
  }
}

async function thaw(page) {
  await page.evaluate(() => window.__vtThaw && window.__vtThaw()).catch(() => {});
}
// Fewer changed pixels than this is rendering noise, not an effect a reader would notice.
const MIN_CHANGED_PIXELS = 150;
// The template's banner picture is an animated GIF: it is left out of both pictures.
const BANNER_PICTURE = '32.gif';
// Pages whose effect is a scrollbar itself (its colour; a box's bar hidden): the test browser
// runs headless, which draws no scrollbars, so neither can be seen here.
const SCROLLBAR_PAGES = new Set(['Combo2-4.htm', 'Combo2-7.htm']);
// Pages whose effect shows only in a window the page may close (one a script opened, or a tab
// with nothing to go back to, as the desktop opens a preview): the test's tab has history, so
// the behaviour check looks at them in a window opened by a script instead.
const CLOSABLE_WINDOW_PAGES = new Set(['Combo2-15.htm']);

const bareShots = new Map(); // folder -> Promise of { byPage, shots, comparer }

async function photograph(page) {
  await page.addStyleTag({ content: `img[src="${BANNER_PICTURE}"]{visibility:hidden!important}` });
  return page.screenshot({ type: 'png' });
}

async function bareTemplates(browser, dir) {
  const file = path.join(path.dirname(dir), 'catalogue.json');
  if (!fs.existsSync(file)) return null;
  const c = JSON.parse(fs.readFileSync(file, 'utf8'));
  const byPage = new Map();
  for (const o of c.outcomes) {
    if (o.index < 0 || o.externalPage || !o.previewPage) continue;
    // The template is what the page ends with; an item's page that is its text alone has none.
    const name = Object.keys(c.templates).find((t) => o.previewPage.endsWith(c.templates[t]) && o.previewPage !== c.templates[t]);
    if (name) byPage.set(`${o.selector}-${o.index}.htm`, name);
  }
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const shots = new Map();
  for (const name of new Set(byPage.values())) {
    // Beside the pages, so that its pictures load from the same folder. Written as UTF-8 with a
    // byte order mark, which wins over the GBK that the template declares.
    const bare = path.join(dir, `std~bare-${name}.htm`);
    fs.writeFileSync(bare, `\ufeff${c.templates[name]}`);
    try {
      const page = await context.newPage();
      await page.goto(pathToFileURL(bare).href, { waitUntil: 'load', timeout: 60000 });
      shots.set(name, await photograph(page));
      await page.close();
    } finally {
      fs.rmSync(bare, { force: true });
    }
  }
  return { byPage, shots, comparer: await context.newPage() };
}

// page: the effect page just loaded in a 1024 x 768 window, the mouse not yet moved.
// dialogs(): how many dialogs the page has opened so far. Returns the problems found.
export async function showsItself(browser, page, file, dialogs) {
  const name = path.basename(file);
  if (!isEffectPage(file) || SCROLLBAR_PAGES.has(name) || CLOSABLE_WINDOW_PAGES.has(name)) return thaw(page).then(() => []);
  const dir = path.dirname(file);
  if (!bareShots.has(dir)) bareShots.set(dir, bareTemplates(browser, dir));
  const bare = await bareShots.get(dir);
  const template = bare?.byPage.get(name);
  if (!template) return thaw(page).then(() => []);
  try {
    if (!(await judgement(page))) await letPageRun(page, WAIT_MS);
    return await judge(page, file, dialogs, bare, template);
  } finally {
    await thaw(page);
  }
}

async function judge(page, file, dialogs, bare, template) {
  if (dialogs() > 0 || page.context().pages().length > 1 || page.isClosed()) return [];
  // A page that moves on by itself (a timed jump) has shown what it does, even when the jump
  // comes while it is being photographed.
  if (page.url() !== pathToFileURL(file).href) return [];
  let shot;
  try {
    shot = await photograph(page);
  } catch (err) {
    if (page.url() !== pathToFileURL(file).href || /context was destroyed|navigat/i.test(err.message)) return [];
    throw err;
  }
  const n = await changedPixels(bare.comparer, shot, bare.shots.get(template));
  if (n >= MIN_CHANGED_PIXELS) return [];
  return [`after ${WAIT_MS / 1000} s it looks like the bare template page (${n} pixels differ): nothing shows what the effect does or what to try`];
}
