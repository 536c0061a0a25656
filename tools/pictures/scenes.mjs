// How each effect is played for its picture. A scene gives, frame by frame, what the
// "visitor" does: frame i's action runs before frame i is taken. Most effects need only a
// category's way of being tried; a few name their own.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// The first visible element that matches one of the selectors, outside the page's footer.
async function pick(page, selectors, nth = 0) {
  const handle = await page.evaluateHandle(([sel, n]) => {
    const banner = document.querySelector('img[src$="32.gif"]');
    const footer = banner ? banner.closest('table') : null;
    const found = [...document.querySelectorAll(sel)].filter((el) => {
      if (footer && footer.contains(el)) return false;
      const r = el.getBoundingClientRect();
      return r.width > 4 && r.height > 4 && r.top >= 0 && r.top < innerHeight;
    });
    return found[Math.min(n, found.length - 1)] || null;
  }, [selectors, nth]);
  return handle.asElement();
}

async function hover(page, selectors, nth) {
  const el = await pick(page, selectors, nth);
  if (el) await el.hover({ force: true, timeout: 2000 });
  return Boolean(el);
}

// Moves the pointer to a point of the nth matching element, given as fractions of its box.
async function pointAt(page, selectors, nth, fx, fy) {
  const el = await pick(page, selectors, nth);
  const box = el && (await el.boundingBox());
  if (box) await page.mouse.move(box.x + box.width * fx, box.y + box.height * fy, { steps: 2 });
}

async function click(page, selectors, nth) {
  const el = await pick(page, selectors, nth);
  if (el) await el.click({ force: true, timeout: 2000, noWaitAfter: true });
}

// Chooses the option at `index` in the nth visible <select>, as a visitor would.
async function choose(page, nth, index) {
  const el = await pick(page, 'select', nth);
  if (!el) return;
  await el.hover({ force: true, timeout: 2000 });
  await el.selectOption({ index });
}

// A right click, told apart from a left one at gallery size: a "右键" tag stands beside the pointer
// (the stage's ring looks the same for either button) until `untag` takes it away.
async function rightClick(page, selectors, nth = 0, fx = 0.5, fy = 0.5) {
  const el = await pick(page, selectors, nth);
  const box = el && (await el.boundingBox());
  if (!box) return;
  const [x, y] = [box.x + box.width * fx, box.y + box.height * fy];
  await page.mouse.move(x, y, { steps: 3 });
  await page.evaluate(([x, y]) => {
    const tag = document.createElement('div');
    tag.id = 'shotRightTag';
    tag.textContent = '右键';
    tag.style.cssText = `position:fixed;left:${x + 16}px;top:${y - 34}px;z-index:2147483645;padding:3px 8px;border-radius:4px;` +
      'background:#1a2b4c;color:#fff;font:bold 15px sans-serif;box-shadow:0 1px 4px #0006;pointer-events:none';
    document.documentElement.appendChild(tag);
  }, [x, y]);
  await page.mouse.click(x, y, { button: 'right' });
}
const untag = (page) => page.evaluate(() => document.getElementById('shotRightTag')?.remove());

// A loop around the middle of the area shown, one point per frame.
function pointerLoop(area, frames, { click: clickAt = [], button = 'left' } = {}) {
  const actions = [];
  for (let i = 0; i < frames; i += 1) {
    const t = (i / frames) * Math.PI * 2;
    const x = area.x + area.width * (0.5 + 0.3 * Math.cos(t));
    const y = area.y + area.height * (0.45 + 0.25 * Math.sin(2 * t));
    actions[i] = async (page) => {
      await page.mouse.move(x, y, { steps: 3 });
      if (clickAt.includes(i)) await page.mouse.click(x, y, { button });
    };
  }
  return actions;
}

// Cursor effects fill a small window, so that what follows the pointer is large in the picture.
const CURSOR_WINDOW = { width: 400, height: 250 };

// Takes hold of the first element that matches and carries it along a curve, one step a
// frame, from frame `from` for `frames` frames, then lets go.
function drag(selectors, from = 3, frames = 14, reach = 110) {
  let start = null;
  const actions = {};
  actions[from] = async (page) => {
    const el = await pick(page, selectors, 0);
    const box = el && (await el.boundingBox());
    if (!box) return;
    start = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await page.mouse.move(start.x, start.y, { steps: 2 });
    await page.mouse.down();
  };
  for (let i = 1; i <= frames; i += 1) {
    actions[from + i] = async (page) => {
      if (!start) return;
      const t = i / frames;
      await page.mouse.move(start.x + reach * t, start.y + 50 * Math.sin(t * Math.PI), { steps: 2 });
      if (i === frames) await page.mouse.up();
    };
  }
  return actions;
}

// A demonstration page lists its code under a rule: the picture is of the effect above it.
const DEMO_CODE = 'hr, hr ~ *';

const ANSWERS = 'button, input[type=button], input[type=submit], a[href], [onclick], img, [title]';
const MENU = 'nav a, nav button, [aria-haspopup], summary, li > a, li > button, td > a, button, a';
const GAME = 'td, button, [role="gridcell"], canvas, .cell, .card, [onclick]';

// A line of text is large only in a narrow window, where it wraps.
const NARROW = { wholeWindow: true, window: { width: 240, height: 150 } };

// A sensible tic-tac-toe move for whoever is to play: a cell that wins, else one that blocks,
// else the centre, a corner, any cell. The board is read from the cells' own text.
async function tttMove(page, cells, me, order = [4, 0, 8, 2, 6, 1, 3, 5, 7]) {
  const k = await page.evaluate(([sel, me, order]) => {
    const b = [...document.querySelectorAll(sel)].map((c) => c.textContent.trim());
    const lines = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]];
    const other = me === 'X' ? 'O' : 'X';
    const closing = (who) => lines.map((l) => l.filter((i) => b[i] === who).length === 2 && l.find((i) => !b[i]))
      .find((i) => i !== undefined && i !== false);
    return [closing(me), closing(other), ...order].find((i) => i !== undefined && i !== false && !b[i]);
  }, [cells, me, order]);
  if (k !== undefined) await click(page, cells, k);
}

