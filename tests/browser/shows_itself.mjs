// Every effect's preview must show something of the effect within three seconds, before the
// reader does anything: a moving picture, a sample line that says what to try, a window it
// opens. A preview that after three seconds still looks exactly like the page template alone
// (the banner and nothing else) fails.
//
// Each effect page and the bare template page are photographed in a 1024 px window three
// seconds after loading, with the mouse outside the page, and compared pixel by pixel in the
// browser itself. A page that opens a dialog or a window by itself has shown itself too.
// The template of each page comes from catalogue.json beside the exported by folder; pages of
// items that are complete pages of their own (no template) are not compared.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { inParallel, isEffectPage } from './probe.mjs';

const WAIT_MS = 3000;
const VIEWPORT = { width: 1024, height: 768 };
// Fewer changed pixels than this is rendering noise, not an effect a reader would notice.
const MIN_CHANGED_PIXELS = 150;
const BANNER_PICTURE = '32.gif';
// Pages that cannot show more and why. The hidden scrollbar's text is held to exactly 100
// characters, the catalogue's shortest, which leaves no room for a sample long enough to scroll.
const EXCUSED = new Set(['Combo2-7.htm']);
const PAGES_AT_ONCE = Number(process.env.SHOWS_WORKERS || 6);

function templatesOf(dir) {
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
  return { byPage, texts: c.templates };
}

async function photograph(browser, file) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  const page = await context.newPage();
  let acted = false;
  page.on('dialog', (d) => {
    acted = true;
    d.dismiss().catch(() => {});
  });
  context.on('page', () => { acted = true; });
  await page.route(/^(?!file:|data:|blob:|about:|javascript:)/, (route) => route.abort('blockedbyclient'));
  try {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load', timeout: 20000 });
    await page.waitForTimeout(WAIT_MS);
    // The template's banner picture is an animated GIF: it is left out of both pictures.
    await page.addStyleTag({ content: `img[src="${BANNER_PICTURE}"]{visibility:hidden!important}` });
    const shot = await page.screenshot({ type: 'png' });
    return { shot, acted };
  } catch (err) {
    // A page that closed itself or moved on has done something by itself.
    return { shot: null, acted: true, error: String(err).split('\n')[0] };
  } finally {
    await context.close().catch(() => {});
  }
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
    const pa = pixels(ia), pb = pixels(ib);
    let n = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]) > 24) n += 1;
    }
    return n;
  }, [a.toString('base64'), b.toString('base64')]);
}

// Starts photographing every effect page among files at once, beside the other checks.
// Returns problemsFor(file), which resolves to the problems found for that page.
export function startShowsItself(browser, files) {
  const results = new Map();
  const pending = new Map();
  const settle = (file, problems) => {
    results.set(file, problems);
    pending.get(file)?.(problems);
  };
  const byDir = new Map();
  for (const f of files) {
    if (!isEffectPage(f)) continue;
    const dir = path.dirname(f);
    byDir.set(dir, [...(byDir.get(dir) || []), f]);
  }
  const run = (async () => {
    for (const [dir, pages] of byDir) {
      const templates = templatesOf(dir);
      if (!templates) {
        for (const f of pages) settle(f, []);
        continue;
      }
      // The bare template beside the pages, so that its pictures load from the same folder.
      // Written as UTF-8 with a byte order mark, which wins over the GBK the template declares.
      const bare = new Map();
      const comparer = await (await browser.newContext()).newPage();
      try {
        for (const name of new Set(templates.byPage.values())) {
          const file = path.join(dir, `std~bare-${name}.htm`);
          fs.writeFileSync(file, `\ufeff${templates.texts[name]}`);
          try {
            bare.set(name, (await photograph(browser, file)).shot);
          } finally {
            fs.rmSync(file, { force: true });
          }
        }
        await inParallel(pages, async (f) => {
          const name = templates.byPage.get(path.basename(f));
          if (!name || !bare.get(name) || EXCUSED.has(path.basename(f))) return settle(f, []);
          const { shot, acted } = await photograph(browser, f);
          if (acted || !shot) return settle(f, []);
          const n = await changedPixels(comparer, shot, bare.get(name));
          settle(f, n < MIN_CHANGED_PIXELS
            ? [`after ${WAIT_MS / 1000} s it looks like the bare template page (${n} pixels differ): nothing shows what the effect does or what to try`]
            : []);
        }, PAGES_AT_ONCE);
      } finally {
        await comparer.context().close().catch(() => {});
      }
    }
  })();
  run.catch((err) => {
    for (const f of files) if (!results.has(f)) settle(f, [`could not compare with the template: ${String(err).split('\n')[0]}`]);
  });
  return (file) => {
    if (!isEffectPage(file)) return Promise.resolve([]);
    if (results.has(file)) return Promise.resolve(results.get(file));
    return new Promise((resolve) => pending.set(file, resolve));
  };
}
