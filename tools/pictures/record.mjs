// Records a short moving picture of every effect, for the gallery: the effect's own preview
// page (as effects-export writes it) in Debian's Chromium, played the way it invites -- a
// pointer path for cursor effects, hover and open for menus, a few moves in a game, a clock
// simply running -- one frame at a time on a clock of our own, so a busy machine gives the
// same pictures as a quiet one. Each picture is 480x300 (a 240x150 tile, sharp at scale 2).
//
//   node tools/pictures/record.mjs [--changed] EXPORT_DIR OUT_DIR [selector-index ...]
//
// (tools/pictures/renew.sh runs it over a fresh export.)
// EXPORT_DIR is what `effects-export` wrote (catalogue.json and by/). OUT_DIR gets one
// <selector>-<index>.webp per item and manifest.json, which ties each picture to the SHA-256
// of the page it was taken from. Frames are encoded by encode.py (Pillow).
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { sceneFor } from './scenes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, 'package.json'));
const { chromium } = require('playwright-core');

export const WIDTH = 480;
export const HEIGHT = 300;
export const FPS = 8;
export const SECONDS = 3;

const args = process.argv.slice(2);
// --changed: only the items whose page differs from the one their picture was taken from, or
// that have no picture yet.
const changedOnly = args[0] === '--changed';
if (changedOnly) args.shift();
const [exportDir, outDir, ...only] = args;
if (!exportDir || !outDir) {
  console.error('usage: node tools/pictures/record.mjs [--changed] EXPORT_DIR OUT_DIR [selector-index ...]');
  process.exit(2);
}

const catalogue = JSON.parse(fs.readFileSync(path.join(exportDir, 'catalogue.json'), 'utf8'));
const items = [];
for (const category of catalogue.categories) {
  for (const item of category.items) {
    const key = `${category.selector}-${item.index}`;
    // A ready-made page is shown as itself; every other item by its preview page.
    const file = item.externalPage
      ? path.join(exportDir, item.externalPage.replaceAll('\\', '/'))
      : path.join(exportDir, 'by', `${key}.htm`);
    items.push({ key, selector: category.selector, index: item.index, name: item.name, file });
  }
}

function digest(file) {
  return crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
}

// The template's footer (the banner, forum link and address) is not the effect: it is hidden
// (its place kept, so the page lays out as it does in a browser) before anything is measured.
async function hideFooter(page) {
  await page.evaluate(() => {
    const banner = document.querySelector('img[src$="32.gif"]');
    const footer = banner ? banner.closest('table') || banner.parentElement : null;
    if (footer) footer.style.visibility = 'hidden';
  });
}

// Where something can be seen on the page now: text as the glyphs lie, pictures, controls and
// boxes with a background or border of their own; not what is hidden.
async function inkBox(page, within) {
  return page.evaluate((within) => {
    const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
    const add = (r) => {
      if (r.width < 2 || r.height < 2 || r.right < 0 || r.bottom < 0) return;
      box.left = Math.min(box.left, r.left + scrollX);
      box.top = Math.min(box.top, r.top + scrollY);
      box.right = Math.max(box.right, r.right + scrollX);
      box.bottom = Math.max(box.bottom, r.bottom + scrollY);
    };
    const shown = (el) => {
      for (let e = el; e && e !== document.documentElement; e = e.parentElement) {
        const st = getComputedStyle(e);
        if (st.visibility === 'hidden' || st.display === 'none' || Number(st.opacity) === 0) return false;
      }
      return true;
    };
    // A scene may name the part of a page that is the effect (a page that also shows its code).
    const roots = within ? [...document.querySelectorAll(within)].filter((el) => el.getClientRects().length)
      : [document.body];
    for (const root of roots) {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (!n.textContent.trim() || !n.parentElement || ['SCRIPT', 'STYLE', 'TEXTAREA'].includes(n.parentElement.tagName)) continue;
      if (!shown(n.parentElement)) continue;
      const range = document.createRange();
      range.selectNodeContents(n);
      for (const r of range.getClientRects()) add(r);
    }
    }
    for (const el of roots.flatMap((root) => [...(within ? [root] : []), ...root.querySelectorAll('*')])) {
      const st = getComputedStyle(el);
      const solid = ['IMG', 'CANVAS', 'SVG', 'svg', 'INPUT', 'BUTTON', 'SELECT', 'TEXTAREA', 'VIDEO', 'IFRAME', 'HR',
        'MARQUEE', 'OBJECT', 'EMBED'].includes(el.tagName) ||
        (st.backgroundColor !== 'rgba(0, 0, 0, 0)' && st.backgroundColor !== 'transparent') ||
        st.backgroundImage !== 'none' || parseFloat(st.borderTopWidth) > 0 || parseFloat(st.borderLeftWidth) > 0 ||
        st.boxShadow !== 'none';
      if (!solid || !shown(el)) continue;
      const r = el.getBoundingClientRect();
      // A page that gives its code to copy in a large text box: the box is not the effect.
      if (el.tagName === 'TEXTAREA' && r.height > 60) continue;
      // A box as wide as the page (a banner, a full-width bar) says nothing about where to look.
      if (el.tagName !== 'IMG' && el.tagName !== 'CANVAS' && r.width >= innerWidth - 20 && r.height > innerHeight * 0.8) continue;
      add(r);
    }
    return box.right > box.left ? box : null;
  }, within || null);
}