const byKey = {
  // Right-click effects show themselves on a right click.
  // Only on the marked part of the page: the pointer comes to it and right-clicks there.
  // The ☆ beside each sample link keeps it (the star fills, the button's count rises), the
  // button opens the visitor's list, and after Escape a right click on a ☆ pops the same list up.
  'cb1-8': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true,
    actions: () => ({ 1: (p) => hover(p, '.vtCurFavStar', 0), 3: (p) => click(p, '.vtCurFavStar', 0),
      5: (p) => hover(p, '.vtCurFavStar', 1), 7: (p) => click(p, '.vtCurFavStar', 1),
      9: (p) => hover(p, '.vtCurFavOpen', 0), 11: (p) => click(p, '.vtCurFavOpen', 0), 15: (p) => p.keyboard.press('Escape'),
      17: (p) => rightClick(p, '.vtCurFavStar', 1), 21: async (p) => { await untag(p); await hover(p, '#vtCurFav a', 1); } }) },
  // Right clicks low on the marked picture, so the pointer leaves the reminder's words readable.
  'cb1-9': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true, actions: () => Object.fromEntries([2, 5, 19].map((i) => [i, async (p) => {
    const el = await pick(p, '.vtCurNoMenu img', 0);
    const box = el && (await el.boundingBox());
    if (!box) return;
    const [x, y] = [box.x + box.width / 2, box.y + box.height * 0.85];
    if (i === 2) await p.mouse.move(x, y, { steps: 3 });
    else await p.mouse.click(x, y, { button: 'right' });
  }])) },
  // Only the marked picture is kept from the right click: a dark screen comes down over it with the
  // notice, then lifts and the picture is back.
  'cb1-10': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true,
    actions: (a) => ({ 1: (p) => p.mouse.move(a.width * 0.3, a.height * 0.7, { steps: 3 }), 3: (p) => hover(p, '.vtCurLock img', 0),
      5: (p) => rightClick(p, '.vtCurLock img', 0, 0.75, 0.85), 11: untag }) },
  // The download button opens its menu, the visitor's own system first; its items are pointed at.
  'Combo4-6': { actions: () => ({ 2: (p) => hover(p, '.vtMenuSoft button', 0), 4: (p) => click(p, '.vtMenuSoft button', 0),
    9: (p) => hover(p, '.vtMenuSoft a', 1), 14: (p) => hover(p, '.vtMenuSoft a', 3) }) },
  // Words of the marked text are selected with the pointer, and a right click on them brings the
  // menu up; its items are then pointed at.
  'Combo4-11': { window: { width: 400, height: 250 }, showPointer: true, actions: () => {
    let line = null;
    const at = (p, t) => p.mouse.move(line.x + 8 + t * Math.min(200, line.width - 16), line.y + 12, { steps: 2 });
    return {
      2: async (p) => {
        const el = await pick(p, '.vtMenuRightZone p', 0);
        line = el && (await el.boundingBox());
        if (line) await at(p, 0.45);
      },
      3: async (p) => { if (line) await p.mouse.down(); },
      4: async (p) => { if (line) await at(p, 0.7); },
      5: async (p) => { if (line) { await at(p, 1); await p.mouse.up(); } },
      7: async (p) => { if (line) await p.mouse.click(line.x + 8 + 0.8 * Math.min(200, line.width - 16), line.y + 12, { button: 'right' }); },
      11: (p) => hover(p, '#vtMenuRight button', 1), 15: (p) => hover(p, '#vtMenuRight button', 2),
    };
  } },
  // Each link wears its own pointer: visited one after another.
  'cb1-1': { actions: () => Object.fromEntries([0, 1, 2, 3, 4].map((n) => [2 + n * 5, (p) => hover(p, 'a', n)])) },
  // The colours flow once as the page opens, and on while the pointer rests on the words.
  // Taken after the colours' one flow on opening has ended: still until the pointer comes, then
  // flowing under it.
  'Combo3-8': { frameOn: '.vtTxtDream', window: { width: 320, height: 200 }, showPointer: true, warmUp: 6500,
    actions: () => ({ 5: (p) => hover(p, '.vtTxtDream', 0) }) },
  // Words are carried into the sentence's blanks: the right one turns green, a wrong one red
  // until the right one takes its place and sends it back; the last one completes the set.
  'Combo3-6': { frameOn: '.vtTxtDrag', window: { width: 360, height: 200 }, showPointer: true,
    actions: () => ({ ...dragWord('.vtTxtDrag', '晓', 0, 1, 4), ...dragWord('.vtTxtDrag', '明月', 1, 6, 4),
      ...dragWord('.vtTxtDrag', '啼鸟', 1, 11, 4), ...dragWord('.vtTxtDrag', '风雨', 2, 16, 4) }) },
  // The reader makes the text larger, step by step, then smaller again.
  'Combo3-5': { frameOn: '.vtTxtZoom', window: { width: 300, height: 190 },
    actions: () => ({ 2: (p) => hover(p, '.vtTxtZoom [data-z="1"]', 0), 4: (p) => click(p, '.vtTxtZoom [data-z="1"]', 0),
      8: (p) => click(p, '.vtTxtZoom [data-z="1"]', 0), 12: (p) => click(p, '.vtTxtZoom [data-z="1"]', 0),
      17: (p) => click(p, '.vtTxtZoom [data-z="-1"]', 0), 20: (p) => click(p, '.vtTxtZoom [data-z="-1"]', 0) }) },
  // The same menu on three days: a plain day in June, the first days of term, a winter day, whose
  // link the visitor then points at.
  'Combo4-15': { frameOn: '#vtMenuLater', window: { width: 240, height: 150 }, showPointer: true,
    actions: () => ({ 0: (p) => menuOnDay(p, '2026-06-01', '6月1日'), 8: (p) => menuOnDay(p, '2026-09-05', '9月5日'),
      16: (p) => menuOnDay(p, '2026-12-14', '12月14日'), 20: (p) => hover(p, '#vtMenuLater a[data-show]', 0) }) },
  // The halo follows the pointer over the boxes, behind their text; it goes when the pointer
  // leaves them and comes back in the middle of the box whose link Tab reaches.
  'cb1-4': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true,
    actions: (a) => ({ ...Object.fromEntries(pointerLoop(a, 8).map((act, n) => [n + 2, act])),
      12: (p) => p.mouse.move(a.width * 0.5, a.height - 4, { steps: 3 }), 15: (p) => p.keyboard.press('Tab') }) },
  // First a help window a page opened: the button shows there, and closes it. Then the same page
  // in an ordinary tab reached from another page, which a page cannot close: no button at all.
  'Combo2-15': { leaves: true, wholeWindow: true, window: { width: 240, height: 150 }, actions: () => {
    const caption = (p, words) => p.evaluate((w) => {
      const banner = document.querySelector('img[src$="32.gif"]');
      const footer = banner ? banner.closest('table') || banner.parentElement : null;
      if (footer) footer.style.visibility = 'hidden';
      document.body.insertAdjacentHTML('afterbegin', '<div style="margin:-8px -8px 10px;padding:6px 10px;background:#3b6fb6;' +
        `color:#fff;font:bold 14px sans-serif">${w}</div>`);
    }, words);
    return {
      0: async (p) => {
        // Our tab came from a blank page, so it has history; a window a script opens has none, and
        // there the effect's own line shows the button.
        await p.evaluate(() => { document.getElementById('vtClose').hidden = false; });
        await caption(p, '网站打开的帮助小窗口');
      },
      3: (p) => hover(p, 'button', 0), 5: (p) => click(p, 'button', 0),
      11: async (p) => {
        const here = p.url();
        await p.goto('data:text/html;charset=utf-8,' + encodeURIComponent('<body style="margin:0;padding:24px;' +
          'font:18px/1.6 sans-serif;background:#eef4fb;color:#234"><b style="font-size:24px">文章列表</b></body>'), { waitUntil: 'load' });
        await p.goto(here, { waitUntil: 'load' });
        await caption(p, '普通标签页：关不了，按钮不出现');
      },
      14: (p) => p.mouse.move(60, 70, { steps: 3 }),
    };
  } },
  // The notice shows itself; a click would only close it.
  'Combo2-0': { actions: () => ({ 4: (p) => hover(p, 'a, button', 0), 16: (p) => click(p, 'button, a', 0) }) },
  // A bar along the window's bottom: the whole of a small window. Its words roll (a little faster
  // than life), stand still under the pointer, roll on when it leaves and come to rest at the
  // left after their second pass; then the × closes the bar.
  'Combo2-11': { wholeWindow: true, window: { width: 240, height: 150 }, warmUp: 1000, actions: () => {
    // CSS animations run on the recorder's frame clock: moved on by hand.
    const ahead = (ms) => (p) => p.evaluate((t) => window.__vtFrameAnimations(t), ms);
    return {
      ...Object.fromEntries([1, 2, 3, 4, 5, 6].map((i) => [i, ahead(600)])),
      7: (p) => p.mouse.move(120, 141, { steps: 3 }), 12: (p) => p.mouse.move(120, 60, { steps: 3 }),
      ...Object.fromEntries([13, 14, 15, 16].map((i) => [i, ahead(7000)])),
      18: (p) => hover(p, '#vtWinStatus button', 0), 20: (p) => click(p, '#vtWinStatus button', 0) };
  } },
  // The reader scrolls down the article: the bar at the foot of the window names each section in turn
  // and counts up how much is read, to 读完了.
  'Combo2-20': { wholeWindow: true, window: { width: 400, height: 280 },
    actions: () => Object.fromEntries([3, 8, 13, 18].map((i) => [i, (p) => p.evaluate(() => scrollBy({ top: 230, behavior: 'instant' }))])) },
  // The panorama is taken hold of and carried left to its far end, then right to the other: in a narrow window
  // the frame's box fills the picture (framed on the box itself: the picture inside reaches far beyond it; the
  // hint under it would show only half).
  'Combo5-1': { frameBox: '.vtPicDrag', hide: '.vtPicDragTip', window: { width: 400, height: 300 },
    actions: () => ({ ...drag('.vtPicDrag', 1, 10, -280), ...drag('.vtPicDrag', 13, 10, 560) }) },
  // Snow falls in the banner; the visitor stops it, and starts it again.
  'Combo5-0': { frameOn: '#vtPicSnow', window: { width: 400, height: 250 }, showPointer: true, actions: () => ({ 8: (p) => hover(p, '#vtPicSnow button', 0),
    10: (p) => click(p, '#vtPicSnow button', 0), 18: (p) => click(p, '#vtPicSnow button', 0) }) },
  // The pictures wander about their box, each on its own course; the pointer comes over one and all hold still.
  'Combo5-2': { frameBox: '.vtPicFloat', hide: '.vtPicFloat + p', window: { width: 400, height: 250 }, showPointer: true,
    actions: () => ({ 15: (p) => hover(p, '.vtPicFloat img', 1) }) },
  // The pictures cross-fade with the pointer away (over the picture it would hold them); then the visitor pauses them.
  'Combo5-4': { frameOn: '.vtPicFade', window: { width: 400, height: 250 }, showPointer: true,
    actions: () => ({ 17: (p) => hover(p, '.vtPicFade label', 0), 19: (p) => click(p, '.vtPicFade label', 0) }) },
  // The row pans along its box untouched: the pointer would stop it.
  'Combo5-3': { frameOn: '.vtPicSway', window: { width: 200, height: 125 }, actions: () => ({}) },
  // Pages that show their own code below the effect: the picture is of the effect.
  'Combo4-19': { hide: DEMO_CODE, frameOn: '.vtMenuRainbow', actions: () => menuPlay('.vtMenuRainbow a') },
  // The pointer goes along the buttons (分享 shows only where the browser has a share sheet, not
  // here), each lighting up as it comes; 复制网址 is pressed and its result shows under the bar.
  'Combo4-20': {
    hide: DEMO_CODE,
    frameOn: '.vtMenuTools',
    // Narrow, as on a phone: the bar wraps into two rows and fills the picture.
    window: { width: 250, height: 200 },
    showPointer: true,
    actions: () => ({
      2: (p) => hover(p, '.vtMenuTools button', 0),
      5: (p) => click(p, '.vtMenuTools button', 0),
      12: (p) => hover(p, '.vtMenuTools button', 1),
      16: (p) => hover(p, '.vtMenuTools button', 2),
    }),
  },
  // Link after link pointed at: each lights up and its note rolls into the bar below it.
  'Combo4-21': { hide: DEMO_CODE, frameOn: '.vtMenuCool', window: { width: 320, height: 200 },
    actions: () => ({ 2: (p) => hover(p, '.vtMenuCool a', 0), 9: (p) => hover(p, '.vtMenuCool a', 2), 16: (p) => hover(p, '.vtMenuCool a', 4) }) },
  // The ready-made menus, framed on the menu itself rather than on their whole sample page.
  'Combo4-17': { frameBox: '#vtImMenu', hide: '.vtImGuide', window: { width: 640, height: 520 }, actions: () => ({
    // A wider panel with shorter groups, so that it fills the picture's width as well as its height.
    0: (p) => p.addStyleTag({ content: '#vtImMenu #imPanel{width:380px}#vtImMenu .im-list{max-height:150px}' }),
    3: (p) => click(p, '#vtImMenu .im-title', 1), 7: (p) => hover(p, '#vtImMenu .im-open .im-list a', 1),
    9: (p) => p.mouse.wheel(0, 120), 12: (p) => hover(p, '#vtImMenu .im-open .im-list a', 6),
    16: (p) => click(p, '#vtImMenu .im-title', 2) }) },
  'Combo4-23': { frameOn: '#vtMmMenu', window: { width: 800, height: 420 }, actions: () => ({ 3: (p) => hover(p, '#vtMmMenu .mm-tab', 0),
    12: (p) => hover(p, '#vtMmMenu .mm-tab', 1), 17: (p) => hover(p, '#vtMmMenu .open .mm-panel a', 2) }) },
  'Combo5-8': { hide: DEMO_CODE, frameOn: '#vtPicRandom', actions: () => ({ 4: (p) => click(p, '#vtPicRandom button', 0),
    12: (p) => click(p, '#vtPicRandom button', 0), 19: (p) => click(p, '#vtPicRandom button', 0) }) },
  // The pointer goes along the links: each one's picture rolls over as it comes.
  'Combo5-9': { hide: DEMO_CODE, frameOn: '.vtPicRoll', window: { width: 400, height: 250 }, showPointer: true,
    actions: () => Object.fromEntries([1, 2, 3, 4].map((n) => [n * 5 - 3, (p) => hover(p, '.vtPicRoll a', n)])) },
  // The pointer goes along the links: each one's label rolls up and its coloured copy comes up from below.
  'Combo3-11': { frameOn: '.vtTxtUpDown', window: { width: 220, height: 150 }, showPointer: true,
    actions: () => Object.fromEntries([0, 1, 2, 3].map((n) => [2 + n * 5, (p) => hover(p, '.vtTxtUpDown a', n)])) },
  // The letters fly in as the banner comes into view, and again each time the pointer comes to it.
  'Combo3-14': { frameOn: '.vtTxtFlash', window: { width: 200, height: 150 }, showPointer: true, actions: () => ({
    1: (p) => hover(p, '.vtTxtFlash', 0), 11: (p) => p.mouse.move(2, 140, { steps: 2 }), 13: (p) => hover(p, '.vtTxtFlash', 0) }) },
  // A wave runs through the line as it comes into view, then again under the pointer; between, it rests readable.
  'Combo3-17': { frameOn: '.vtTxtWave', window: { width: 170, height: 150 }, actions: () => ({ 14: (p) => hover(p, '.vtTxtWave', 0) }) },
  // The heading burns as it comes into view, settles, and burns again under the pointer; on one line, as on a phone.
  'Combo3-12': { frameOn: '.vtTxtFire', window: { width: 300, height: 150 }, actions: () => ({ 15: (p) => hover(p, '.vtTxtFire', 0) }) },
  // The pointer crosses one picture corner to corner, then the next: each leans towards it; left, they lie flat.
  'Combo5-10': { hide: `${DEMO_CODE}, h3`, frameOn: '#vtPicSense', showPointer: true, actions: () => ({
    // Room above the row, so that the picture is centred on it rather than on the page's top.
    0: (p) => p.evaluate(() => { document.body.style.paddingTop = '110px'; }),
    ...Object.fromEntries([0, 1, 2, 3, 4, 5, 6].map((n) => [2 + n, (p) => pointAt(p, '#vtPicSense img', 1, 0.1 + n * 0.13, 0.15 + n * 0.12)])),
    ...Object.fromEntries([0, 1, 2, 3, 4, 5].map((n) => [11 + n, (p) => pointAt(p, '#vtPicSense img', 2, 0.9 - n * 0.15, 0.2 + n * 0.12)])),
    19: (p) => p.mouse.move(2, 2, { steps: 3 }) }) },
  // Liked: the butterfly flies up flapping and the button says 已喜欢; taken back, then liked again.
  'Combo5-11': { hide: `${DEMO_CODE}, h3, h3 + p`, frameOn: '.vtPicLike', window: { width: 300, height: 250 },
    actions: () => ({ 2: (p) => hover(p, '.vtPicLike button', 0), 4: (p) => click(p, '.vtPicLike button', 0),
      15: (p) => click(p, '.vtPicLike button', 0), 17: (p) => click(p, '.vtPicLike button', 0),
      // the pointer moved off after each click, so that the button's new word is read
      ...Object.fromEntries([6, 16, 19].map((i) => [i, async (p) => {
        const b = await p.locator('.vtPicLike button').boundingBox();
        if (b) await p.mouse.move(b.x + b.width * 0.8, b.y + b.height + 14);
      }])) }) },
  // A site's menu bar over its article: 查看 → 文字大小 → 大 enlarges the article, 宽松行距 spaces it out, then
  // 网站 → 文章归档 opens a submenu of links.
  'Combo4-16': { frameOn: '#vtMenuTop, main', window: { width: 520, height: 300 }, actions: () => ({
    // A narrow article, so that its sample line wraps and the wider line spacing shows.
    0: (p) => p.addStyleTag({ content: 'main{max-width:15em}' }),
    1: (p) => click(p, '#vtMenuTopBar .top > span', 2), 3: (p) => hover(p, '#vtMenuTopBar .open li.sub > a', 0),
    6: (p) => click(p, '#vtMenuTopBar li.open li a', 0), 9: (p) => click(p, '#vtMenuTopBar .top > span', 2),
    11: (p) => click(p, '#vtMenuTopBar [data-do=wide]', 0), 14: (p) => click(p, '#vtMenuTopBar .top > span', 0),
    16: (p) => hover(p, '#vtMenuTopBar .open li.sub > a', 0) }) },
  // The glow goes with the pointer from item to item; a submenu floats out and one of its links lights up.
  'Combo4-22': { frameOn: '#vtMenuDream', window: { width: 600, height: 300 }, actions: () => ({
    2: (p) => hover(p, '#vtMenuDream > li > a', 0), 6: (p) => hover(p, '#vtMenuDream > li > a', 1),
    11: (p) => hover(p, '#vtMenuDream li:hover ul a', 1), 16: (p) => hover(p, '#vtMenuDream > li > a', 2),
    19: (p) => hover(p, '#vtMenuDream > li > a', 4) }) },
  // One layer at a time, let down under its menu item and then entered.
  'Combo4-26': { frameOn: '#vtMenuLayerBar, .vtMenuLayer', actions: () => ({ 2: (p) => hover(p, '#vtMenuLayerBar a', 0),
    10: (p) => hover(p, '#vtMenuLayerBar a', 1), 16: (p) => hover(p, '.vtMenuLayer.show .links a', 0) }) },
  // Each link turns over in turn.
  'Combo4-27': { frameOn: '.vtMenuFlip', actions: () => ({ 2: (p) => hover(p, '.vtMenuFlip a', 0), 8: (p) => hover(p, '.vtMenuFlip a', 1),
    14: (p) => hover(p, '.vtMenuFlip a', 2), 20: (p) => hover(p, '.vtMenuFlip a', 3) }) },
  // A list that narrows as one types.
  'Combo4-25': {
    hide: DEMO_CODE,
    frameOn: '.vtMenuSmart',
    actions: () => ({
      3: (p) => click(p, '.vtMenuSmart input', 0),
      7: (p) => p.keyboard.type('h'),
      10: (p) => p.keyboard.press('ArrowDown'),
      13: (p) => p.keyboard.press('ArrowDown'),
      16: (p) => p.keyboard.press('Enter'),
    }),
  },
  // A small window a page opened closes itself five seconds after it opened (a browser keeps an
  // ordinary tab from closing itself, so the picture says which window this is).
  'Combo2-2': { warmUp: 3000, wholeWindow: true, window: { width: 240, height: 150 }, actions: (a) => ({
    0: (p) => p.evaluate(() => document.body.insertAdjacentHTML('afterbegin', '<div style="margin:-8px -8px 10px;' +
      'padding:6px 10px;background:#3b6fb6;color:#fff;font:bold 14px sans-serif">网页打开的小窗口</div>')),
    1: (p) => p.mouse.move(a.x + a.width * 0.3, a.y + a.height * 0.3, { steps: 3 }) }) },
  // Effects seen as the page scrolls: a small window, scrolled down bit by bit.
  // The coloured bar of the sample box, scrolled by the wheel over it.
  'Combo2-4': { scrollbars: true, frameOn: 'div[style*="overflow:auto"]', window: { width: 400, height: 250 },
    actions: () => ({ 1: (p) => hover(p, 'div[style*="overflow:auto"]', 0),
      ...Object.fromEntries([4, 6, 8, 10, 12, 14, 16].map((i) => [i, (p) => p.mouse.wheel(0, 30)])) }) },
  // Lines of text pass over the picture, which stays where it is.
  'Combo2-5': { tall: true, wholeWindow: true, window: { width: 400, height: 250 },
    actions: () => ({ ...scrolling(), 0: (p) => linesOfText(p, 'body', '网页在滚动，背景图不动') }) },
  // A long page: its scroll bar shown first (the effect held off, the bar darkened so that it
  // still shows at gallery size), the page scrolled; then the bar gone while the page still
  // scrolls, a step at a time, so that no frame is caught halfway through a glide.
  'Combo2-7': { scrollbars: true, tall: true, wholeWindow: true, window: { width: 400, height: 250 },
    actions: () => ({ ...scrollingAtOnce(60, [3, 5, 7, 9, 13, 15, 17, 19]), 0: async (p) => {
      await p.evaluate(() => {
        document.documentElement.style.scrollbarWidth = 'auto';
        document.documentElement.style.scrollbarColor = '#556 #dde';
      });
      await linesOfText(p, 'body', '右边有滚动条');
    }, 11: (p) => p.evaluate(() => {
      document.documentElement.style.scrollbarWidth = '';
      document.documentElement.style.scrollbarColor = '';
      for (const b of document.querySelectorAll('body > div:first-child')) b.innerHTML = b.innerHTML.replace(/右边有滚动条/g, '滚动条没了，照常能滚');
    }) }) },
  // An article with the control in the corner: the reader picks the faster speed and starts it,
  // the article moves up by itself, and a click on the page stops it at once.
  'Combo2-13': { wholeWindow: true, window: { width: 400, height: 250 }, actions: () => {
    const caption = (p, words) => p.evaluate((w) => {
      let c = document.getElementById('sceneCaption');
      if (!c) {
        c = document.createElement('div');
        c.id = 'sceneCaption';
        c.style.cssText = 'position:fixed;left:0;right:0;top:0;padding:6px 10px;background:#3b6fb6;color:#fff;font:bold 15px sans-serif';
        document.body.appendChild(c);
      }
      c.textContent = w;
    }, words);
    // A little faster than life, so that the roll shows within the picture's three seconds.
    const roll = (p) => p.clock.runFor(300);
    return {
      0: async (p) => {
        await p.evaluate(() => {
          const article = document.querySelector('p[style*="height"]');
          if (article) {
            article.style.cssText = 'margin:40px 16px;font:18px/2.2 sans-serif;color:#234';
            article.innerHTML = Array.from({ length: 30 }, (_, n) => `文章的第 ${n + 1} 段`).join('<br>');
          }
        });
        await caption(p, '右下角：自动滚屏');
      },
      2: (p) => choose(p, 0, 2),
      4: (p) => hover(p, '#vtWinScroll button', 0),
      6: async (p) => {
        await click(p, '#vtWinScroll button', 0);
        await caption(p, '点了才滚：网页自己慢慢往下走');
      },
      ...Object.fromEntries([8, 9, 10, 11, 12, 13, 14, 15].map((i) => [i, roll])),
      // The pointer moves off the control, so that its 停止 can be read.
      7: async (p) => { await p.mouse.move(290, 110, { steps: 2 }); await roll(p); },
      16: async (p) => {
        await p.mouse.click(200, 150);
        await caption(p, '一点页面（或滚轮、按键）就停');
      },
      ...Object.fromEntries([18, 20].map((i) => [i, roll])),
    };
  } },
  // The old site's page, opened from an old link: it counts down and goes on by itself to the
  // same article on the new site.
  'Combo2-19': { leaves: true, wholeWindow: true, window: { width: 400, height: 250 },
    actions: () => {
      const second = (p) => p.clock.runFor(1000);
      const steps = {
        0: async (p) => {
          const file = fileURLToPath(p.url());
          const html = fs.readFileSync(file, 'latin1').replace('href="index1.htm"', 'href="http://new.example/"');
          await p.route('http://old.example/**', (route) => route.fulfill({ contentType: 'text/html; charset=gb2312', body: Buffer.from(html, 'latin1') }));
          await p.route('http://new.example/**', (route) => route.fulfill({ contentType: 'text/html; charset=utf-8',
            body: '<!DOCTYPE html><body style="margin:0;padding:30px 20px;font:16px/1.8 sans-serif;background:#f4f8fc">' +
              '<h1 style="margin:0 0 12px;font-size:28px;color:#1f5f99">新网站</h1><p>你从旧网址的链接来，到了新网址的同一篇：</p>' +
              `<p style="color:#b35c00;font-weight:bold">new.example${new URL(route.request().url()).pathname}</p></body>` }));
          await p.goto('http://old.example/blog/travel-2024', { waitUntil: 'load' });
          await p.evaluate(() => {
            const banner = document.querySelector('img[src$="32.gif"]');
            const footer = banner ? banner.closest('table') || banner.parentElement : null;
            if (footer) footer.style.visibility = 'hidden';
          });
        },
      };
      // The countdown, a second every other frame, until the page goes on by itself.
      for (let i = 2; i <= 18; i += 2) steps[i] = second;
      return steps;
    } },
  // Pages that say what the day or the hour brings: opened again on other days and hours.
  'Combo3-10': { datesAt: { 8: '2026-12-14T10:08:30', 16: '2026-12-15T10:08:30' }, leaves: true, actions: () => ({}) },
  // A page uploaded late one evening, read the next morning, four days on and six weeks on: how
  // long ago it was goes by the calendar (yesterday, not today), and the "new" mark goes after a
  // week. A bar along the bottom says when it was uploaded and what day it is now.
  'Combo6-0': { datesAt: { 0: '2026-12-14T09:10:00', 8: '2026-12-18T10:08:30', 16: '2027-01-25T10:08:30' }, leaves: true,
    wholeWindow: true, window: { width: 208, height: 130 }, actions: () => ({
      0: async (p) => {
        await p.addInitScript(() => {
          Object.defineProperty(Document.prototype, 'lastModified', { configurable: true, get: () => '12/13/2026 23:30:00' });
          addEventListener('DOMContentLoaded', () => {
            const bar = document.createElement('div');
            bar.style.cssText = 'position:fixed;left:0;right:0;bottom:0;padding:3px 0;z-index:2147483643;background:#2b2f36;'
              + 'color:#fff;font:bold 12px/16px sans-serif;text-align:center';
            const d = new Date();
            bar.innerText = `12月13日 23:30 上传\n今天是 ${d.getMonth() + 1}月${d.getDate()}日`;
            document.documentElement.appendChild(bar);
            const banner = document.querySelector('img[src$="32.gif"]');
            const footer = banner ? banner.closest('table') || banner.parentElement : null;
            if (footer) footer.style.visibility = 'hidden';
          });
        });
        await p.reload({ waitUntil: 'load' });
      },
    }) },
  'Combo6-1': { datesAt: { 8: '2026-12-14T10:08:30', 16: '2027-01-01T10:08:30' }, leaves: true, actions: () => ({}) },
  // The days before a solar festival, then the lunar ones: New Year's Eve ahead, the Spring Festival, Mid-Autumn.
  'Combo6-4': { datesAt: { 6: '2027-01-20T10:08:30', 12: '2027-02-07T10:08:30', 18: '2027-09-15T10:08:30' }, leaves: true, wholeWindow: true,
    window: { width: 208, height: 130 }, actions: () => ({}) },
  // A shop in Beijing seen by a visitor in London: open in the evening, closing at nine as the
  // minute turns, open again the next morning; the visitor's own time beside it.
  'Combo6-10': { timezone: 'Europe/London', datesAt: { 8: '2026-12-13T12:59:58Z', 16: '2026-12-14T01:30:00Z' }, leaves: true, wholeWindow: true,
    window: { width: 192, height: 120 }, actions: () => ({}) },
  // The cities' times, the page opened again later in the day and at night.
  'Combo6-7': { timezone: 'Asia/Shanghai', datesAt: { 8: '2026-12-13T16:30:00+08:00', 16: '2026-12-13T23:45:00+08:00' }, leaves: true, ...NARROW,
    actions: () => ({}) },
  // The greeting and the article it offers follow the hour: the page opened again at four times of the day (late
  // at night only a word to rest), the computer's clock beside it.
  'Combo6-8': { datesAt: { 6: '2026-12-13T14:30:00', 12: '2026-12-13T20:15:00', 18: '2026-12-16T23:40:00' }, taskClock: true, leaves: true,
    ...NARROW, actions: () => ({}) },
  // Over an article, the line gives its reading time and the time on the page ticks on (the
  // page's clock a second ahead every few frames); the reader scrolls down, the thin bar along
  // the top follows, and back at the top the count has gone on. A small window, so that the line is read.
  'Combo6-9': { wholeWindow: true, window: { width: 280, height: 175 }, actions: () => ({
    0: (p) => p.evaluate(() => {
      const line = document.getElementById('vtTimeStay');
      line.style.cssText += ';font:bold 17px sans-serif;margin:12px 8px';
      line.insertAdjacentHTML('afterend', '<div style="font:15px/2.2 sans-serif;color:#345;margin:0 8px">' +
        Array.from({ length: 24 }, (_, n) => `示例文章的第 ${n + 1} 行`).join('<br>') + '</div>');
    }),
    ...Object.fromEntries([3, 6, 9, 16, 22].map((i) => [i, (p) => p.clock.runFor(1000)])),
    ...scrollingAtOnce(90, [11, 13, 15, 17, 19]),
    21: (p) => p.evaluate(() => scrollTo({ top: 0, behavior: 'instant' })) }) },
  // The version of the browser that opens the page: the page opened in three browsers, each
  // named above the line it shows and the line read out below it (Safari writes its own version
  // after "Version/").
  'Combo7-5': { leaves: true, ...NARROW, actions: () => Object.fromEntries([
    [0, 'Chrome', 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36', 'Chrome 浏览器，131 版'],
    [8, 'Firefox', 'Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0', 'Firefox 浏览器，128 版'],
    [16, 'Safari', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_4) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 Safari/605.1.15', 'Safari 浏览器，17.4 版'],
  ].map(([i, name, agent, means]) => [i, async (p) => {
    await asBrowser(p, agent);
    await p.evaluate(([name, means]) => {
      document.body.insertAdjacentHTML('afterbegin', '<div style="margin:-8px -8px 12px;padding:6px 10px;background:#3b6fb6;' +
        `color:#fff;font:bold 15px sans-serif">用 ${name} 打开本页</div>`);
      document.body.insertAdjacentHTML('beforeend', '<div style="position:fixed;left:8px;right:8px;bottom:10px;padding:6px 8px;' +
        `border-radius:6px;background:#fff3c4;color:#333;font:14px/1.4 sans-serif">就是：<b>${means}</b></div>`);
    }, [name, means]);
  }])) },
  // The locked part says how to get in; the visitor waits the ten seconds and what it held shows; on
  // a new visit, locked again, the visitor clicks the sponsor's card instead, and the drawn new
  // window goes two seconds after the click.
  'Combo7-4': { wholeWindow: true, showPointer: true, window: { width: 300, height: 188 },
    actions: () => ({ 0: (p) => hover(p, '#vtFunAd button', 0), 1: (p) => click(p, '#vtFunAd button', 0),
      // The ten seconds counted down two at a time, till the content opens.
      ...Object.fromEntries([2, 3, 4, 5, 6].map((f) => [f, (p) => p.clock.runFor(2000)])),
      // Locked again for a new visit: this time the visitor clicks the ad.
      12: (p) => p.evaluate(() => {
        sessionStorage.clear();
        const box = document.querySelector('#vtFunAd');
        box.querySelector('p').hidden = false;
        box.querySelector('div').hidden = true;
        box.querySelector('button').textContent = '等10秒';
      }),
      14: (p) => hover(p, '#vtFunAd a', 0), 15: (p) => click(p, '#vtFunAd a', 0),
      18: (p) => p.clock.runFor(1000), 20: (p) => p.clock.runFor(1000) }) },
  // A calendar leafed on by a month, and another, and back.
  'Combo6-11': { actions: () => ({ 5: (p) => click(p, '.vtTimeCal-head button', 2), 11: (p) => click(p, '.vtTimeCal-head button', 2),
    18: (p) => click(p, '.vtTimeCal-head button', 1) }) },
  // A number pointed at: its picture is fetched (its box turns green); clicked, it is shown and the
  // next one's box turns green; the picture clicked, that next one shows at once. A caption at the
  // top of the box says what each step does, so the fetching ahead the name is about can be seen.
  'Combo7-0': { showPointer: true, frameOn: '#vtFunPre', window: { width: 400, height: 460 },
    actions: () => {
      const say = (words) => (p) => p.evaluate((w) => {
        const box = document.querySelector('#vtFunPre');
        const line = box.querySelector('.vtSceneSay') || box.insertAdjacentElement('afterbegin', document.createElement('div'));
        line.className = 'vtSceneSay';
        line.style.cssText = 'margin-bottom:6px;padding:3px 10px;border-radius:6px;background:#3b6fb6;color:#fff;font:bold 14px sans-serif';
        line.textContent = w;
      }, words);
      const then = (a, b) => async (p) => { await a(p); await b(p); };
      return {
        0: say('还没点：只下载了第1张'),
        3: then(say('指到 3：先把第3张下好（框变绿）'), (p) => hover(p, '#vtFunPre button', 2)),
        6: then(say('点 3：马上显示，下一张 4 也先下好'), (p) => click(p, '#vtFunPre button', 2)),
        10: then(say('指到 6：先把第6张下好'), (p) => hover(p, '#vtFunPre button', 5)),
        13: then(say('点 6：马上显示，7 也先下好'), (p) => click(p, '#vtFunPre button', 5)),
        17: then(say('点图片：下一张 7 早已下好，立刻出来'), (p) => click(p, '#vtFunPre img', 0)) };
    } },
  // The page shown inside another site's frame: it covers itself, leaving only a link to open it
  // on its own. The two sites are made up and served from the exported pages.
  'Combo7-1': { leaves: true, wholeWindow: true, window: { width: 400, height: 250 }, actions: () => ({ 8: (p) => framedByAnother(p),
    16: (p) => p.frameLocator('iframe').locator('a').first().hover({ timeout: 2000 }) }) },
  // The mirror chosen by the visitor's time zone, another one picked, and the page opened again: the pick is kept.
  'Combo7-9': { timezone: 'Asia/Shanghai', leaves: true, frameOn: '#vtFunMirror', window: { width: 400, height: 250 }, datesAt: { 15: '2026-12-13T10:09:00' },
    actions: () => ({ 3: (p) => hover(p, '#vtFunMirror a', 0), 7: (p) => choose(p, 0, 2), 11: (p) => hover(p, '#vtFunMirror a', 0) }) },
  // Each section page entered counts for its section (once a day) and shows as the page the visitor is on:
  // one section's page is opened, then another's, and on the next two days the first again, which alone
  // is then marked 常看 (three days' votes and more than any other); the sections never move. No pointer:
  // nothing is clicked to vote, the caption names the day and the page entered. The result is held to the end.
  'Combo7-7': { leaves: true, frameOn: '#vtFunVote', actions: () => Object.fromEntries([[2, 1, '图片素材', 0], [7, 2, '建站教程', 0],
    [12, 1, '图片素材', 1], [17, 1, '图片素材', 2]].map(([frame, n, name, day]) => [
    frame, async (p) => {
      if (day) await p.clock.setSystemTime(new Date(`2026-12-${13 + day}T10:08:30`));
      await p.goto(new URL(`?lm=${n}`, p.url()).href, { waitUntil: 'load' });
      await p.evaluate(([later, words]) => {
        const banner = document.querySelector('img[src$="32.gif"]');
        const footer = banner ? banner.closest('table') || banner.parentElement : null;
        if (footer) footer.style.visibility = 'hidden';
        // Inside the box, so that it lies in the picture's frame.
        document.querySelector('#vtFunVote').insertAdjacentHTML('afterbegin', '<div style="margin-bottom:6px;padding:3px 10px;' +
          `border-radius:6px;background:${later ? '#3b6fb6' : '#2a7'};color:#fff;font:bold 14px sans-serif">` +
          `${later}打开了「${words}」栏目的网页</div>`);
      }, [['', '第二天，', '第三天，'][day], name]);
    }])) },
  // The pointer goes for 不喜欢 again and again: it jumps away and 喜欢 grows each time, till
  // 喜欢 is clicked and the page thanks the visitor.
  'Combo7-12': { showPointer: true, frameOn: '#vtFunPrank', actions: () => ({
    ...Object.fromEntries([2, 5, 8, 11].map((f) => [f, async (p) => {
      const b = await (await pick(p, '#vtFunPrank button', 1))?.boundingBox();
      if (b) await p.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 3 });
    }])),
    15: (p) => hover(p, '#vtFunPrank button', 0), 17: (p) => click(p, '#vtFunPrank button', 0) }) },
  // A whole game against the computer at 入门: the visitor's moves (each a sensible one) and
  // the computer's replies, to the end of the round and the tally.
  'Combo7-13': { frameOn: '#vtFunTtt', showPointer: true, actions: () => ({
    1: (p) => choose(p, 0, 0),
    ...Object.fromEntries([2, 6, 10, 14, 18].map((f) => [f, (p) => tttMove(p, '#vtFunTtt .vtFunBoard button', 'X', [6, 2, 0, 8, 4, 1, 3, 5, 7])])) }) },
  // One hand to its settling: dealt, one card more, stood on, the dealer's card turned over.
  'Combo7-16': { frameOn: '#vtFunBj', showPointer: true, actions: () => ({
    3: (p) => click(p, '#vtFunBjDeal', 0), 9: (p) => click(p, '#vtFunBjHit', 0), 15: (p) => click(p, '#vtFunBjStand', 0) }) },
  // A whole game between two players in turn: X sets a fork, O can block only one side, and X's
  // diagonal wins and is counted.
  'Combo7-14': { frameOn: '#vtFunDuo', showPointer: true, actions: () => Object.fromEntries([4, 1, 0, 8, 6, 3, 2]
    .map((k, n) => [2 + n * 2, (p) => click(p, '#vtFunDuo td button', k)])) },
  // A board solved to 全部关掉了: the fewest presses that put out every light, found from the
  // board shown (each press flips a cross; over GF(2) the presses are the solution of a 25 x 25
  // system with two free unknowns, so the four solutions are tried and the shortest is played).
  'Combo7-20': { frameOn: '#vtFunLo', showPointer: true, actions: () => {
    let presses = [];
    return {
      1: async (p) => {
        presses = await p.evaluate(() => {
          const lit = [...document.querySelectorAll('#vtFunLoBoard button')].map((b) => (b.getAttribute('aria-pressed') === 'true' ? 1 : 0));
          const rows = lit.map((on, k) => {
            const row = Array(26).fill(0);
            for (let j = 0; j < 25; j += 1) if (Math.abs((j / 5 | 0) - (k / 5 | 0)) + Math.abs((j % 5) - (k % 5)) <= 1) row[j] = 1;
            row[25] = on;
            return row;
          });
          const pivots = [];
          let r = 0;
          for (let c = 0; c < 25; c += 1) {
            const at = rows.findIndex((row, i) => i >= r && row[c]);
            if (at < 0) continue;
            [rows[r], rows[at]] = [rows[at], rows[r]];
            rows.forEach((row, i) => { if (i !== r && row[c]) for (let j = 0; j < 26; j += 1) row[j] ^= rows[r][j]; });
            pivots.push(c);
            r += 1;
          }
          const free = [...Array(25).keys()].filter((c) => !pivots.includes(c));
          let best = null;
          for (let m = 0; m < 1 << free.length; m += 1) {
            const x = Array(25).fill(0);
            free.forEach((c, i) => { x[c] = (m >> i) & 1; });
            pivots.forEach((c, i) => { x[c] = rows[i][25] ^ free.reduce((v, f) => v ^ (rows[i][f] & x[f]), 0); });
            const on = x.flatMap((v, k) => (v ? [k] : []));
            if (!best || on.length < best.length) best = on;
          }
          return best;
        });
      },
      ...Object.fromEntries(Array.from({ length: 20 }, (_, i) => [2 + i, async (p) => { if (i < presses.length) await click(p, '#vtFunLoBoard button', presses[i]); }])),
    };
  } },
  // The first maze walked through by its shortest way, to 第 1 关完成 and the next, bigger maze.
  // The way is found from the walls as drawn on the canvas (a dark pixel mid-edge is a wall; the
  // canvas is see-through elsewhere).
  'Combo7-19': {
    actions: () => {
      let keys = [];
      const walk = async (p, count) => { for (const key of keys.splice(0, count)) await p.keyboard.press(key); };
      return {
        2: async (p) => {
          await click(p, '#vtFunMaze canvas', 0);
          keys = await p.evaluate(() => {
            const cv = document.querySelector('#vtFunMaze canvas');
            const n = [8, 11, 14, 18, 22][document.getElementById('vtFunMazeLv').textContent - 1];
            const k = cv.width / 404;
            const s = 400 / n;
            const px = cv.getContext('2d').getImageData(0, 0, cv.width, cv.height).data;
            const at = (x, y) => (Math.round(y * k) * cv.width + Math.round(x * k)) * 4;
            const dark = (x, y) => px[at(x, y) + 3] > 128 && px[at(x, y)] < 120;
            const open = (r, c, d) => !dark(2 + (c + 0.5 + [0, 0.5, 0, -0.5][d]) * s, 2 + (r + 0.5 + [-0.5, 0, 0.5, 0][d]) * s);
            const from = new Map([[0, null]]);
            const queue = [[0, 0]];
            while (queue.length) {
              const [r, c] = queue.shift();
              for (let d = 0; d < 4; d += 1) {
                const y = r + [-1, 0, 1, 0][d];
                const x = c + [0, 1, 0, -1][d];
                if (y < 0 || x < 0 || y >= n || x >= n || from.has(y * n + x) || !open(r, c, d)) continue;
                from.set(y * n + x, [r * n + c, d]);
                queue.push([y, x]);
              }
            }
            const way = [];
            for (let at = n * n - 1; from.get(at); at = from.get(at)[0]) way.unshift(['ArrowUp', 'ArrowRight', 'ArrowDown', 'ArrowLeft'][from.get(at)[1]]);
            return way;
          });
        },
        ...Object.fromEntries(Array.from({ length: 10 }, (_, i) => [3 + i, (p) => walk(p, Math.ceil(keys.length / (10 - i)))])),
      };
    },
  },
  // Letters slid in play: each time the pointer goes to a letter beside the gap (not the one
  // just moved back) and clicks it, and the letter slides over.
  'Combo7-17': {
    frameOn: '#vtFunAbc',
    actions: () => {
      let last = null;
      const beside = (p) => p.evaluate((prev) => {
        const tiles = [...document.querySelectorAll('#vtFunAbcGrid div')];
        const at = (t) => (t.style.transform.match(/-?[\d.]+/g) || ['0', '0']).map((v) => Math.round(v / 70));
        const n = Math.round(Math.sqrt(tiles.length + 1));
        const taken = new Set(tiles.map((t) => at(t).join()));
        let gap = null;
        for (let r = 0; r < n && !gap; r += 1) for (let c = 0; c < n; c += 1) if (!taken.has([c, r].join())) { gap = [c, r]; break; }
        const near = tiles.filter((t) => { const [c, r] = at(t); return Math.abs(c - gap[0]) + Math.abs(r - gap[1]) === 1 && t.textContent !== prev; });
        const t = near[0];
        const b = t.getBoundingClientRect();
        return { letter: t.textContent, x: b.x + b.width / 2, y: b.y + b.height / 2 };
      }, last);
      const acts = {};
      let target = null;
      for (const f of [2, 6, 10, 14, 18]) {
        acts[f] = async (p) => { target = await beside(p); await p.mouse.move(target.x, target.y, { steps: 3 }); };
        acts[f + 1] = async (p) => { if (target) { await p.mouse.click(target.x, target.y); last = target.letter; } };
      }
      return acts;
    },
  },
  // The whole board with its title and score: three sides of the top-left box drawn one after
  // another, the computer answering each; the third leaves the box open to it, so it closes the
  // box, colours it and scores.
  'Combo7-18': {
    frameOn: '#vtFunDots',
    actions: () => Object.fromEntries([[0.1875, 0.0833], [0.0833, 0.1875], [0.1875, 0.2917]].flatMap(([fx, fy], n) => {
      const at = async (p) => {
        const board = await pick(p, '#vtFunDots canvas', 0);
        return board && (await board.boundingBox());
      };
      return [
        [2 + n * 6, async (p) => { const b = await at(p); if (b) await p.mouse.move(b.x + b.width * fx, b.y + b.height * fy, { steps: 3 }); }],
        [3 + n * 6, async (p) => { const b = await at(p); if (b) await p.mouse.click(b.x + b.width * fx, b.y + b.height * fy); }],
      ];
    })),
  },
  // Colours chosen one after another, then back to the site's own.
  'Combo7-22': { actions: () => ({ 3: (p) => click(p, '#vtFunBg button', 4), 10: (p) => click(p, '#vtFunBg button', 2),
    17: (p) => click(p, '#vtFunBg button', 0) }) },
  // The reader tries the colour schemes one after another: the box changes over to each.
  'Combo3-16': { frameBox: '.vtTxtColor', window: { width: 400, height: 250 }, actions: () => ({
    1: (p) => click(p, '.vtTxtColor button', 3), 6: (p) => click(p, '.vtTxtColor button', 2),
    11: (p) => click(p, '.vtTxtColor button', 1), 16: (p) => click(p, '.vtTxtColor button', 0) }) },
  // The shadow falls away from the pointer.
  'Combo3-15': { actions: (a) => pointerLoop(a, 24) },
  // Linked menus: a category chosen, a link in it pointed at, then another category.
  'Combo4-7': { frameOn: '#vtMenuTwo', window: { width: 300, height: 190 },
    actions: () => ({ 3: (p) => click(p, '#vtMenuTwo button', 1), 8: (p) => hover(p, '#vtMenuTwo p:not([hidden]) a', 1),
      13: (p) => click(p, '#vtMenuTwo button', 2), 18: (p) => hover(p, '#vtMenuTwo p:not([hidden]) a', 0) }) },
  // A language chooser: a language, then the button, and that language's page opens.
  'Combo4-8': { leaves: true, window: { width: 320, height: 200 }, actions: () => ({ 3: (p) => choose(p, 0, 2), 8: (p) => hover(p, 'button, input[type=button], input[type=submit]', 0),
    11: (p) => click(p, 'button, input[type=button], input[type=submit]', 0) }) },
  // The visitor goes to another tab (drawn over the page, as the browser would show it): this
  // page's title rolls once through its tab and rests; back on the page, the title is the page's own again.
  'Combo2-12': { tabStrip: true, wholeWindow: true, window: { width: 400, height: 250 }, actions: () => {
    // The author's page has a title of its own; the preview has none.
    // Away, the title moves a step a second: two seconds a frame, so that one whole pass and its rest show.
    const away = Object.fromEntries([6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17].map((i) => [i, (p) => p.clock.runFor(1875)]));
    return { 0: (p) => p.evaluate(() => { document.title = '小林的读书笔记'; }), 4: toOtherTab(true), ...away, 19: toOtherTab(false) };
  } },
  // Effects on the browser's tab.
  // The tab's icon: a plain page's first, then the site's own.
  'Combo2-3': { tabStrip: true, wholeWindow: true, window: { width: 240, height: 150 },
    actions: () => ({
      0: async (p) => {
        // Chromium decodes no .ico file while the recorder's request filter is on (this page
        // fetches nothing from the network): the filter is lifted and the sample icon read again.
        await p.unrouteAll({ behavior: 'ignoreErrors' });
        await p.evaluate(() => {
          for (const img of document.images) if (/\.ico$/.test(img.src)) img.src += '?again';
        });
        await p.evaluate(() => {
          const link = document.querySelector('link[rel~="icon"]');
          if (!link) return;
          link.dataset.own = `${link.href}?again`;
          link.href = 'data:image/svg+xml,' + encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">' +
            '<path d="M3.5 1.5h6l3 3v10h-9z" fill="#fff" stroke="#888"/></svg>');
        });
      },
      2: (p) => p.mouse.move(200, 120, { steps: 2 }),
      8: (p) => p.mouse.move(30, 36, { steps: 4 }),
      10: async (p) => {
        await p.evaluate(() => {
          const link = document.querySelector('link[rel~="icon"]');
          if (link && link.dataset.own) link.href = link.dataset.own;
        });
        // The icon file is read and decoded in the browser's own time, not on the page's clock.
        await p.waitForFunction(() => [...document.images].every((i) => i.complete), null, { timeout: 3000 }).catch(() => {});
      },
    }) },
  // The visitor switches the tab clock on: Beijing's date and time to the second stand before
  // this page's title in its tab, and go on ticking while they are on another tab; switched
  // off, the title is its own again.
  'Combo6-2': { tabStrip: true, wholeWindow: true, window: { width: 280, height: 175 }, showPointer: true,
    actions: () => ({ 0: (p) => p.evaluate(() => { document.title = '小林的读书笔记'; }), 1: (p) => hover(p, '.vtTitleClock', 0),
      3: (p) => click(p, '.vtTitleClock', 0),
      7: toOtherTab(true), 16: toOtherTab(false),
      20: (p) => click(p, '.vtTitleClock', 0) }) },
  // A double-click on the blank part of the marked article starts the page rolling; another speeds it up.
  // A longer article, large in a small window: a double-click on its blank part starts the page
  // rolling, ＋ speeds it up, 停 stops it.
  'Combo2-18': { wholeWindow: true, window: { width: 400, height: 250 }, actions: () => ({
    0: (p) => linesOfText(p, '.vtWinDblArea', '示例文章的一行'),
    3: async (p) => {
      // In the article's right margin, where no word is near.
      const el = await pick(p, '.vtWinDblArea', 0);
      const box = el && (await el.boundingBox());
      if (box) await p.mouse.dblclick(box.x + box.width - 5, 150);
    }, 10: (p) => click(p, '#vtWinDbl button', 2),
    18: (p) => click(p, '#vtWinDbl button', 1) }) },
  // Carried on to what each promises: the word beside the pointer changes over a link, a
  // button and a field; the door opens; the Start menu and a submenu open; a sized window
  // opens; the address shows; a query is typed and sent; a wrong then the right password; a
  // name entered; the clock switched off and on; a form sent; the page saved, moved back in its
  // history, shown full screen.
  // The label beside the pointer says what each new link holds; the visitor opens one, and it is
  // new no more: its dot goes, and the pointer back on it brings no label.
  'cb1-0': { wholeWindow: true, window: { width: 280, height: 175 }, showPointer: true,
    actions: (a) => ({ 2: (p) => p.mouse.move(a.width * 0.5, a.height * 0.8, { steps: 3 }), 5: (p) => hover(p, '[data-vt-new]', 0),
      10: (p) => hover(p, '[data-vt-new]', 1), 13: (p) => click(p, '[data-vt-new]', 1),
      16: (p) => p.mouse.move(a.width * 0.5, a.height * 0.8, { steps: 3 }), 20: (p) => hover(p, '[data-vt-new]', 1) }) },
  'Combo4-3': { actions: () => ({ 3: (p) => click(p, '.vtMenuDoors button', 0), 10: (p) => hover(p, '.vtMenuDoors a', 0),
    15: (p) => click(p, '.vtMenuDoors button', 1) }) },
  // The Start button opens the menu; the pointer goes down through two cascades to a link; opened
  // again, a word typed into its search box lists the items found. Framed with the site's name
  // beside the button, in a window wide enough for both cascades to open to the right; the sample
  // article under the header is left out, so that no frame edge cuts through its words.
  'Combo4-18': { hide: '.vtDeskDemoText', frameOn: '#vtDesk, .vtDeskDemoHead > b', window: { width: 760, height: 440 }, actions: () => ({ 2: (p) => click(p, '#vtDeskStart', 0), 5: (p) => hover(p, '#vtDeskMenu .sm-list > li > a', 0),
    8: (p) => hover(p, '#vtDeskMenu li.open li.sm-has > a', 0), 11: (p) => hover(p, '#vtDeskMenu li.open li.open .sm-sub a', 0),
    14: (p) => click(p, '#vtDeskStart', 0), 16: (p) => click(p, '#vtDeskStart', 0), ...typing(18, '特效') }) },
  // A page and a size chosen, then opened: it shows in a window of that size over the page,
  // which the × closes again.
  'Combo4-24': { hide: DEMO_CODE, wholeWindow: true, window: { width: 640, height: 400 }, actions: () => ({ 2: (p) => choose(p, 0, 1),
    4: (p) => click(p, '.vtMenuCustom button', 0), 8: (p) => click(p, '.vtMenuCustomWin button', 0), 11: (p) => choose(p, 0, 3),
    13: (p) => click(p, '.vtMenuCustom button', 0), 18: (p) => click(p, '.vtMenuCustomWin button', 0) }) },
  'Combo7-2': { actions: () => ({ 4: (p) => hover(p, 'button', 0), 7: (p) => click(p, 'button', 0), 16: (p) => hover(p, 'a[href^="mailto:"], a', 0) }) },
  // A word typed, another engine chosen, and the search sent: the window it opens searches this site only.
  'Combo7-3': { wholeWindow: true, window: { width: 320, height: 200 }, actions: () => ({ 2: (p) => click(p, 'input[name=q]', 0), ...typing(3, '网页特效'), 10: (p) => choose(p, 0, 1),
    18: (p) => click(p, '#vtFunSearch button', 0) }) },
  // A wrong password, then the right one: the content is decrypted and shown.
  'Combo7-6': { actions: () => ({ 2: (p) => click(p, 'input[type=password]', 0), ...typing(3, '1234'),
    7: async (p) => {
      await click(p, 'input[type=submit]', 0);
      await p.waitForFunction(() => /不对/.test(document.querySelector('#vtFunPwForm [role=alert]').textContent), null, { timeout: 10000 });
    },
    9: (p) => p.fill('input[type=password]', '').catch(() => {}), ...typing(10, 'vantrel'),
    17: async (p) => {
      await click(p, 'input[type=submit]', 0);
      await p.waitForSelector('#vtFunPwSecret:not([hidden])', { timeout: 10000 });
    } }) },
  // A link within the page followed: the part it leads to flashes; once it has done, another
  // link, whose part flashes alone (clicked sooner, both would still be flashing together).
  'Combo7-23': { wholeWindow: true, window: { width: 300, height: 150 }, actions: () => ({ 1: (p) => click(p, 'a[href^="#"]', 1), 15: (p) => click(p, 'a[href^="#"]', 0) }) },
  // Sent empty: each field says what it needs; filled in (the address completed by itself) and
  // sent again: the application goes to the visitor's mail program, ready to send.
  'Combo7-10': { leaves: true, frameOn: '#vtFunLinkForm', window: { width: 480, height: 640 }, actions: () => ({ 3: (p) => click(p, '#vtFunLinkForm button', 0),
    9: (p) => p.fill('#vtFunLinkForm [name=siteName]', '小林的读书笔记'), 11: (p) => p.fill('#vtFunLinkForm [name=siteUrl]', 'xiaolin.example.com'),
    13: (p) => p.fill('#vtFunLinkForm [name=mail]', 'lin@example.com'), 16: (p) => click(p, '#vtFunLinkForm button', 0) }) },
  // A comment left with "remember my name" ticked; the page opened again that evening greets the visitor by name.
  'Combo7-21': { leaves: true, datesAt: { 15: '2026-12-13T20:15:00' }, frameOn: '#vtFunGuest', actions: () => ({ 2: (p) => click(p, '#vtFunGuest input', 0), ...typing(3, '小明'),
    6: (p) => click(p, '#vtFunGuest textarea', 0), ...typing(7, '你好'), 9: (p) => click(p, '#vtFunGuest [name=keep]', 0),
    11: (p) => click(p, '#vtFunGuest button', 0) }) },
  // A visitor in London: Beijing time at first, their own after the switch, still theirs when the
  // page is opened again, and Beijing time again when they switch back.
  'Combo6-3': { timezone: 'Europe/London', showPointer: true, datesAt: { 11: '2026-12-13T10:08:32Z' }, leaves: true,
    actions: () => ({ 2: (p) => hover(p, '#vtTimeSwitch label', 0), 5: (p) => click(p, '#vtTimeSwitch input', 0),
      17: (p) => click(p, '#vtTimeSwitch input', 0) }) },
  // The face pictures are the buttons: pointed at, pressed, and the other one pressed after.
  'Combo5-12': { frameOn: '#vtPicVote', window: { width: 300, height: 250 }, showPointer: true,
    actions: () => ({ 2: (p) => hover(p, '#vtPicVote button', 0), 5: (p) => click(p, '#vtPicVote button', 0),
      13: (p) => hover(p, '#vtPicVote button', 1), 16: (p) => click(p, '#vtPicVote button', 1) }) },
  // A worry typed in and 格式化 pressed: the fake format runs its course to the last line (its
  // own clock, faster).
  'Combo7-11': { frameOn: '#vtFunFmt', window: { width: 400, height: 250 }, showPointer: true, actions: () => ({
    1: async (p) => { await click(p, '#vtFunFmt input', 0); await p.keyboard.press('Control+A'); },
    ...typing(2, '作业'), 4: (p) => click(p, '#vtFunFmt button', 0),
    // Short typing, so that most frames show the run and its lines, the last one held.
    ...Object.fromEntries(Array.from({ length: 19 }, (_, i) => [5 + i, (p) => p.clock.runFor(400)])) }) },
  // A page with a menu and an article: "存为PDF" shows what goes on paper (the article alone,
  // as the print preview would), then "下载本文" saves it.
  'Combo2-6': { leaves: true, wholeWindow: true, window: { width: 400, height: 250 }, actions: () => ({
    0: (p) => p.evaluate(() => {
      window.print = () => {};
      const nav = document.createElement('div');
      nav.style.cssText = 'padding:6px 12px;background:#24405c;color:#fff;font:14px sans-serif';
      nav.textContent = '网站导航：首页 · 文章 · 关于';
      const art = document.createElement('div');
      art.className = 'vtSaveArea';
      art.style.cssText = 'margin:8px;padding:4px 12px;background:#fff;border:1px solid #ddd;font:14px/1.7 sans-serif';
      art.innerHTML = '<h3 style="margin:4px 0">示例文章：春天的园林</h3><p style="margin:0">这是要保存的文章，图片和文字都在。</p>';
      document.body.prepend(nav, art);
    }),
    3: (p) => hover(p, '#vtWinSave button', 0),
    6: async (p) => {
      await click(p, '#vtWinSave button', 0);
      await p.emulateMedia({ media: 'print' });
      // The print window, drawn: a sheet of paper on grey, with the printer set to PDF.
      await p.evaluate(() => {
        const bar = document.createElement('div');
        bar.id = 'vtStagePrint';
        bar.style.cssText = 'position:fixed;inset:auto 0 0;z-index:9;visibility:visible;padding:6px 12px;background:#3b6fb6;' +
          'color:#fff;font:bold 14px sans-serif';
        bar.textContent = '打印窗口　目标打印机：另存为 PDF';
        document.documentElement.append(bar);
        document.body.style.background = '#777';
        document.querySelector('.vtSaveArea').style.boxShadow = '0 2px 10px #000';
      });
    },
    12: async (p) => {
      await p.emulateMedia({ media: 'screen' });
      await p.evaluate(() => {
        document.getElementById('vtStagePrint').remove();
        document.body.style.background = '';
        document.querySelector('.vtSaveArea').style.boxShadow = '';
      });
    },
    14: (p) => hover(p, '#vtWinSave button', 1),
    // The file the button makes, opened: the article alone, in the site's styles.
    16: async (p) => {
      await p.evaluate(() => {
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => { window.vtStageSaved = blob; return make(blob); };
        HTMLAnchorElement.prototype.click = function () {};
      });
      await click(p, '#vtWinSave button', 1);
      const saved = await p.evaluate(() => window.vtStageSaved.text());
      await p.setContent('<div style="padding:6px 12px;background:#3b6fb6;color:#fff;font:bold 14px sans-serif">' +
        '下载的文件，打开后：只有文章</div>' + saved);
    } }) },
  // Each way pointed at in turn, then the next article opened.
  // Two pages of a made-up site, each carrying the buttons: back goes to the page before, where
  // forward is lit now and brings the visitor back again.
  'Combo2-16': { leaves: true, wholeWindow: true, window: { width: 400, height: 250 }, actions: () => ({
    0: async (p) => {
      const page = fs.readFileSync(fileURLToPath(p.url()));
      await p.route('http://site.example/**', (route) => {
        const n = route.request().url().endsWith('2.htm') ? 2 : 1;
        // 第 n 页, written as character references: the page itself is GBK. The footer's banner is not served here.
        const heading = '<style>table:has(img[src$="32.gif"]){visibility:hidden}</style>' + `<h1 style="margin:28px 0 4px;text-align:center;font:bold 30px sans-serif;color:#1f5f99">&#31532; ${n} &#39029;</h1>`;
        return route.fulfill({ contentType: 'text/html; charset=gbk', body: Buffer.concat([Buffer.from(heading), page]) });
      });
      await p.goto('http://site.example/1.htm', { waitUntil: 'load' });
      await p.goto('http://site.example/2.htm', { waitUntil: 'load' });
    },
    4: (p) => hover(p, '.vtWinNav button', 0), 6: (p) => realStep(p, 0),
    12: (p) => hover(p, '.vtWinNav button', 1), 14: (p) => realStep(p, 1) }) },
  // The browser's own full screen (not the drawn notice): the article fills the window, then the
  // button gives the page back.
  // The box sits in a page of the site (a drawn header and list around it), so that its
  // covering all of them shows; the pointer leaves the button so that its label is read.
  'Combo2-17': { wholeWindow: true, showPointer: true, window: { width: 400, height: 250 }, actions: (a) => ({
    0: (p) => p.evaluate(() => {
      Element.prototype.requestFullscreen = function () {
        this.webkitRequestFullscreen();
        return Promise.resolve();
      };
      // The prefixed call tells only prefixed listeners; the page listens for the standard event.
      document.addEventListener('webkitfullscreenchange', () => document.dispatchEvent(new Event('fullscreenchange')));
      const box = document.querySelector('.vtFull');
      box.insertAdjacentHTML('beforebegin', '<div style="margin:0 0 10px;padding:8px 12px;background:#3b6fb6;color:#fff;' +
        'font:bold 15px sans-serif">我的网站　首页 · 文章 · 关于</div>');
      box.insertAdjacentHTML('afterend', '<div style="margin:10px 4px;font:14px/1.9 sans-serif;color:#345">相关文章<br>' +
        '· 怎样给网页配色<br>· 手机上看网页的字号<br>· 一个网页放几张图</div>');
    }),
    3: (p) => hover(p, '.vtFull>button', 0), 5: (p) => click(p, '.vtFull>button', 0),
    7: (p) => p.mouse.move(a.x + a.width * 0.5, a.y + a.height * 0.85, { steps: 3 }),
    14: (p) => hover(p, '.vtFull>button', 0), 16: (p) => click(p, '.vtFull>button', 0),
    18: (p) => p.mouse.move(a.x + a.width * 0.5, a.y + a.height * 0.9, { steps: 3 }) }) },
  // The link says where this browser keeps its home page, and copies the address when asked.
  'Combo2-9': { actions: (a) => ({ 3: (p) => hover(p, '#vtWinHome > button', 0), 6: (p) => click(p, '#vtWinHome > button', 0),
    12: (p) => hover(p, '#vtWinHome p button', 0), 15: (p) => click(p, '#vtWinHome p button', 0),
    18: (p) => p.mouse.move(a.x + a.width * 0.8, a.y + a.height * 0.9, { steps: 3 }) }) },
  // The button says which keys bookmark the page here; the visitor presses them, and the note
  // says how to finish in the browser's own box.
  'Combo2-8': { actions: (a) => ({ 3: (p) => hover(p, '#vtWinFav button', 0), 6: (p) => click(p, '#vtWinFav button', 0),
    9: (p) => p.mouse.move(a.x + a.width * 0.7, a.y + a.height * 0.85, { steps: 3 }),
    13: async (p) => {
      await p.keyboard.press('Control+d');
      // The keys pressed, drawn, since a picture cannot show them.
      await p.evaluate(() => document.body.insertAdjacentHTML('beforeend', '<div style="position:fixed;left:50%;bottom:12px;' +
        'transform:translateX(-50%);padding:4px 12px;border-radius:6px;background:#333;color:#fff;font:bold 15px sans-serif">按下 Ctrl+D</div>'));
    } }) },
  // The pointer sweeps across the marked cards: the glow under their text follows it, then fades
  // when the pointer leaves them. Lossless: lossy coding cuts the faint edge of the glow off hard
  // and leaves blocks of it on the cards after it fades (at any quality, with whole frames too).
  'cb1-2': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true, webp: { lossless: true }, actions: (a) => ({
    ...Object.fromEntries(Array.from({ length: 20 }, (_, n) => [n + 1, (p) => overBox(p, 'div:has(> .vtGlow)', n / 19, 1)])),
    21: (p) => p.mouse.move(a.width * 0.5, a.height - 4, { steps: 3 }) }) },
  // The pointer moves over the marked picture: the lines cross under it and the magnifier at the
  // crossing shows that spot enlarged.
  'cb1-3': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true, actions: () => (
    Object.fromEntries(Array.from({ length: 20 }, (_, n) => [n + 1, (p) => pointAt(p, '.vtCurCross img', 0, 0.15 + 0.7 * n / 19, 0.5 + 0.1 * Math.sin(n / 3))]))) },
  // Stars fall behind the pointer only while it crosses the marked banner.
  'cb1-7': { wholeWindow: true, window: { width: 300, height: 190 }, showPointer: true, actions: () => Object.fromEntries(
    Array.from({ length: 21 }, (_, n) => [n + 1, (p) => overBox(p, '.vtCurStar', n / 20, 1.5)])) },
  // The notice of the set size opens by itself over a dimmed page; the × closes it.
  // The page first, so that the notice is seen to come by itself; once closed, it stays closed.
  'Combo2-14': { wholeWindow: true, window: { width: 520, height: 340 }, warmUp: 0,
    actions: () => ({ 0: (p) => linesOfText(p, 'body', '网站首页的内容'), 12: (p) => hover(p, '#vtWinPop button', 0),
      15: (p) => click(p, '#vtWinPop button', 0) }) },
  // A link of the site itself stays in the window; one to another site, marked with its arrow,
  // opens in a new one.
  'Combo2-10': { actions: () => ({ 3: (p) => hover(p, '.vtWinNew a', 0), 8: (p) => hover(p, '.vtWinNew a[target=_blank]', 0),
    11: (p) => click(p, '.vtWinNew a[target=_blank]', 0) }) },
  // The notice rises and rolls on; the reader points at a line, then folds it away.
  'Combo2-1': { actions: () => ({ 14: (p) => hover(p, '#vtWinNotice li', 1), 21: (p) => click(p, '#vtWinNotice button', 1) }) },
  // The reader leafs on twice (each notice slides in whole), pauses, and leafs back.
  'Combo3-18': { frameBox: '.vtTxtNews', window: { width: 300, height: 190 }, actions: () => ({ 2: (p) => click(p, '.vtTxtNews button', 2),
    8: (p) => click(p, '.vtTxtNews button', 2), 14: (p) => click(p, '.vtTxtNews button', 1), 18: (p) => click(p, '.vtTxtNews button', 0) }) },
  // Waves stirred by the pointer and by clicks.
  'Combo3-22': { frameBox: '#vtTxtWater', actions: (a) => ({ 2: (p) => hover(p, '#vtTxtWater', 0), 4: (p) => click(p, '#vtTxtWater', 0),
    14: (p) => click(p, '#vtTxtWater', 0), 18: (p) => p.mouse.move(a.x + a.width * 0.7, a.y + a.height * 0.6, { steps: 4 }) }) },
  // News that scrolls by itself: the pointer stays off it.
  'Combo3-19': { actions: () => ({}) },
  // The row of links is scrolled along with its arrow buttons, on and then back.
  // The row sits lower in the page, so that the picture is centred on it.
  'Combo4-9': { frameOn: '#vtMenuRoll', window: { width: 200, height: 150 },
    actions: () => ({ 0: (p) => p.evaluate(() => { document.body.style.paddingTop = '60px'; }), 3: (p) => click(p, '#vtMenuRoll button', 1), 9: (p) => click(p, '#vtMenuRoll button', 1),
      16: (p) => click(p, '#vtMenuRoll button', 0) }) },
  // Music shown by its player at work: played, its bars moving, its time running.
  // A narrow window, so that the player fills the picture.
  'Combo5-6': { frameOn: '#vtPicMusic', window: { width: 360, height: 225 }, actions: () => ({ 3: (p) => hover(p, '#vtPicMusic button', 0), 5: (p) => click(p, '#vtPicMusic button', 0),
    16: (p) => hover(p, '#vtPicMusic input', 0) }) },
  // The page is read downwards: the floating bar steps aside; a turn back up brings it again.
  'Combo4-10': { tall: true, wholeWindow: true, window: { width: 400, height: 250 },
    actions: () => ({ ...scrollingAtOnce(70, [3, 5, 7]), ...scrollingAtOnce(-60, [13]),
      0: (p) => linesOfText(p, 'body', '往下读，菜单让开；往回滚，它又浮上来'), 19: (p) => hover(p, '#vtMenuFloat a', 1) }) },
  // Read downwards, the page's own lines stay clear; a turn back up brings the picture into the
  // top corner, until its × is clicked. The page is moved by script, at once: a wheel
  // turn is still gliding when the frame is taken. (Its own link leads to the site's home page.)
  'Combo5-5': { tall: true, wholeWindow: true, window: { width: 400, height: 250 }, showPointer: true,
    actions: () => ({ ...scrollingAtOnce(40, [3, 5, 7, 9]), ...scrollingAtOnce(-30, [11, 13]), 0: (p) => linesOfText(p, '#vtPicCorner ~ p', '往下读，不挡字；往回翻，标志出现在左上角'),
      17: (p) => hover(p, '#vtPicCorner button', 0), 19: (p) => click(p, '#vtPicCorner button', 0) }) },
  // The button, large in a small window, is clicked: the page's source opens in a new tab,
  // drawn over the page under a tab strip of its own so it is not taken for the page, and the
  // pointer moves off the button's own line. The caption over the page is left out of the source shown.
  'Combo7-24': { wholeWindow: true, window: { width: 220, height: 138 }, actions: () => ({
    0: (p) => p.evaluate(() => {
      document.body.insertAdjacentHTML('afterbegin', '<div id="sceneCaption" style="margin:-8px -8px 14px;padding:6px 10px;' +
        'background:#3b6fb6;color:#fff;font:bold 14px/1.4 sans-serif">点按钮，新标签页显示源代码</div>');
      window.open = () => ({ document: { body: { set innerText(html) {
        const tab = document.createElement('div');
        tab.id = 'sceneTab';
        tab.style.cssText = 'position:fixed;inset:0;z-index:2147483640;background:#fff;overflow:hidden';
        tab.innerHTML = '<div style="padding:5px 10px;background:#dfe3ea;font:bold 13px sans-serif;color:#234">' +
          '新标签页 · 本页源代码</div><pre style="margin:4px 6px;font:11px/1.4 monospace;white-space:pre-wrap;word-break:break-all"></pre>';
        tab.querySelector('pre').textContent = html.replace(/<div id="sceneCaption"[^]*?<\/div>/, '');
        document.body.appendChild(tab);
      } } } });
    }),
    3: (p) => hover(p, 'input', 0),
    7: (p) => click(p, 'input', 0),
    12: (p) => p.mouse.move(200, 128, { steps: 4 }) }) },
};

