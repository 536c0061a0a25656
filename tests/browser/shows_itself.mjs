// Every effect's preview must show something of the effect within three seconds, before the
// reader does anything: a moving picture, a sample line that says what to try, a window it
// opens. A preview that after three seconds still looks exactly like the page template alone
// (the banner and nothing else) fails.
//
// The browser check calls this on each page it has just loaded, before it moves the mouse: the
// page is photographed once three seconds of its own time have passed since loading (a timer
// of the page's has fired, so every earlier one has too) and compared pixel by pixel, in the
// browser itself, with a picture of the bare template taken once in the same 1024 px window. A
// page that has opened a dialog or a window by itself has shown itself too. The template of
// each page comes from catalogue.json beside the exported by folder; the pages of items that
// are complete pages of their own (no template) are not compared.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { isEffectPage, letPageRun } from './probe.mjs';

const WAIT_MS = 3000;
// Fewer changed pixels than this is rendering noise, not an effect a reader would notice.
const MIN_CHANGED_PIXELS = 150;
// The template's banner picture is an animated GIF: it is left out of both pictures.
const BANNER_PICTURE = '32.gif';
// A page whose effect is the colour of the scrollbar: the test browser runs headless, which draws
// no scrollbars. (The hidden scrollbar's page is checked: its sample line says what it does.)
const SCROLLBAR_PAGES = new Set(['Combo2-4.htm']);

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

// How many pixels of two screenshots differ by more than a shade.
async function changedPixels(comparer, a, b) {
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

// page: the effect page just loaded in a 1024 x 768 window, the mouse not yet moved.
// dialogs(): how many dialogs the page has opened so far. Returns the problems found.
export async function showsItself(browser, page, file, dialogs) {
  const name = path.basename(file);
  if (!isEffectPage(file) || SCROLLBAR_PAGES.has(name)) return [];
  const dir = path.dirname(file);
  if (!bareShots.has(dir)) bareShots.set(dir, bareTemplates(browser, dir));
  const bare = await bareShots.get(dir);
  const template = bare?.byPage.get(name);
  if (!template) return [];
  await letPageRun(page, WAIT_MS);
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
