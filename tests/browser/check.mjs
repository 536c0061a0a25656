// Loads preview pages in Debian's Chromium the way a user previews them, and fails on
// anything a user would see go wrong: an uncaught script error, a console error, a local
// file that does not load, Chinese text that was not decoded as GBK, a page that reaches
// out to another site by itself, or a page that keeps throwing dialogs at the visitor.
// Each effect page is then loaded again as an author would paste it into a page of their
// own: with a doctype first (standards mode) and in a 400 px window, where it must run
// without an error, fit the window, and add at most one global name that no other effect
// adds. Every effect's preview must also show itself within three seconds (shows_itself.mjs),
// and a few effects are held to what their name promises (behaviour.mjs). Last, each effect's
// code is pasted as its comments say into a host page that is not ours and must leave that
// page's looks, controls, double-click and title alone (host_paste.mjs).
//
//   node check.mjs DIR            every .htm file directly in DIR
//   node check.mjs FILE...        just these pages
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { checkBehaviour } from './behaviour.mjs';
import { checkInHost, pastedTextFor } from './host_paste.mjs';
import {
  inParallel, isEffectPage, launchBrowser, letPageRun, pageFiles, pageHolds, probePage, workerCount,
} from './probe.mjs';
import { holdAtJudgement, showsItself } from './shows_itself.mjs';

const SETTLE_MS = Number(process.env.SETTLE_MS || 1200);
const MAX_DIALOGS = 20;
// PASTE_CHECKS=0 leaves out the standards-mode, width, globals and keyboard checks.
const PASTE_CHECKS = process.env.PASTE_CHECKS !== '0';

