// Every effect put into a modern UTF-8 page of our own with the program's own command, loaded
// in Debian's Chromium, and taken out again: in the page it must run without an error, load
// every local file it asks for and show itself within three seconds (the page must look
// different from the page alone, or the effect must have opened a dialog or a window, or moved
// on by itself); taken out, the page must be byte for byte what it was.
//
//   node into_page.mjs PROGRAM DATA_FOLDER OWN_PAGE WORK_DIR     (INTO_PAGE_ONLY=ID,ID... for a few)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { changedPixels, inParallel, launchBrowser, letPageRun } from './probe.mjs';

const [program, dataFolder, ownPage, work] = process.argv.slice(2);
const WAIT_MS = 3000;
const MIN_CHANGED_PIXELS = 150;
// The effect is a scroll bar itself (its colours; a box's bar hidden), and the test browser
// runs headless, which draws none.
const NOT_SEEN_HEADLESS = new Set(['Combo2-4', 'Combo2-7']);
// Effects with nothing of their own to see until the visitor acts: what they do to the page's
// own content when it happens is checked instead.
const ON_THE_VISITORS_ACTION = {
  // The section an in-page link leads to flashes.
  'Combo7-23': () => new Promise((resolve) => {
    const link = document.querySelector('a[href^="#"]');
    const target = link && document.getElementById(link.getAttribute('href').slice(1));
    if (!target) { resolve('the page has no in-page link to follow'); return; }
    const before = getComputedStyle(target).backgroundColor;
    link.click();
    let frames = 0;
    const look = () => {
      if (getComputedStyle(target).backgroundColor !== before) resolve('');
      else if (++frames > 120) resolve('following an in-page link, the section it leads to does not flash');
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }),
  // The title stays the host's until the visitor asks for the time in it; then the host's title
  // is still in it, and it comes back whole when they switch the time off.
  'Combo6-2': () => {
    const own = document.title;
    const button = document.querySelector('.vtTitleClock');
    if (!button) return 'no button to show the time';
    if (document.title !== own) return `untouched, the title is "${document.title}"`;
    button.click();
    const on = document.title;
    button.click();
    if (on === own || !on.includes(own)) return `switched on, the title is "${on}"`;
    return document.title === own ? '' : `switched off, the title is "${document.title}", not "${own}"`;
  },
  // The close button shows only where the page may close itself; this tab has history, which a
  // page cannot close, so here it offers nothing (the behaviour check opens it in a window).
  'Combo2-15': () => {
    const b = document.getElementById('vtClose');
    if (!b) return 'no close button in the page';
    return history.length > 1 && b.checkVisibility() ? 'in a tab with history, which the page cannot close, it offers to close' : '';
  },
  // The page stays still until the reader starts the rolling with the effect's button.
  'Combo2-13': () => new Promise((resolve) => {
    const start = document.querySelector('#vtWinScroll button');
    if (!start) { resolve('no button to start the rolling'); return; }
    document.body.style.minHeight = '300vh'; // our page is short: make it long enough to roll
    if (scrollY !== 0) { resolve('the page scrolls before the reader asks'); return; }
    start.click();
    let frames = 0;
    const look = () => {
      if (scrollY > 10) resolve('');
      else if (++frames > 600) resolve('started with its button, the page does not roll');
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }),
  // The corner picture (the site's logo) keeps out of the way while the visitor reads down a
  // long page, and comes when they turn back up.
  'Combo5-5': () => new Promise((resolve) => {
    const badge = document.getElementById('vtPicCorner');
    if (!badge) { resolve('no corner picture in the page'); return; }
    document.body.style.minHeight = '300vh'; // our page is short: make it long enough to scroll
    const frames = (n, then) => (n ? requestAnimationFrame(() => frames(n - 1, then)) : then());
    scrollTo(0, innerHeight);
    frames(2, () => {
      if (getComputedStyle(badge).visibility === 'visible') { resolve('reading down, the corner picture covers the text'); return; }
      scrollBy(0, -40);
      let left = 120;
      const look = () => {
        if (getComputedStyle(badge).visibility === 'visible') resolve('');
        else if (--left < 0) resolve('turned back up the page, the corner picture does not come');
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
  }),
};

function effects(...args) {
  return execFileSync(program, args, {
    cwd: work, encoding: 'utf8', env: { ...process.env, VANTREL_DATA_FOLDER: dataFolder, DISPLAY: '' },
  });
}

// The work folder holds the data folder's files, so that an effect's pictures and pages load
// beside the page as they would beside the author's.
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
for (const name of fs.readdirSync(dataFolder)) {
  if (name !== '1.htm') fs.symlinkSync(path.join(dataFolder, name), path.join(work, name));
}
const original = fs.readFileSync(ownPage);
const ids = [];
for (const [selector, count] of [['cb1', 11], ['Combo2', 21], ['Combo3', 23], ['Combo4', 28], ['Combo5', 14],
  ['Combo6', 13], ['Combo7', 25]]) {
  for (let i = 0; i < count; i += 1) ids.push(`${selector}-${i}`);
}
// INTO_PAGE_ONLY="Combo2-13,Combo6-2" checks those alone, while working on them.
if (process.env.INTO_PAGE_ONLY) {
  const only = new Set(process.env.INTO_PAGE_ONLY.split(','));
  ids.splice(0, ids.length, ...ids.filter((id) => only.has(id)));
}

const problems = [];
for (const id of ids) {
  const file = path.join(work, `${id}.html`);
  fs.writeFileSync(file, original);
  try {
    const said = effects('insert', id, `${id}.html`).trim();
    if (!said.startsWith(`已插入特效 ${id}`)) problems.push(`${id}: insert said "${said}"`);
  } catch (err) {
    problems.push(`${id}: insert failed: ${String(err.stderr || err.message).trim()}`);
  }
}

function shortError(text) {
  return text.split('\n')[0].slice(0, 200);
}

async function photograph(page) {
  return page.screenshot({ type: 'png' });
}

const browser = await launchBrowser();
const bareContext = await browser.newContext({ viewport: { width: 1024, height: 768 } });
const bareFile = path.join(work, 'bare.html');
fs.writeFileSync(bareFile, original);
const barePage = await bareContext.newPage();
await barePage.goto(pathToFileURL(bareFile).href, { waitUntil: 'load' });
const bare = await photograph(barePage);

async function checkOne(id) {
  const file = path.join(work, `${id}.html`);
  const url = pathToFileURL(file).href;
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  // A page of its own compares the pictures, so that the pages checked at once do not queue for one.
  const comparer = await context.newPage();
  const page = await context.newPage();
  let dialogs = 0;
  const found = [];
  page.on('pageerror', (err) => found.push(`uncaught script error: ${shortError(err.message)}`));
  page.on('console', (msg) => { if (msg.type() === 'error') found.push(`console error: ${shortError(msg.text())}`); });
  page.on('dialog', async (d) => { dialogs += 1; try { await d.accept(); } catch { /* gone with its page */ } });
  page.on('requestfailed', (req) => {
    if (req.isNavigationRequest() && req.failure()?.errorText === 'net::ERR_ABORTED') return;
    if (req.url().startsWith('file:')) found.push(`local file failed to load: ${decodeURIComponent(req.url())}`);
  });
  await page.route(/^(?!file:|data:|blob:|about:|javascript:)/, async (route) => {
    if (!route.request().isNavigationRequest()) found.push(`reaches out by itself: ${route.request().url()}`);
    await route.abort('blockedbyclient');
  });
  try {
    await page.goto(url, { waitUntil: 'load', timeout: 30000 });
    const charset = await page.evaluate(() => document.characterSet);
    if (charset !== 'UTF-8') found.push(`read as ${charset}, not UTF-8`);
    await letPageRun(page, WAIT_MS);
    const movedOn = page.isClosed() || page.url() !== url || context.pages().length > 2 || dialogs > 0;
    if (ON_THE_VISITORS_ACTION[id]) {
      const wrong = await page.evaluate(ON_THE_VISITORS_ACTION[id]);
      if (wrong) found.push(wrong);
    } else if (!movedOn && !NOT_SEEN_HEADLESS.has(id)) {
      const n = await changedPixels(comparer, await photograph(page), bare);
      if (n < MIN_CHANGED_PIXELS) found.push(`after ${WAIT_MS / 1000} s the page looks as it did without the effect (${n} pixels differ)`);
    }
  } catch (err) {
    if (!page.isClosed() && page.url() === url && !/context was destroyed|navigat/i.test(err.message)) {
      found.push(`could not be checked: ${shortError(err.message)}`);
    }
  } finally {
    await context.close();
  }
  for (const f of found) problems.push(`${id}: ${f}`);
}

const started = Date.now();
await inParallel(ids, checkOne);
await browser.close();

for (const id of ids) {
  const file = path.join(work, `${id}.html`);
  try {
    effects('remove', id, `${id}.html`);
    if (!fs.readFileSync(file).equals(original)) problems.push(`${id}: removed again, the page is not what it was`);
  } catch (err) {
    problems.push(`${id}: remove failed: ${String(err.stderr || err.message).trim()}`);
  }
}

console.log(`${ids.length} effects put into ${path.basename(ownPage)}, loaded in Chromium (${Math.round((Date.now() - started) / 1000)} s) and taken out again`);
if (problems.length) {
  for (const p of problems) console.error(p);
  console.error(`${problems.length} problems`);
  process.exit(1);
}