function union(a, b) {
  if (!a) return b;
  if (!b) return a;
  return { left: Math.min(a.left, b.left), top: Math.min(a.top, b.top),
    right: Math.max(a.right, b.right), bottom: Math.max(a.bottom, b.bottom) };
}

// The part of the window to show: what was seen while the effect played, with a margin, in
// the picture's shape, never smaller than a third of the picture (a small effect -- a clock, a
// line of text -- is drawn at up to three times its size, sharp, so that it fills the tile). A scene that fills the window (a cursor effect) shows all of it.
function frameFor(box, scene, window) {
  if (!box || scene.wholeWindow) return { x: 0, y: 0, width: window.width, height: window.height };
  // What lies beyond the window's width (a long line of text) a visitor does not see either.
  box = { ...box, right: Math.min(box.right, window.width), bottom: Math.min(box.bottom, window.height * 2) };
  if (box.right - box.left < 2 || box.bottom - box.top < 2) return { x: 0, y: 0, width: window.width, height: window.height };
  const ratio = WIDTH / HEIGHT;
  let width = Math.max(WIDTH / 3, box.right - box.left + 24);
  let height = Math.max(HEIGHT / 3, box.bottom - box.top + 24);
  if (width / height < ratio) width = height * ratio;
  else height = width / ratio;
  const cx = (box.left + box.right) / 2;
  const cy = (box.top + box.bottom) / 2;
  const x = Math.max(0, Math.min(cx - width / 2, Math.max(window.width, width) - width));
  const y = Math.max(0, cy - height / 2);
  return { x: Math.round(x), y: Math.round(y), width: Math.round(width), height: Math.round(height) };
}

// Opens the item's page on our own clock and plays its scene, calling onFrame after each of
// the picture's frames. Math.random is seeded, so two plays of a page are the same play.
async function play(browsers, item, scene, { viewport, deviceScaleFactor, area }, onFrame) {
  // Scroll bars are left out of pictures unless they are the effect.
  const browser = scene.scrollbars ? await browsers.withScrollbars() : await browsers.plain();
  const context = await browser.newContext({ viewport, deviceScaleFactor, timezoneId: scene.timezone });
  try {
    const page = await context.newPage();
    page.on('dialog', (d) => d.dismiss().catch(() => {}));
    // The page stays where it is: links and windows it opens lead nowhere.
    await page.route(/^(?!file:|data:|blob:|about:)/, (route) => route.abort('blockedbyclient'));
    context.on('page', (p) => p.close().catch(() => {}));
    await page.addInitScript(() => {
      let seed = 20261213;
      Math.random = () => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed / 2147483648;
      };
    });
    if (scene.tabStrip) await page.addInitScript(() => { window.__vtTabStrip = true; });
    if (scene.blocksPopups) await page.addInitScript(() => { window.__vtBlockPopups = true; });
    if (scene.taskClock) await page.addInitScript(() => { window.__vtTaskClock = true; });
    await page.addInitScript({ path: path.join(here, 'stage.js') });
    // A script animation the page itself pauses (a ticker's pause button) holds still in the picture: the frame
    // clock below moves every other one on, and pauses them with the original pause, which leaves no mark.
    await page.addInitScript(() => {
      const { pause, play } = Animation.prototype;
      Animation.prototype.pause = function () { this.__vtHeld = true; return pause.call(this); };
      Animation.prototype.play = function () { this.__vtHeld = false; return play.call(this); };
      Animation.prototype.__vtPause = pause;
    });
    await page.clock.install({ time: new Date('2026-12-13T10:08:30') });
    await page.goto(pathToFileURL(item.file).href, { waitUntil: 'load', timeout: 20000 });
    await hideFooter(page);
    // What the scene leaves out of the picture (a page's own code listing), its place kept.
    if (scene.hide) {
      await page.evaluate((sel) => {
        for (const el of document.querySelectorAll(sel)) el.style.visibility = 'hidden';
      }, scene.hide);
    }
    // Room to scroll, for an effect that shows itself as the page scrolls.
    if (scene.tall) {
      await page.evaluate(() => {
        const room = document.createElement('div');
        room.style.height = '200vh';
        document.body.appendChild(room);
      });
    }
    await page.evaluate(() => {
      // Our own clock drives CSS animations too: paused, then moved on frame by frame.
      window.__vtFrameAnimations = (ms) => {
        for (const a of document.getAnimations()) {
          // One the page's own style holds still (a list that stops under the pointer) stays still.
          const target = a.effect && a.effect.target;
          if (a.animationName && target instanceof Element &&
              getComputedStyle(target, a.effect.pseudoElement || null).animationPlayState.split(', ').includes('paused')) continue;
          if (a.__vtHeld) continue;
          a.__vtPause();
          a.currentTime = (a.currentTime || 0) + ms;
        }
      };
    });
    if (!scene.leaves) await page.evaluate(() => addEventListener('beforeunload', (e) => e.preventDefault()));
    const tick = async (ms) => {
      await page.clock.runFor(ms);
      await page.evaluate((t) => window.__vtFrameAnimations && window.__vtFrameAnimations(t), ms).catch(() => {});
    };
    await tick(scene.warmUp ?? 600);
    const actions = scene.actions(area || { x: 0, y: 0, ...viewport });
    for (let i = 0; i < FPS * SECONDS; i += 1) {
      // A page that says what the day or the hour brings: opened again at another time.
      if (scene.datesAt && scene.datesAt[i]) {
        await page.clock.setSystemTime(new Date(scene.datesAt[i]));
        await page.reload({ waitUntil: 'commit' });
        await page.waitForFunction(() => document.readyState === 'complete', null, { timeout: 20000 }).catch(() => {});
        await tick(100);
        await hideFooter(page);
      }
      const action = actions[i];
      if (action) await action(page).catch(() => {});
      await tick(1000 / FPS);
      await onFrame(page, i);
    }
  } finally {
    await context.close();
  }
}