async function checkPage(browser, file) {
  const problems = [];
  const bytes = fs.readFileSync(file);
  if (bytes.length === 0) return problems; // the empty page of a ready-made-page item
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  let clicked = false;
  let dialogs = 0;
  page.on('pageerror', (err) => problems.push(`uncaught script error: ${err.message.split('\n')[0]}`));
  page.on('console', (msg) => {
    if (msg.type() !== 'error') return;
    // After the click a mail link may have been hit: headless Chromium then refuses to hand
    // it to a mail program. That is the test browser's limit, not the page's fault; before
    // the click the same message means the page opened a mail program by itself.
    if (clicked && /^Not allowed to launch 'mailto:/.test(msg.text())) return;
    problems.push(`console error: ${msg.text().split('\n')[0]}`);
  });
  page.on('dialog', async (d) => {
    dialogs += 1;
    try {
      if (d.type() === 'prompt') await d.accept('Vantrel');
      else await d.accept();
    } catch {
      // the page went away with its dialog
    }
  });
  page.on('requestfailed', (req) => {
    const url = req.url();
    // A page that moves on by itself (a timed jump) may still be on its way when the check
    // closes it; its own navigation cut short is not a missing file.
    if (req.isNavigationRequest() && req.failure()?.errorText === 'net::ERR_ABORTED') return;
    if (url.startsWith('file:')) {
      problems.push(`local file failed to load: ${decodeURIComponent(url)} (${req.failure()?.errorText})`);
    }
  });
  await page.route(/^(?!file:|data:|blob:|about:|javascript:)/, async (route) => {
    const req = route.request();
    // Nothing may leave the machine on its own; after the click a link may be followed.
    if (!clicked && !req.isNavigationRequest()) problems.push(`reaches out by itself: ${req.url()}`);
    await route.abort('blockedbyclient');
  });
  await holdAtJudgement(page, file);
  try {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load', timeout: 60000 });
    const info = await page.evaluate(() => ({
      charset: document.characterSet,
      html: document.documentElement ? document.documentElement.outerHTML : '',
    }));
    const hasChinese = /[\u4e00-\u9fff]/.test(info.html) || bytes.some((b) => b >= 0x80);
    if (hasChinese && !/^(gbk|gb18030|gb2312)$/i.test(info.charset)) {
      problems.push(`decoded as ${info.charset}, not GBK`);
    }
    if (info.html.includes('\ufffd')) problems.push('text holds replacement characters: Chinese not decoded right');
    problems.push(...(await showsItself(browser, page, file, () => dialogs)));
    const vp = page.viewportSize();
    for (const [x, y] of [[100, 100], [300, 200], [500, 300], [700, 250], [vp.width / 2, vp.height / 3]]) {
      await page.mouse.move(x, y, { steps: 4 });
    }
    clicked = true;
    await page.mouse.click(vp.width / 2, vp.height / 3);
    await letPageRun(page, SETTLE_MS);
  } catch (err) {
    if (!/Target (page|closed)|has been closed/i.test(String(err))) problems.push(`could not run the page: ${String(err).split('\n')[0]}`);
  }
  if (dialogs > MAX_DIALOGS) problems.push(`${dialogs} dialogs: the page traps the visitor`);
  await context.close().catch(() => {});
  return problems;
}

// Games and menus must be usable without a mouse: Tab reaches them with a visible focus mark,
// Enter or Space acts, and a menu opened from the keyboard closes on Escape.
const KEYBOARD_PAGES = new Set([
  'Combo4-0', 'Combo4-2', 'Combo4-3', 'Combo4-4', 'Combo4-6', 'Combo4-7', 'Combo4-8', 'Combo4-11',
  'Combo4-12', 'Combo4-13', 'Combo4-16', 'Combo4-22', 'Combo4-26',
  'Combo7-13', 'Combo7-14', 'Combo7-16', 'Combo7-17', 'Combo7-18', 'Combo7-19', 'Combo7-20',
  'QQ菜单', 'Windows菜单', '微软菜单',
]);

async function checkKeyboard(browser, file) {
  const problems = [];
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  page.on('dialog', (d) => d.accept().catch(() => {}));
  await page.route(/^(?!file:|data:|blob:|about:|javascript:)/, (route) => route.abort('blockedbyclient'));
  try {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load', timeout: 15000 });
    await page.keyboard.press('Tab');
    const focus = await page.evaluate(() => {
      const el = document.activeElement;
      if (!el || el === document.body || el === document.documentElement) return null;
      const look = () => {
        const c = getComputedStyle(el);
        return [c.outlineStyle === 'none' || parseFloat(c.outlineWidth) === 0 ? 'none' : 'outline', c.boxShadow,
          c.backgroundColor, c.borderColor, c.color, c.textDecorationLine].join('|');
      };
      const focused = look();
      el.blur();
      const blurred = look();
      el.focus({ focusVisible: true });
      return { tag: el.tagName, visible: !focused.startsWith('none') || focused !== blurred };
    });
    if (!focus) return ['keyboard: Tab reaches nothing'];
    if (!focus.visible) problems.push(`keyboard: the focused ${focus.tag.toLowerCase()} shows no focus mark`);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Shift+Tab');
    await page.evaluate(() => {
      window.__vtChanges = 0;
      new MutationObserver((m) => { window.__vtChanges += m.length; })
        .observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
    });
    let moved = false;
    page.on('framenavigated', (f) => { if (f === page.mainFrame()) moved = true; });
    page.on('popup', () => { moved = true; });
    // A reaction ends the wait at once; none is given 300 ms of the page's time to show.
    const acted = async () => {
      if (moved) return true;
      const changed = await pageHolds(page, () => window.__vtChanges > 0, null, 300).catch(() => false);
      return moved || changed || (await page.evaluate(() => window.__vtChanges).catch(() => 1)) > 0;
    };
    // A control may already be in the state Enter asks for (the open group of an accordion):
    // the first few controls get their chance.
    let any = false;
    for (let tries = 0; tries < 3 && !any; ++tries) {
      await page.keyboard.press('Enter');
      any = await acted();
      if (!any) {
        await page.keyboard.press('Space');
        any = await acted();
      }
      if (!any) await page.keyboard.press('Tab');
    }
    if (!any) problems.push('keyboard: neither Enter nor Space on the focused controls does anything');
    const openMenus = '[aria-haspopup][aria-expanded="true"], [aria-haspopup] [aria-expanded="true"]';
    if (!moved && (await page.locator(openMenus).count()) > 0) {
      await page.keyboard.press('Escape');
      const closed = await pageHolds(page, (sel) => !document.querySelector(sel), openMenus, 300).catch(() => false);
      if (!closed && (await page.locator(openMenus).count()) > 0) problems.push('keyboard: Escape leaves a menu open');
    }
  } catch (err) {
    if (!/Target (page|closed)|has been closed/i.test(String(err))) problems.push(`keyboard: could not run the page: ${String(err).split('\n')[0]}`);
  }
  await context.close().catch(() => {});
  return problems;
}

// The same page as an author pastes it; its global names are also compared across pages.
async function checkPasted(browser, file, shared) {
  const problems = [];
  const pasted = await probePage(browser, file);
  for (const e of pasted.errors) problems.push(`in standards mode: ${e}`);
  if (pasted.width > pasted.viewport) problems.push(`${pasted.width} px wide in a ${pasted.viewport} px window`);
  if (pasted.globals.length > 1) problems.push(`adds ${pasted.globals.length} global names: ${pasted.globals.join(', ')}`);
  const name = path.basename(file, '.htm');
  for (const g of pasted.globals) {
    if (!g.startsWith('vt') && !GIVEN.has(name)) problems.push(`adds the global name ${g}, which is not one of ours (vt…)`);
  }
  for (const g of pasted.globals) shared.globals.set(g, [...(shared.globals.get(g) || []), path.basename(file)]);
  return problems;
}

// The ready-made pages an item points to, pasted as their own text.
const READY_MADE = new Set(['QQ菜单', 'Windows菜单', '微软菜单']);

// Texts given word for word: the program carries them exactly as they are.
const GIVEN = new Set(JSON.parse(fs.readFileSync(new URL('../snippet_plan.json', import.meta.url), 'utf8'))
  .filter((e) => e.given).map((e) => `${e.selector}-${e.index}`));

// The effect's code pasted into a host page of someone else's, as its comments say.
async function checkHost(browser, file) {
  const pasted = pastedTextFor(file);
  if (!pasted) return [];
  return checkInHost(browser, pasted.name, pasted.text, { previewIsText: pasted.previewIsText, given: GIVEN.has(pasted.name) });
}

// What every page goes through: each check that applies to a page runs in a browser context
// of its own and returns the problems it found. A check kept in a module of its own is added
// to this list.
const CHECKS = [
  { name: 'as previewed', applies: () => true, run: checkPage },
  { name: 'as pasted', applies: (file) => PASTE_CHECKS && isEffectPage(file), run: checkPasted },
  {
    name: 'keyboard',
    applies: (file) => PASTE_CHECKS && KEYBOARD_PAGES.has(path.basename(file, '.htm')),
    run: checkKeyboard,
  },
  { name: 'behaviour', applies: () => true, run: checkBehaviour },
  { name: 'in a host page', applies: (file) => PASTE_CHECKS && (isEffectPage(file) || READY_MADE.has(path.basename(file, '.htm'))), run: checkHost },
];

async function main() {
  const args = process.argv.slice(2);
  if (args.length === 0) {
    console.error('usage: node check.mjs DIR | FILE...');
    process.exit(2);
  }
  const files = pageFiles(args);
  const started = Date.now();
  const browser = await launchBrowser();
  let failed = 0;
  let passed = 0;
  const shared = { globals: new Map() };
  const spent = new Map(CHECKS.map((c) => [c.name, 0]));
  // Every check of every page is a task of its own, a few at a time (BROWSER_WORKERS); their
  // waits are in the pages' own time, so a busy machine does not cut them short.
  const pending = new Map();
  const tasks = [];
  for (const file of files) {
    const checks = CHECKS.filter((c) => c.applies(file));
    pending.set(file, { left: checks.length, problems: [] });
    for (const check of checks) tasks.push({ file, check });
  }
  const report = (file) => {
    const { problems } = pending.get(file);
    const name = path.basename(file);
    if (problems.length) {
      failed += 1;
      console.log(`FAIL ${name}`);
      for (const p of [...new Set(problems)]) console.log(`     ${p}`);
    } else {
      passed += 1;
      console.log(`ok   ${name}`);
    }
  };
  const workers = workerCount();
  await inParallel(tasks, async ({ file, check }) => {
    const t0 = Date.now();
    const problems = await check.run(browser, file, shared);
    spent.set(check.name, spent.get(check.name) + (Date.now() - t0));
    const entry = pending.get(file);
    entry.problems.push(...problems);
    entry.left -= 1;
    if (entry.left === 0) report(file);
  }, workers);
  await browser.close();
  for (const [g, pages] of shared.globals) {
    if (pages.length < 2) continue;
    failed += 1;
    console.log(`FAIL global name ${g} is added by ${pages.length} effects: ${pages.sort().join(', ')}`);
  }
  const seconds = (ms) => `${(ms / 1000).toFixed(0)} s`;
  console.log(`time in the checks, summed over pages: ${[...spent].map(([n, ms]) => `${n} ${seconds(ms)}`).join(', ')}; ` +
    `${seconds(Date.now() - started)} in all with ${workers} at once`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(2);
});
