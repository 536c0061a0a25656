// How each effect is played for its picture. A scene gives, frame by frame, what the
// "visitor" does: frame i's action runs before frame i is taken. Most effects need only a
// category's way of being tried; a few name their own.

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
}

async function click(page, selectors, nth) {
  const el = await pick(page, selectors, nth);
  if (el) await el.click({ force: true, timeout: 2000, noWaitAfter: true });
}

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

const MENU = 'nav a, nav button, [aria-haspopup], summary, li > a, li > button, td > a, button, a';
const GAME = 'td, button, [role="gridcell"], canvas, .cell, .card, [onclick]';

const byKey = {
  // Right-click effects show themselves on a right click.
  'cb1-8': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true, actions: (v) => pointerLoop(v, 24, { click: [6], button: 'right' }) },
  'cb1-9': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true, actions: (v) => pointerLoop(v, 24, { click: [6, 18], button: 'right' }) },
  'cb1-10': { wholeWindow: true, window: CURSOR_WINDOW, showPointer: true, actions: (v) => pointerLoop(v, 24, { click: [6], button: 'right' }) },
  'Combo4-11': { actions: (v) => pointerLoop(v, 24, { click: [5], button: 'right' }) },
  // Each link wears its own pointer: visited one after another.
  'cb1-1': { actions: () => Object.fromEntries([0, 1, 2, 3, 4].map((n) => [2 + n * 5, (p) => hover(p, 'a', n)])) },
  'Combo2-18': { actions: () => ({ 3: (p) => p.mouse.dblclick(300, 200) }) },
};

const byCategory = {
  cb1: () => ({ wholeWindow: true, window: CURSOR_WINDOW, showPointer: true, actions: (v) => pointerLoop(v, 24) }),
  Combo4: () => ({
    actions: () => ({
      2: (p) => hover(p, MENU, 0),
      9: (p) => hover(p, MENU, 1),
      14: (p) => click(p, MENU, 1),
    }),
  }),
  Combo6: () => ({ actions: () => ({}) }),
};

const GAMES = new Set(['Combo7-13', 'Combo7-14', 'Combo7-16', 'Combo7-17', 'Combo7-18', 'Combo7-19', 'Combo7-20']);

export function sceneFor(item) {
  if (byKey[item.key]) return byKey[item.key];
  if (GAMES.has(item.key)) {
    return { actions: () => ({ 3: (p) => click(p, GAME, 0), 9: (p) => click(p, GAME, 4), 15: (p) => click(p, GAME, 2) }) };
  }
  if (byCategory[item.selector]) return byCategory[item.selector]();
  // Everything else: the pointer drifts over the effect, so what answers a hover shows it.
  return {
    actions: () => ({
      4: (p) => hover(p, 'a, button, img, [title]', 0),
      14: (p) => hover(p, 'a, button, img, [title]', 1),
    }),
  };
}