// The pointer comes to the first element that matches and right-clicks it at the given frames.
function rightClickOn(selectors, frames) {
  const actions = { 2: (p) => hover(p, selectors, 0) };
  for (const i of frames) {
    actions[i] = async (p) => {
      const el = await pick(p, selectors, 0);
      if (el) await el.click({ button: 'right', force: true, timeout: 2000 });
    };
  }
  return actions;
}

// Numbered lines of text put into the first element that matches (first in the page's body), so
// that the page can be seen to scroll.
function linesOfText(page, selector, text) {
  return page.evaluate(([sel, words]) => {
    const lines = document.createElement('div');
    lines.style.cssText = 'font:bold 18px/2.4 sans-serif;color:#234;text-align:center';
    lines.innerHTML = Array.from({ length: 14 }, (_, n) => `${words} ${n + 1}`).join('<br>');
    const where = document.querySelector(sel);
    if (where === document.body) where.insertBefore(lines, where.firstChild);
    else if (where) where.appendChild(lines);
  }, [selector, text]);
}

// The pointer at step t (0 to 1) of a wave across the element's box, `waves` times up and down.
async function overBox(page, selectors, t, waves) {
  const el = await pick(page, selectors, 0);
  const box = el && (await el.boundingBox());
  if (!box) return;
  await page.mouse.move(box.x + box.width * (0.1 + 0.8 * t), box.y + box.height * (0.5 + 0.3 * Math.sin(t * Math.PI * 2 * waves)), { steps: 3 });
}