// The text the frame shows: text in the part of the window that is taken, the values of its
// fields and the tab drawn along the top.
async function shownText(page, clip) {
  return page.evaluate((c) => {
    const parts = [];
    const inClip = (r) => r.width > 0 && r.height > 0 && r.right > c.x && r.left < c.x + c.width &&
      r.bottom > c.y && r.top < c.y + c.height;
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const el = n.parentElement;
      if (!el || !n.textContent.trim() || ['SCRIPT', 'STYLE'].includes(el.tagName)) continue;
      const st = getComputedStyle(el);
      if (st.visibility === 'hidden' || st.opacity === '0') continue;
      const range = document.createRange();
      range.selectNodeContents(n);
      if ([...range.getClientRects()].some(inClip)) parts.push(n.textContent.trim());
    }
    for (const f of document.querySelectorAll('input:not([type=hidden]), textarea')) {
      if (f.value && getComputedStyle(f).visibility !== 'hidden' && inClip(f.getBoundingClientRect())) parts.push(f.value);
    }
    return parts.join(' ').replace(/\s+/g, ' ');
  }, clip).catch(() => '');
}

// A file path, an address on this machine or the name of one of our page files: never shown in
// a picture (the picture test reads the same in the manifest).
const SHOWN_PATH = /(file:\/\S*|(?<![\w.])\/(?:tmp|home|work|root|usr|var|build)\/\S*|[\w~.-]+\.html?\b)/i;

