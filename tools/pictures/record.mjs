// Records a short moving picture of every effect, for the gallery: the effect's own preview
// page (as effects-export writes it) in Debian's Chromium, played the way it invites -- a
// pointer path for cursor effects, hover and open for menus, a few moves in a game, a clock
// simply running -- one frame at a time on a clock of our own, so a busy machine gives the
// same pictures as a quiet one. Each picture is 480x300 (a 240x150 tile, sharp at scale 2).
//
//   node tools/pictures/record.mjs EXPORT_DIR OUT_DIR [selector-index ...]
//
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
const require = createRequire(path.join(here, '../../tests/browser/package.json'));
const { chromium } = require('playwright-core');

export const WIDTH = 480;
export const HEIGHT = 300;
export const FPS = 8;
export const SECONDS = 3;

const [exportDir, outDir, ...only] = process.argv.slice(2);
if (!exportDir || !outDir) {
  console.error('usage: node tools/pictures/record.mjs EXPORT_DIR OUT_DIR [selector-index ...]');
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

// The part of the page that shows the effect: the box around everything but the template's
// footer (the banner, forum link and address) and what is fixed to the window.
async function contentBox(page) {
  return page.evaluate(() => {
    const banner = document.querySelector('img[src$="32.gif"]');
    const footer = banner ? banner.closest('table') || banner.parentElement : null;
    const box = { left: Infinity, top: Infinity, right: 0, bottom: 0 };
    for (const el of document.body ? document.body.querySelectorAll('*') : []) {
      if (footer && (footer === el || footer.contains(el))) continue;
      const style = getComputedStyle(el);
      if (style.display === 'none' || style.visibility === 'hidden' || style.position === 'fixed') continue;
      if (['SCRIPT', 'STYLE', 'BR', 'TABLE', 'TBODY', 'TR', 'CENTER', 'DIV', 'FORM', 'P'].includes(el.tagName) &&
          el.children.length > 0) continue; // a container: its children say where the content is
      const r = el.getBoundingClientRect();
      if (r.width < 2 || r.height < 2) continue;
      box.left = Math.min(box.left, r.left + scrollX);
      box.top = Math.min(box.top, r.top + scrollY);
      box.right = Math.max(box.right, r.right + scrollX);
      box.bottom = Math.max(box.bottom, r.bottom + scrollY);
    }
    return box.right > 0 ? box : null;
  });
}

// The part of the window to show: the content with a margin, in the picture's shape, never
// narrower than half the window (a small effect is shown at twice its size at most).
function frameFor(box, scene) {
  if (!box || scene.wholeWindow) return { x: 0, y: 0, width: 640, height: 400 };
  const ratio = WIDTH / HEIGHT;
  let width = Math.max(320, box.right - box.left + 32);
  let height = Math.max(200, box.bottom - box.top + 32);
  if (width / height < ratio) width = height * ratio;
  else height = width / ratio;
  const cx = (box.left + box.right) / 2;
  const cy = (box.top + box.bottom) / 2;
  const x = Math.max(0, Math.min(cx - width / 2, Math.max(640, width) - width));
  const y = Math.max(0, cy - height / 2);
  return { x: Math.round(x), y: Math.round(y), width: Math.round(width), height: Math.round(height) };
}

async function record(browser, item, framesDir) {
  const scene = sceneFor(item);
  // First load: where the effect is, so that the picture shows the whole of it.
  let clip;
  {
    const context = await browser.newContext({ viewport: { width: 640, height: 400 } });
    const page = await context.newPage();
    await page.goto(pathToFileURL(item.file).href, { waitUntil: 'load', timeout: 20000 });
    clip = frameFor(await contentBox(page), scene);
    await context.close();
  }
  const viewport = { width: Math.max(640, clip.x + clip.width), height: Math.max(400, clip.y + clip.height) };
  // Enough pixels for the picture's 480 across, scaled down by the encoder.
  const context = await browser.newContext({ viewport, deviceScaleFactor: Math.max(1, WIDTH / clip.width) });
  const page = await context.newPage();
  page.on('dialog', (d) => d.dismiss().catch(() => {}));
  // The page stays where it is: links and windows it opens lead nowhere.
  await page.route(/^(?!file:|data:|blob:|about:)/, (route) => route.abort('blockedbyclient'));
  context.on('page', (p) => p.close().catch(() => {}));
  await page.clock.install({ time: new Date('2026-12-13T10:08:30') });
  await page.goto(pathToFileURL(item.file).href, { waitUntil: 'load', timeout: 20000 });
  await page.evaluate(() => {
    // Our own clock drives CSS animations too: paused, then moved on frame by frame.
    window.__vtFrameAnimations = (ms) => {
      for (const a of document.getAnimations()) {
        a.pause();
        a.currentTime = (a.currentTime || 0) + ms;
      }
    };
    addEventListener('beforeunload', (e) => e.preventDefault());
  });
  const step = 1000 / FPS;
  const frames = [];
  const tick = async (ms) => {
    await page.clock.runFor(ms);
    await page.evaluate((t) => window.__vtFrameAnimations && window.__vtFrameAnimations(t), ms).catch(() => {});
  };
  await tick(scene.warmUp ?? 600);
  const actions = scene.actions(viewport);
  const count = FPS * SECONDS;
  for (let i = 0; i < count; i += 1) {
    const action = actions[i];
    if (action) await action(page).catch(() => {});
    await tick(step);
    const file = path.join(framesDir, `${String(i).padStart(3, '0')}.png`);
    await page.screenshot({ path: file, clip, animations: 'allow', caret: 'initial' });
    frames.push(file);
  }
  await context.close();
  return frames;
}

fs.mkdirSync(outDir, { recursive: true });
const manifestFile = path.join(outDir, 'manifest.json');
const manifest = fs.existsSync(manifestFile) ? JSON.parse(fs.readFileSync(manifestFile, 'utf8')) : {};
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--allow-file-access-from-files', '--hide-scrollbars',
    '--font-render-hinting=none'],
});
const todo = items.filter((it) => only.length === 0 || only.includes(it.key));
let failed = 0;
for (const item of todo) {
  const framesDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-frames-'));
  try {
    const frames = await record(browser, item, framesDir);
    const picture = `${item.key}.webp`;
    execFileSync('/usr/bin/python3', [path.join(here, 'encode.py'), path.join(outDir, picture), String(FPS), `${WIDTH}x${HEIGHT}`, ...frames]);
    manifest[item.key] = { picture, name: item.name, page: digest(item.file) };
    console.log(`${item.key} ${item.name}: ${fs.statSync(path.join(outDir, picture)).size} bytes`);
  } catch (err) {
    failed += 1;
    console.error(`${item.key} ${item.name}: ${err.message.split('\n')[0]}`);
  } finally {
    fs.rmSync(framesDir, { recursive: true, force: true });
  }
}
await browser.close();
const sorted = Object.fromEntries(Object.keys(manifest).sort().map((k) => [k, manifest[k]]));
fs.writeFileSync(manifestFile, `${JSON.stringify(sorted, null, 1)}\n`);
process.exit(failed ? 1 : 0);