// Presses on the button that reads `word` inside `root` and carries it, over `frames` frames
// from frame `from`, onto the nth blank (span) of the same root, where it lets go.
function dragWord(root, word, nth, from, frames) {
  let start = null;
  let end = null;
  const actions = {};
  actions[from] = async (page) => {
    const [a, b] = await page.evaluate(([r, w, n]) => {
      const box = (el) => el && (({ x, y, width, height }) => ({ x, y, width, height }))(el.getBoundingClientRect());
      const el = document.querySelector(r);
      return [box([...el.querySelectorAll('button')].find((x) => x.textContent === w)), box(el.querySelectorAll('span')[n])];
    }, [root, word, nth]);
    if (!a || !b) return;
    start = { x: a.x + a.width / 2, y: a.y + a.height / 2 };
    end = { x: b.x + b.width / 2, y: b.y + b.height - 10 };
    await page.mouse.move(start.x, start.y, { steps: 2 });
    await page.mouse.down();
  };
  for (let i = 1; i <= frames; i += 1) {
    actions[from + i] = async (page) => {
      if (!start) return;
      const t = Math.min(1, i / (frames - 1));
      await page.mouse.move(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, { steps: 2 });
      if (i === frames) await page.mouse.up();
    };
  }
  return actions;
}

// The scheduled menu as it would be on the given day, with the day written above it.
// The day comes from the address, as an author previews it; the menu's script is run again for it.
function menuOnDay(page, date, words) {
  return page.evaluate(async ([day, label]) => {
    const nav = document.getElementById('vtMenuLater');
    const own = [...document.scripts].find((s) => s.textContent.includes('vtDate'));
    if (!nav || !own) return;
    let note = document.getElementById('vtStageDay');
    if (!note) {
      note = document.createElement('b');
      note.id = 'vtStageDay';
      note.style.cssText = 'flex-basis:100%;font:bold 15px sans-serif;color:#555';
      nav.prepend(note);
    }
    note.textContent = `假如今天是${label}：`;
    history.replaceState(null, '', `?vtDate=${day}`);
    const again = document.createElement('script');
    again.type = 'module';
    again.textContent = `${own.textContent}\nwindow.vtStageRan=${Date.now()}`;
    const ran = new Promise((resolve) => { again.onload = resolve; setTimeout(resolve, 3000); });
    document.body.append(again);
    await ran;
  }, [date, words]);
}