async function record(browsers, item, framesDir) {
  const scene = sceneFor(item);
  const window = scene.window || { width: 640, height: 400 };
  // First play: where the effect shows itself, so that the picture holds all of it.
  let seen = null;
  if (!scene.wholeWindow) {
    await play(browsers, item, scene, { viewport: window }, async (page, i) => {
      if (i % 3 !== 2) return;
      // A scene may frame an element's own box: what its descendants hold beyond it is clipped.
      const own = scene.frameBox && (await page.evaluate((sel) => {
        const el = document.querySelector(sel);
        const r = el && el.getBoundingClientRect();
        return r ? { left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY } : null;
      }, scene.frameBox));
      seen = union(seen, own || (await inkBox(page, scene.frameOn)));
    });
  }
  const clip = frameFor(seen, scene, window);
  if (process.env.PICTURES_DEBUG) console.log(item.key, JSON.stringify(seen), JSON.stringify(clip));
  const viewport = { width: Math.max(window.width, clip.x + clip.width), height: Math.max(window.height, clip.y + clip.height) };
  // Enough pixels for the picture's 480 across, scaled down by the encoder.
  const frames = [];
  const shown = new Set();
  const looks = new Set();
  await play(browsers, item, scene, { viewport, deviceScaleFactor: Math.max(1, WIDTH / clip.width), area: clip },
    async (page, i) => {
      const file = path.join(framesDir, `${String(i).padStart(3, '0')}.png`);
      await page.screenshot({ path: file, clip, animations: 'allow', caret: 'initial' });
      frames.push(file);
      looks.add(crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex'));
      if (i % 2 === 0 || i === FPS * SECONDS - 1) for (const t of (await shownText(page, clip)).split(' ')) shown.add(t);
    });
  const text = [...shown].filter(Boolean).join(' ');
  const bad = SHOWN_PATH.exec(text);
  if (bad) throw new Error(`a frame shows a file path or file name (${bad[0]}): change the scene or the page`);
  if (looks.size < 3) throw new Error(`only ${looks.size} different frame(s): the scene must carry the effect on`);
  // What the frames showed, for the picture test (long texts are cut: the start is enough).
  return { frames, shows: text.length > 600 ? text.slice(0, 600) : text };
}

fs.mkdirSync(outDir, { recursive: true });
const manifestFile = path.join(outDir, 'manifest.json');
const manifest = fs.existsSync(manifestFile) ? JSON.parse(fs.readFileSync(manifestFile, 'utf8')) : {};
const unknown = only.filter((key) => !items.some((it) => it.key === key));
if (unknown.length) {
  console.error(`no such item: ${unknown.join(' ')} (items are named <selector>-<index>, as cb1-0 or Combo7-13)`);
  process.exit(2);
}
const current = (it) => manifest[it.key] && manifest[it.key].page === digest(it.file) &&
  fs.existsSync(path.join(outDir, manifest[it.key].picture));
const todo = items.filter((it) => (only.length === 0 || only.includes(it.key)) && !(changedOnly && current(it)));
console.log(`${todo.length} of ${items.length} pictures to record`);
const launch = (scrollbars) => chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--allow-file-access-from-files', '--font-render-hinting=none',
    ...(scrollbars ? [] : ['--hide-scrollbars'])],
  // (Playwright hides them by default.)
  ignoreDefaultArgs: scrollbars ? ['--hide-scrollbars'] : [],
});
// One browser of each kind, started when first needed and again if it went away (it crashed,
// or was ended from outside).
const running = {};
const browserOf = async (kind) => {
  if (!running[kind] || !running[kind].isConnected()) running[kind] = await launch(kind === 'scrollbars');
  return running[kind];
};
const browsers = { plain: () => browserOf('plain'), withScrollbars: () => browserOf('scrollbars') };
let failed = 0;
for (const item of todo) {
  const framesDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-frames-'));
  try {
    // Once more if the first try fails (a window the page opened and we closed can take the
    // page's context with it).
    const { frames, shows } = await record(browsers, item, framesDir).catch((err) => {
      if (/frame shows|different frame/.test(err.message)) throw err;
      console.error(`${item.key}: ${err.message.split('\n')[0]}; trying again`);
      return record(browsers, item, framesDir);
    });
    const picture = `${item.key}.webp`;
    // A scene may ask for its own encoding (scene.webp: { quality } or { lossless: true }; see encode.py).
    const { webp = {} } = sceneFor(item);
    const env = { ...process.env, ...(webp.quality ? { WEBP_QUALITY: String(webp.quality) } : {}),
      ...(webp.lossless ? { WEBP_LOSSLESS: '1' } : {}) };
    execFileSync('/usr/bin/python3', [path.join(here, 'encode.py'), path.join(outDir, picture), String(FPS), `${WIDTH}x${HEIGHT}`, ...frames], { env });
    manifest[item.key] = { picture, name: item.name, page: digest(item.file), shows };
    // Written after every picture, so that a run cut short keeps what it has done.
    const sorted = Object.fromEntries(Object.keys(manifest).sort().map((k) => [k, manifest[k]]));
    fs.writeFileSync(manifestFile, `${JSON.stringify(sorted, null, 1)}\n`);
    console.log(`${item.key} ${item.name}: ${fs.statSync(path.join(outDir, picture)).size} bytes`);
  } catch (err) {
    failed += 1;
    console.error(`${item.key} ${item.name}: ${err.message.split('\n')[0]}`);
  } finally {
    fs.rmSync(framesDir, { recursive: true, force: true });
  }
}
for (const b of Object.values(running)) await b.close().catch(() => {});
process.exit(failed ? 1 : 0);
