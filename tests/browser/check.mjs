// Loads preview pages in Debian's Chromium the way a user previews them, and fails on
// anything a user would see go wrong: an uncaught script error, a console error, a local
// file that does not load, Chinese text that was not decoded as GBK, a page that reaches
// out to another site by itself, or a page that keeps throwing dialogs at the visitor.
//
//   node check.mjs DIR            every .htm file directly in DIR
//   node check.mjs FILE...        just these pages
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const SETTLE_MS = Number(process.env.SETTLE_MS || 1200);
const MAX_DIALOGS = 20;

function pagesFrom(args) {
  const files = [];
  for (const a of args) {
    const st = fs.statSync(a);
    if (st.isDirectory()) {
      for (const name of fs.readdirSync(a).sort()) {
        if (/\.html?$/i.test(name) && name !== '1.htm') files.push(path.join(a, name));
      }
    } else {
      files.push(a);
    }
  }
  return files.map((f) => path.resolve(f));
}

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
  try {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load', timeout: 15000 });
    const info = await page.evaluate(() => ({
      charset: document.characterSet,
      html: document.documentElement ? document.documentElement.outerHTML : '',
    }));
    const hasChinese = /[\u4e00-\u9fff]/.test(info.html) || bytes.some((b) => b >= 0x80);
    if (hasChinese && !/^(gbk|gb18030|gb2312)$/i.test(info.charset)) {
      problems.push(`decoded as ${info.charset}, not GBK`);
    }
    if (info.html.includes('\ufffd')) problems.push('text holds replacement characters: Chinese not decoded right');
    const vp = page.viewportSize();
    for (const [x, y] of [[100, 100], [300, 200], [500, 300], [700, 250], [vp.width / 2, vp.height / 3]]) {
      await page.mouse.move(x, y, { steps: 4 });
    }
    clicked = true;
    await page.mouse.click(vp.width / 2, vp.height / 3);
    await page.waitForTimeout(SETTLE_MS);
  } catch (err) {
    if (!/Target (page|closed)|has been closed/i.test(String(err))) problems.push(`could not run the page: ${String(err).split('\n')[0]}`);
  }
  if (dialogs > MAX_DIALOGS) problems.push(`${dialogs} dialogs: the page traps the visitor`);
  await context.close().catch(() => {});
  return problems;
}

async function main() {
  const args = process.argv.slice(2);
  if (args.length === 0) {
    console.error('usage: node check.mjs DIR | FILE...');
    process.exit(2);
  }
  const files = pagesFrom(args);
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--allow-file-access-from-files', '--autoplay-policy=user-gesture-required'],
  });
  let failed = 0;
  let passed = 0;
  const queue = [...files];
  async function worker() {
    while (queue.length) {
      const f = queue.shift();
      const problems = await checkPage(browser, f);
      const name = path.basename(f);
      if (problems.length) {
        failed += 1;
        console.log(`FAIL ${name}`);
        for (const p of [...new Set(problems)]) console.log(`     ${p}`);
      } else {
        passed += 1;
        console.log(`ok   ${name}`);
      }
    }
  }
  await Promise.all([worker(), worker(), worker(), worker()]);
  await browser.close();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(2);
});