// A double-click on empty space inside the element, below its text.
async function dblclickBlank(page, selectors) {
  const el = await pick(page, selectors, 0);
  const box = el && (await el.boundingBox());
  if (!box) return;
  const y = Math.min(box.y + box.height - 20, (await page.evaluate(() => innerHeight)) - 20);
  await page.mouse.move(box.x + box.width - 30, y, { steps: 3 });
  await page.mouse.dblclick(box.x + box.width - 30, y);
}

// Opens the page again as another browser would say who it is.
async function asBrowser(page, agent) {
  await page.addInitScript((ua) => Object.defineProperty(Navigator.prototype, 'userAgent', { get: () => ua }), agent);
  await page.reload({ waitUntil: 'load' });
  // The preview's own footer stays out of the picture, as on the first load.
  await page.evaluate(() => {
    const banner = document.querySelector('img[src$="32.gif"]');
    const footer = banner ? banner.closest('table') || banner.parentElement : null;
    if (footer) footer.style.visibility = 'hidden';
  });
}

// Clicks the nth back/forward button with the window's real history steps (the stage draws a
// box in their place on every page it loads).
async function realStep(page, nth) {
  await page.evaluate(() => { delete history.back; delete history.forward; });
  await click(page, '.vtWinNav button', nth);
}

// Opens a made-up site of someone else's that shows the page in a frame of its own.
async function framedByAnother(page) {
  const dir = path.dirname(fileURLToPath(page.url()));
  const name = path.basename(fileURLToPath(page.url()));
  await page.route('http://mine.example/**', (route) => {
    const file = path.join(dir, decodeURIComponent(new URL(route.request().url()).pathname.slice(1)));
    return fs.existsSync(file) ? route.fulfill({ path: file, contentType: /\.htm$/.test(file) ? 'text/html' : undefined })
      : route.abort();
  });
  await page.route('http://other.example/**', (route) => route.fulfill({ contentType: 'text/html; charset=utf-8',
    body: '<!DOCTYPE html><body style="margin:0;font:14px sans-serif;background:#333;color:#fff">' +
      '<div style="padding:6px 10px">别人的网站：用框架套着你的网页</div>' +
      `<iframe src="http://mine.example/${encodeURIComponent(name)}" style="display:block;width:100%;height:210px;border:0"></iframe></body>` }));
  await page.goto('http://other.example/', { waitUntil: 'load' });
}

// The visitor goes to another tab, drawn over the page as the browser would show it (true),
// or comes back (false); the page hears it as a browser tells it.
function toOtherTab(hidden) {
  return (p) => p.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    let other = document.getElementById('vtOtherTab');
    if (h && !other) {
      other = document.createElement('div');
      other.id = 'vtOtherTab';
      other.style.cssText = 'position:fixed;inset:26px 0 0;z-index:2147483642;background:#fff;color:#567;' +
        'font:bold 20px/1.6 sans-serif;display:flex;align-items:center;justify-content:center;text-align:center';
      other.textContent = '访客在看别的标签页……';
      document.documentElement.appendChild(other);
    } else if (!h && other) other.remove();
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Types a word a letter a frame, from frame `from`.
function typing(from, word) {
  return Object.fromEntries([...word].map((ch, n) => [from + n, (p) => p.keyboard.type(ch)]));
}

// The wheel turned a little every other frame.
function scrolling() {
  // The wheel turns where the pointer is: over the page.
  const actions = { 1: (p) => p.mouse.move(200, 120, { steps: 2 }) };
  for (let i = 2; i < 22; i += 2) actions[i] = (p) => p.mouse.wheel(0, 40);
  return actions;
}

// The page moved by `step` on the given frames (every other one unless told), with no glide.
function scrollingAtOnce(step = 40, frames = [2, 4, 6, 8, 10, 12, 14, 16, 18, 20]) {
  const actions = {};
  for (const i of frames) actions[i] = (p) => p.evaluate((dy) => scrollBy({ top: dy, behavior: 'instant' }), step);
  return actions;
}

// Hover the first item, then the second, then open it.
function menuPlay(selectors) {
  return {
    2: (p) => hover(p, selectors, 0),
    9: (p) => hover(p, selectors, 1),
    14: (p) => click(p, selectors, 1),
  };
}

const byCategory = {
  cb1: () => ({ wholeWindow: true, window: CURSOR_WINDOW, showPointer: true, actions: (v) => pointerLoop(v, 24) }),
  Combo4: () => ({ actions: () => menuPlay(MENU) }),
  Combo6: () => ({ actions: () => ({}) }),
};

const GAMES = new Set(['Combo7-13', 'Combo7-14', 'Combo7-16', 'Combo7-17', 'Combo7-18', 'Combo7-19', 'Combo7-20']);

// Effects that are a thin strip across the page, or a bar fixed to the window's edge, are
// small in a picture of a whole 640 px window: they are played in a smaller one.
const SMALL_WINDOW = new Set(['Combo3-0', 'Combo3-4', 'Combo3-20', 'Combo4-0',
  'Combo4-4', 'Combo4-5', 'Combo4-6', 'Combo4-10']);

// A line of links or a button with a short note is read best wrapped in a narrow window,
// drawn at twice its size.
const NARROW_WINDOW = new Set(['Combo2-8', 'Combo2-10', 'Combo2-9', 'Combo3-1', 'Combo3-4', 'Combo3-7', 'Combo3-13']);

export function sceneFor(item) {
  const scene = baseScene(item);
  if (NARROW_WINDOW.has(item.key)) return { ...scene, window: { width: 260, height: 170 } };
  return SMALL_WINDOW.has(item.key) ? { ...scene, window: { width: 400, height: 250 } } : scene;
}

function baseScene(item) {
  if (byKey[item.key]) return byKey[item.key];
  if (GAMES.has(item.key)) {
    return { actions: () => ({ 3: (p) => click(p, GAME, 0), 9: (p) => click(p, GAME, 4), 15: (p) => click(p, GAME, 2) }) };
  }
  if (byCategory[item.selector]) return byCategory[item.selector]();
  // Everything else: the pointer comes to the first thing that answers it, clicks it, and goes
  // on to the next, so what answers a hover or a click shows it.
  // Where nothing answers, the pointer only crosses the effect.
  return {
    actions: (a) => ({
      3: async (p) => (await hover(p, ANSWERS, 0)) || p.mouse.move(a.x + a.width * 0.3, a.y + a.height * 0.4, { steps: 3 }),
      7: (p) => click(p, ANSWERS, 0),
      15: async (p) => (await hover(p, ANSWERS, 1)) || p.mouse.move(a.x + a.width * 0.7, a.y + a.height * 0.6, { steps: 3 }),
    }),
  };
}
