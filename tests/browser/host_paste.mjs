// Every effect pasted as its own comments say into a small modern page that is not ours (a
// header, a heading, text, a link, a framework-like .btn and .card, a footer, its own CSS),
// held to what a guest owes its host: the host's elements look and sit as they did, nothing
// covers its controls, its button still takes a click, a double-click still selects a word,
// and the title stays the host's. Every wait is in the page's own time (letPageRun), so a
// busy machine can only make the check slower, never let a fault through.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { letPageRun } from './probe.mjs';

const HOST_TITLE = '小林的读书笔记';

// The host's own elements, by id; the effect's are never looked at.
const HOST_ELEMENTS = ['html', 'body', 'hostHeader', 'hostTitle', 'hostText', 'hostLink', 'hostButton', 'hostCard', 'hostFooter'];
const CONTROLS = ['hostTitle', 'hostText', 'hostLink', 'hostButton', 'hostCard', 'hostFooter'];
const STYLE_PROPS = [
  'color', 'background-color', 'background-image', 'background-attachment', 'font-family', 'font-size', 'font-weight',
  'font-style', 'line-height', 'letter-spacing', 'text-align', 'text-decoration-line', 'text-shadow', 'text-transform',
  'margin-top', 'margin-left', 'margin-right', 'padding-top', 'padding-left', 'display', 'visibility', 'opacity',
  'position', 'transform', 'filter', 'zoom', 'overflow-x', 'overflow-y', 'cursor', 'user-select', 'pointer-events',
  'border-top-width', 'border-top-style', 'border-top-color', 'border-top-left-radius', 'box-shadow', 'outline-style',
  'scrollbar-color', 'scrollbar-width', 'width',
];

// Effects whose purpose is the whole page: each may change only what is listed, and why.
//   styles: the properties it may set on the page (the host's elements inherit them);
//   title: it may write the title, keeping the host's in it;  scrolls: it may scroll the page;
//   popup: it opens a window with the page;  leaves: it sends the reader on by itself;  ownPage: a page of its own that sends the reader on, never pasted among content
export const PAGE_WIDE = {
  'cb1-1': { styles: ['cursor'], why: 'its subject is the page\'s mouse pointer' },
  'Combo2-4': { styles: ['scrollbar-color'], why: 'its subject is the page\'s scroll bar colours' },
  'Combo2-5': {
    styles: ['background-image', 'background-attachment'],
    why: 'a fixed background picture for the whole page; its text is given word for word',
  },
  'Combo2-7': { styles: ['scrollbar-width', 'overflow-x', 'overflow-y'], why: 'its subject is hiding the page\'s scroll bar' },
  'Combo2-13': { scrolls: true, why: 'its subject is scrolling the page down at reading speed, once the reader starts it with its button' },
  'Combo2-19': {
    ownPage: true,
    why: 'the page a moved site leaves at its old address, made a page of its own as its comments say: it counts down and sends the reader to the new address unless they choose 留在这里',
  },
  'Combo2-12': { title: true, why: 'a marquee in the title bar while the reader is on another tab; the host\'s own title is back when they return' },
  'Combo6-2': { title: true, why: 'Beijing time before the host\'s own title in its tab, once the reader switches it on' },
  'Combo7-22': { styles: ['background-color'], why: 'its subject is the reader choosing the page background' },
};

function hostPage({ head = '', body = '', bodyAttributes = '' } = {}) {
  return `<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${HOST_TITLE}</title>
<style>
  body { margin: 0; background: #f6f3ec; color: #222; font: 16px/1.6 "Noto Sans CJK SC", system-ui, sans-serif; }
  header { display: flex; justify-content: space-between; padding: 12px 24px; background: #24405c; color: #fff; }
  header a { color: #cfe3ff; }
  main { max-width: 640px; margin: 0 auto; padding: 8px 24px 24px; }
  h1 { font-size: 28px; margin: 16px 0 8px; color: #24405c; }
  a { color: #0b63c5; }
  .btn { display: inline-block; padding: 8px 16px; border: 0; border-radius: 6px; background: #0b63c5; color: #fff; font: inherit; cursor: pointer; }
  .card { margin-top: 16px; padding: 12px 16px; border: 1px solid #ddd; border-radius: 8px; background: #fff; box-shadow: 0 1px 3px #0002; }
  .active { outline: 2px solid #e80; }
  footer { padding: 12px 24px; color: #666; font-size: 14px; border-top: 1px solid #ddd; }
</style>
${head}
</head>
<body${bodyAttributes}>
<header id="hostHeader"><span>小林的博客</span><a id="hostLink" href="#notes">全部笔记</a></header>
<main>
<h1 id="hostTitle">春天读过的书</h1>
<p id="hostText">这个月读完了三本书。 Reading notes about gardens and rivers, written slowly every evening.</p>
<p><button type="button" class="btn" id="hostButton">订阅更新</button></p>
<div class="card" id="hostCard"><strong>本周推荐</strong><p>一本关于园林的小书。</p></div>
</main>
<footer id="hostFooter">© 小林 · 写于春天</footer>
<script>
  // The host's own script: counts the clicks its button really receives.
  window.hostClicks = 0;
  document.getElementById('hostButton').addEventListener('click', () => { window.hostClicks += 1; });
</script>
${body}
</body>
</html>
`;
}

const decode = (s) => s.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&#39;/g, "'")
  .replace(/&amp;/g, '&');

// Where a whole-line comment tells the author to put what follows: 'head', 'body', 'tag'
// (the page's <body> tag is to become what follows), or null for any other comment.
function placement(line) {
  const t = line.trim();
  if (!/^<!--.*-->$/.test(t)) return null;
  // A whole page's guide names the head and body of the page it stands in.
  if (/特效开始/.test(t) && /特效结束/.test(t)) return null;
  if (/<body>改为|<body>改|Html文件的<body>/i.test(t)) return 'tag';
  if (/<head>/i.test(t)) return 'head';
  if (/<body>/i.test(t)) return 'body';
  return null;
}

// The text's lines, with a comment that runs over several lines joined into one.
function commentLines(text) {
  const out = [];
  for (const line of text.split('\r\n')) {
    const last = out.length - 1;
    if (last >= 0 && out[last].trim().startsWith('<!--') && !out[last].includes('-->')) out[last] += line;
    else out.push(line);
  }
  return out;
}

// The two comment lines that mark, in the body of a whole page, the part an author pastes.
export const MARK_START = '<!-- 特效开始 -->';
export const MARK_END = '<!-- 特效结束 -->';

// Tags named inside scripts and comments are not the page's own.
function masked(text) {
  const blank = (m) => m.replace(/[^\n]/g, ' ');
  return text.replace(/<!--[\s\S]*?-->/g, blank).replace(/<script[\s\S]*?<\/script>/gi, blank);
}

// A text that is a whole page of its own: it names the page's head or body itself.
function isPage(text) {
  return /<head>|<\/head>|<body\b/i.test(masked(text));
}

// What lies between the one pair of marker lines, or null when the text has not exactly one
// pair, in that order.
function markedPart(text) {
  const lines = text.split(/\r?\n/);
  const starts = lines.flatMap((l, i) => (l.trim() === MARK_START ? [i] : []));
  const ends = lines.flatMap((l, i) => (l.trim() === MARK_END ? [i] : []));
  if (starts.length !== 1 || ends.length !== 1 || ends[0] < starts[0]) return null;
  return lines.slice(starts[0] + 1, ends[0]).join('\n');
}

// A whole page's guide: a comment other than the markers that tells what to copy where,
// naming the two markers.
function hasGuide(text) {
  return [...text.matchAll(/<!--([\s\S]*?)-->/g)].some((m) => m[0].trim() !== MARK_START && m[0].trim() !== MARK_END
    && /特效开始/.test(m[1]) && /特效结束/.test(m[1]) && /放|复制|粘贴/.test(m[1]));
}

// The parts of a whole page, pasted as the program inserts one: the styles and scripts of its
// head go to the host's head (never its charset, title or other metas, which are the sample
// page's own), and what lies between the two marker lines goes where the effect is to show.
// A page without the markers is pasted whole (its <body> tag's attributes merged), as an
// author left without a word would paste it.
function pageParts(text) {
  const parts = { head: '', body: '', bodyAttributes: '', page: true, marked: false, guide: hasGuide(text) };
  const m = masked(text);
  const tag = /<body\b([^>]*)>/i.exec(m);
  const end = m.search(/<\/body>/i);
  const head = tag ? text.slice(0, tag.index) : '';
  const marked = markedPart(text);
  if (marked !== null) {
    parts.marked = true;
    parts.head = (head.replace(/<!--[\s\S]*?-->/g, '').match(/<style\b[\s\S]*?<\/style>|<script\b[\s\S]*?<\/script>|<link\b[^>]*\bstylesheet\b[^>]*>/gi) || []).join('\n');
    parts.body = marked;
    return parts;
  }
  if (!tag) {
    parts.body = text.slice(0, end < 0 ? text.length : end);
    return parts;
  }
  parts.head = head.replace(/<\/?head>|<\/?html[^>]*>/gi, '');
  parts.bodyAttributes = text.substr(tag.index + 5, tag[1].length);
  parts.body = text.slice(tag.index + tag[0].length, end < 0 ? text.length : end);
  return parts;
}

// A step for the page's <body> tag may say plainly that the tag needs nothing.
const NOTHING = /不用改|不需要改|不用加|不需要加|无需|不必改/;

// A whole-line comment that tells the author where to put the code, in words ("放到……").
function directs(line) {
  return /^\s*<!--[\s\S]*(放到|放在|加入|粘贴到|复制到|插入)[\s\S]*-->\s*$/.test(line);
}

// How an author pastes one effect's text: the parts each of its comments names; for a whole
// page, its marked part; for a demonstration page without the markers, the two listings of
// its code.
export function pastedParts(text) {
  const lines = commentLines(text);
  const stepped = lines.some((l) => placement(l));
  if (!stepped && isPage(text)) {
    const parts = pageParts(text);
    const areas = [...text.matchAll(/<textarea[^>]*>([\s\S]*?)<\/textarea>/gi)];
    if (!parts.marked && areas.length >= 2 && text.includes('&lt;')) {
      Object.assign(parts, { head: '', body: '', bodyAttributes: '', demo: true });
      for (const a of areas) {
        const before = text.slice(Math.max(0, a.index - 200), a.index) + a[0].slice(0, a[0].indexOf('>'));
        const where = /head/i.test(before.slice(before.lastIndexOf('把'))) || /aria-label="head/.test(before) ? 'head' : 'body';
        parts[where] += decode(a[1]);
      }
    }
    return parts;
  }
  if (!stepped) return { head: '', body: text, bodyAttributes: '', demo: false, page: false, directed: lines.some(directs) };
  const parts = { head: '', body: '', bodyAttributes: '', demo: false, page: false, emptyTagSteps: 0 };
  let where = null;
  let before = ''; // lines before any placement, for a comment that speaks of the code above it
  let previous = '';
  // The step that changes the page's <body> tag, while it is read: whether it gave the tag
  // anything, or said plainly that it needs nothing.
  let tagStep = null;
  const closeTagStep = () => {
    if (tagStep && !tagStep.gave && !tagStep.saysNothing) parts.emptyTagSteps += 1;
    tagStep = null;
  };
  for (const line of lines) {
    // A line the text itself says is for its preview only ("上面一行…粘贴时可删去").
    if (/^\s*<!--.*上面一行.*粘贴时.*删/.test(line)) {
      if (where && where !== 'tag') parts[where] = parts[where].slice(0, parts[where].length - previous.length - 1);
      continue;
    }
    // Within the step for the <body> tag, a comment saying the tag needs nothing is no new place.
    if (where === 'tag' && /^\s*<!--/.test(line) && NOTHING.test(line)) {
      tagStep.saysNothing = true;
      continue;
    }
    const p = placement(line);
    if (p) {
      closeTagStep();
      if (!where && /上面/.test(line) && p !== 'tag') parts[p] += before;
      where = p;
      if (p === 'tag') tagStep = { gave: false, saysNothing: NOTHING.test(line) };
      continue;
    }
    previous = line;
    if (!where) before += line + '\n';
    if (where === 'tag') {
      const tag = /<body\b([^>]*)>/i.exec(line);
      if (tag) {
        parts.bodyAttributes += tag[1];
        if (tag[1].trim()) tagStep.gave = true;
      } else if (/^\s*<!--/.test(line)) {
        // a note on the step, not code
      } else if (line.trim()) {
        parts.body += line + '\n';
        tagStep.gave = true;
      }
    } else if (where) {
      parts[where] += line + '\n';
    }
  }
  closeTagStep();
  return parts;
}

// What is wrong with the text itself, whatever it does in the page.
export function textProblems(text, parts, { previewIsText = false } = {}) {
  const problems = [];
  const outside = (code) => code.replace(/<!--[\s\S]*?-->/g, '').replace(/<script[\s\S]*?<\/script>/gi, '');
  const pasted = parts.head + parts.body;
  const markup = pasted.replace(/<script[\s\S]*?<\/script>/gi, '');
  if (!previewIsText) {
    if (/<meta[^>]+charset/i.test(markup)) problems.push('a pasted part declares a charset (the host page has its own)');
    if (/<title\b/i.test(markup)) problems.push('a pasted part holds a <title> (the host page has its own)');
  }
  if (/<\/head>|<body\b/i.test(outside(parts.body)) || /<body\b/i.test(outside(parts.head))) problems.push('a pasted part holds a stray </head> or <body> tag');
  if (/<(p|div|h\d|table|ul|button|a|img|span|form)\b/i.test(outside(parts.head).replace(/<style[\s\S]*?<\/style>|<template[\s\S]*?<\/template>/gi, ''))) {
    problems.push('content in the head part (it would land above the host\'s own)');
  }
  if (/\bonload\s*=/i.test(parts.bodyAttributes) || /window\.onload\s*=/.test(pasted)) problems.push('starts through onload, which takes the host\'s own');
  if (parts.page) {
    // A whole page's own </head> and <body> say nothing to an author about what to take.
    if (!parts.marked) problems.push(`a whole page without one pair of ${MARK_START} and ${MARK_END} lines around the part to paste`);
    if (!parts.guide) problems.push('a whole page without the comment that says what to copy where');
  } else if (!commentLines(text).some((l) => placement(l)) && !parts.directed) {
    problems.push('no line says where its code goes');
  }
  if (parts.emptyTagSteps) problems.push('an empty step: the page\'s <body> tag is to become a plain <body>');
  return problems;
}

let baseline = null; // the host page alone, measured once per run

async function measure(page) {
  return page.evaluate(([ids, props, controls]) => {
    const el = (id) => (id === 'html' ? document.documentElement : id === 'body' ? document.body : document.getElementById(id));
    const styles = {};
    const rects = {};
    for (const id of ids) {
      const e = el(id);
      if (!e) {
        styles[id] = null;
        continue;
      }
      const c = getComputedStyle(e);
      styles[id] = Object.fromEntries(props.map((p) => [p, c.getPropertyValue(p)]));
      const r = e.getBoundingClientRect();
      rects[id] = [Math.round(r.left + scrollX), Math.round(r.top + scrollY), Math.round(r.width), Math.round(r.height)];
    }
    return { styles, rects, title: document.title, scrollable: document.documentElement.scrollHeight > innerHeight };
  }, [HOST_ELEMENTS, STYLE_PROPS, CONTROLS]);
}

// What lies on top at the middle of each host control, scrolled into view as a reader would;
// with each cover, the way it offers to close it (a button or link saying 关闭, ×, …), if any.
async function coverings(page) {
  return page.evaluate((controls) => {
    const out = [];
    const closer = (top) => {
      let root = top;
      while (root.parentElement && root.parentElement !== document.body && root.parentElement !== document.documentElement) root = root.parentElement;
      const says = /关闭|关掉|收起|知道了|close|^\s*[×✕xX]\s*$/i;
      for (const c of root.querySelectorAll('button, a, [role=button], [aria-label], [title]')) {
        const label = `${c.textContent} ${c.getAttribute('aria-label') || ''} ${c.getAttribute('title') || ''}`;
        const r = c.getBoundingClientRect();
        if (says.test(label.trim()) && r.width > 0 && r.height > 0) return [r.left + r.width / 2, r.top + r.height / 2];
      }
      return null;
    };
    for (const id of controls) {
      const e = document.getElementById(id);
      if (!e) continue;
      e.scrollIntoView({ block: 'center', behavior: 'instant' });
      const r = e.getBoundingClientRect();
      for (const [fx, fy] of [[0.5, 0.5], [0.15, 0.5], [0.85, 0.5]]) {
        const x = r.left + r.width * fx;
        const y = r.top + r.height * fy;
        const top = document.elementFromPoint(x, y);
        if (top && !e.contains(top) && !top.contains(e)) {
          out.push({
            what: `${id} is covered by <${top.tagName.toLowerCase()}${top.id ? ` id=${top.id}` : ''}${top.className && typeof top.className === 'string' ? ` class=${top.className}` : ''}>`,
            close: closer(top),
          });
          break;
        }
      }
    }
    scrollTo(0, 0);
    return out;
  }, CONTROLS);
}

// Covers that cannot be closed. A cover that offers a close is closed the way a reader would,
// and whatever still covers the host after that counts.
async function covered(page) {
  let found = await coverings(page);
  for (let round = 0; round < 3 && found.some((c) => c.close); ++round) {
    const close = found.find((c) => c.close).close;
    await page.evaluate(([x, y]) => {
      const e = document.elementFromPoint(x, y);
      if (e) e.scrollIntoView({ block: 'center', behavior: 'instant' });
    }, close);
    const again = await coverings(page);
    // the same control measured again after any scroll into view
    const now = again.find((c) => c.close);
    if (!now) {
      found = again;
      break;
    }
    await page.mouse.click(now.close[0], now.close[1]);
    await letPageRun(page, 500);
    found = await coverings(page);
  }
  if (!found.length) return [];
  const what = found.map((c) => c.what.replace(/ is covered by .*/, ''));
  return [`covers the host's ${what.join(', ')} (${found[0].what.replace(/^\S+ is /, '')})` +
    (found.some((c) => c.close) ? ' and its close does not uncover them' : ' with no way to close it')];
}

function writeHost(dir, name, parts) {
  const file = path.join(dir, `host~${name}.htm`);
  fs.writeFileSync(file, hostPage(parts));
  return file;
}

async function loadHost(browser, file, width) {
  const context = await browser.newContext({ viewport: { width, height: 700 } });
  const page = await context.newPage();
  const events = { dialogs: 0, popups: 0, errors: [], leaves: 0, loaded: false };
  // Every way a script scrolls the page is noted, whether or not the page is long enough to
  // move: a host with more content would scroll.
  await context.addInitScript(() => {
    window.__vtHostScrolls = 0;
    const note = () => { window.__vtHostScrolls += 1; };
    const page = (e) => e === document.documentElement || e === document.body || e === document.scrollingElement;
    for (const name of ['scrollTo', 'scrollBy', 'scroll']) {
      const own = window[name];
      window[name] = function (...a) { note(); return own.apply(this, a); };
      const el = Element.prototype[name];
      Element.prototype[name] = function (...a) { if (page(this)) note(); return el.apply(this, a); };
    }
    const into = Element.prototype.scrollIntoView;
    Element.prototype.scrollIntoView = function (...a) { note(); return into.apply(this, a); };
    for (const prop of ['scrollTop', 'scrollLeft']) {
      const d = Object.getOwnPropertyDescriptor(Element.prototype, prop);
      Object.defineProperty(Element.prototype, prop, {
        ...d,
        set(v) { if (page(this)) note(); d.set.call(this, v); },
      });
    }
  });
  // Once loaded, a navigation of the page itself (even one the test blocks) leaves the host.
  page.on('request', (req) => {
    if (events.loaded && req.isNavigationRequest() && req.frame() === page.mainFrame()) events.leaves += 1;
  });
  page.on('dialog', (d) => {
    events.dialogs += 1;
    d.dismiss().catch(() => {});
  });
  context.on('page', () => { events.popups += 1; });
  page.on('pageerror', (err) => events.errors.push(err.message.split('\n')[0]));
  await page.route(/^(?!file:|data:|blob:|about:|javascript:)/, (route) => route.abort('blockedbyclient'));
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load', timeout: 15000 });
  events.loaded = true;
  return { context, page, events };
}

// The reader arrives: the pointer crosses the page and comes to rest on empty space, and
// the page is given a second of its own time.
async function arrive(page) {
  for (const [x, y] of [[50, 60], [300, 160], [600, 300], [200, 420], [980, 650]]) await page.mouse.move(x, y, { steps: 3 });
  await letPageRun(page, 1000);
}

async function measureBaseline(browser, dir) {
  const file = writeHost(dir, 'alone', {});
  const { context, page } = await loadHost(browser, file, 1024);
  await arrive(page);
  const m = await measure(page);
  await context.close();
  return m;
}

// What the effect did to the host's elements, one line for each kind of change.
function styleChanges(before, after, allowed) {
  const gone = [];
  const restyled = [];
  const moved = [];
  let first = '';
  for (const id of HOST_ELEMENTS) {
    if (!after.styles[id]) {
      gone.push(id);
      continue;
    }
    const may = allowed || [];
    const changed = STYLE_PROPS.filter((p) => before.styles[id][p] !== after.styles[id][p] && !may.includes(p));
    if (changed.length) {
      restyled.push(id);
      if (!first) first = changed.slice(0, 4).map((p) => `${p} ${before.styles[id][p]} → ${after.styles[id][p]}`).join('; ');
    }
    const [b, a] = [before.rects[id], after.rects[id]];
    if (id !== 'html' && id !== 'body' && b && a && (Math.abs(b[0] - a[0]) > 2 || Math.abs(b[1] - a[1]) > 2)) moved.push(id);
  }
  const out = [];
  if (gone.length) out.push(`the host's ${gone.join(', ')} ${gone.length > 1 ? 'are' : 'is'} gone`);
  if (restyled.length) out.push(`restyles the host's ${restyled.join(', ')} (${restyled[0]}: ${first})`);
  if (moved.length) out.push(`moves the host's ${moved.join(', ')}`);
  return out;
}

function titleKept(title, allowed) {
  if (title === HOST_TITLE) return true;
  if (!allowed || !allowed.title) return false;
  // A marquee rotates the title: the host's title must still be read in it, from some start.
  const t = title.replace(/\s+/g, '');
  return (t + t).includes(HOST_TITLE);
}

// Pastes one effect into the host page and returns what it did wrong there.
//   name: cb1-3 ...; text: its code text (or a ready-made page's text); previewIsText: the
//   text is a page of its own that must name its encoding.
export async function checkInHost(browser, name, text, { previewIsText = false, given = false } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-host-'));
  const problems = [];
  const allowed = PAGE_WIDE[name];
  try {
    if (!baseline) baseline = measureBaseline(browser, dir);
    const before = await baseline;
    const parts = pastedParts(text);
    // A text given word for word is carried as it is; what it does in the page still counts.
    if (!given) problems.push(...textProblems(text, parts, { previewIsText }));
    if (allowed && allowed.ownPage) return problems.map((p) => `in a host page: ${p}`);
    const file = writeHost(dir, name, parts);
    const { context, page, events } = await loadHost(browser, file, 1024);
    const address = page.url();
    try {
      // The reader reads before touching anything: nothing may scroll the page, leave it or
      // open a window in that time.
      await letPageRun(page, 1500);
      const scrolls = await page.evaluate(() => window.__vtHostScrolls).catch(() => 0);
      if (scrolls && !(allowed && allowed.scrolls)) problems.push('scrolls the page by itself');
      if (events.leaves && !(allowed && allowed.leaves)) {
        // What is left on the screen is no longer the host page.
        problems.push('leaves the page by itself');
        return problems.map((p) => `in a host page: ${p}`);
      }
      await arrive(page);
      if (events.dialogs) problems.push('brings up a dialog by itself');
      if (events.popups && !(allowed && allowed.popup)) problems.push('opens a window by itself');
      const popups = events.popups;
      const after = await measure(page);
      problems.push(...styleChanges(before, after, allowed && allowed.styles));
      if (!titleKept(after.title, allowed)) problems.push(`changes the page's title to "${after.title}"`);
      problems.push(...(await covered(page)));
      // The host's button, clicked where it is.
      const dialogs = events.dialogs;
      const box = await page.locator('#hostButton').boundingBox();
      if (box) {
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await letPageRun(page, 400);
        const state = await page.evaluate(() => ({
          clicks: window.hostClicks, there: !!document.getElementById('hostText'), href: location.href,
        })).catch(() => ({ clicks: 0, there: false, href: '' }));
        if (!state.there) problems.push('a click on the host\'s button wipes the host page');
        else if (state.clicks !== 1) problems.push(`the host's button got ${state.clicks} clicks from one click`);
        if (state.href !== address) problems.push('a click on the host\'s button leaves the page');
        if (events.popups > popups) problems.push('a click on the host\'s button opens a window');
        if (events.dialogs > dialogs) problems.push('a click on the host\'s button brings up a dialog');
      } else {
        problems.push('the host\'s button cannot be seen');
      }
      // A double-click on a word of the host's text selects that word, and nothing else happens.
      const word = await page.evaluate(() => {
        const p = document.getElementById('hostText');
        if (!p) return null;
        p.scrollIntoView({ block: 'center', behavior: 'instant' });
        const node = p.firstChild;
        const at = node.textContent.indexOf('gardens');
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + 'gardens'.length);
        const r = range.getBoundingClientRect();
        getSelection().removeAllRanges();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2, scrollY };
      }).catch(() => null);
      if (word) {
        await page.mouse.dblclick(word.x, word.y);
        await letPageRun(page, 300);
        const sel = await page.evaluate(() => ({ text: String(getSelection()), scrollY })).catch(() => ({ text: '', scrollY: 0 }));
        if (sel.text.trim() !== 'gardens') problems.push(`a double-click on a word selects "${sel.text.trim().slice(0, 20)}", not the word`);
        if (Math.abs(sel.scrollY - word.scrollY) > 2 && !(allowed && allowed.scrolls)) problems.push('a double-click on the host\'s text scrolls the page');
      }
      const title = await page.title().catch(() => HOST_TITLE);
      if (!titleKept(title, allowed)) problems.push(`changes the page's title to "${title}"`);
      // The reader tries the effect's own buttons; the host must still look as it did after that
      // (unless a button takes the reader to another page).
      const own = await page.evaluate(() => {
        const host = ['hostHeader', 'hostTitle', 'hostText', 'hostCard', 'hostFooter', 'hostButton'].map((id) => document.getElementById(id));
        const mine = (e) => !host.some((h) => h && h.contains(e));
        return [...document.querySelectorAll('button, [role=button], input[type=button], input[type=submit], summary')]
          .filter((e) => mine(e) && e.getClientRects().length && !/关闭|close/i.test(e.textContent + (e.value || '')))
          .slice(0, 2).map((e) => { e.setAttribute('data-host-check', ''); return [...document.querySelectorAll('[data-host-check]')].indexOf(e); });
      }).catch(() => []);
      // A button that takes the reader to another page (a jump menu's 转到) starts that page's
      // request at once, but on a busy machine the new page may come in only while the host is
      // measured: the request, not the address shown, tells that the reader has left.
      let left = false;
      const leaving = (r) => { if (r.isNavigationRequest() && r.frame() === page.mainFrame()) left = true; };
      page.on('request', leaving);
      for (const i of own) {
        if (left || page.url() !== address) break;
        await page.locator('[data-host-check]').nth(i).click({ timeout: 2000, force: true }).catch(() => {});
        await letPageRun(page, 250).catch(() => {});
      }
      page.off('request', leaving);
      if (own.length && !left && page.url() === address) {
        // A box shown full screen: while it lasts the browser itself holds the page behind it
        // still (overflow hidden on html); the host is measured once the reader has left it.
        await page.evaluate(() => document.fullscreenElement && document.exitFullscreen()).catch(() => {});
        await letPageRun(page, 250).catch(() => {});
        const used = await measure(page).catch(() => null);
        if (used) {
          for (const p of styleChanges(before, used, allowed && allowed.styles)) {
            if (!/^moves/.test(p)) problems.push(`once its own buttons are used, it ${p.replace(/^the host/, 'leaves the host')}`);
          }
        }
      }
      for (const e of events.errors) problems.push(`uncaught script error: ${e}`);
    } finally {
      await context.close().catch(() => {});
    }
  } catch (err) {
    if (!/Target (page|closed)|has been closed/i.test(String(err))) problems.push(`could not run: ${String(err).split('\n')[0]}`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return [...new Set(problems)].map((p) => `in a host page: ${p}`);
}

// The effect's text for a preview page: the catalogue beside the exported pages names it.
// A ready-made page is pasted as the author copies it from the page itself, under its item's
// name (Combo4-17 for QQ菜单.htm).
let catalogue = null;
export function pastedTextFor(file) {
  const dir = path.dirname(file);
  if (!catalogue) {
    const json = path.join(path.dirname(dir), 'catalogue.json');
    catalogue = fs.existsSync(json) ? JSON.parse(fs.readFileSync(json, 'utf8')) : { outcomes: [], categories: [] };
  }
  const base = path.basename(file);
  const readyMade = catalogue.outcomes.find((o) => o.externalPage && o.externalPage.replace(/^by\\/, '') === base);
  if (readyMade) {
    const text = new TextDecoder('gbk').decode(fs.readFileSync(file)).replace(/\r?\n/g, '\r\n');
    return { name: `${readyMade.selector}-${readyMade.index}`, text, previewIsText: true, readyMade: true };
  }
  const m = /^(cb1|Combo\d)-(\d+)\.htm$/.exec(base);
  if (!m) return null;
  const outcome = catalogue.outcomes.find((o) => o.selector === m[1] && o.index === Number(m[2]));
  if (!outcome || !outcome.codeText) return null;
  const item = (catalogue.categories || []).find((c) => c.selector === m[1])?.items.find((i) => i.index === Number(m[2]));
  return { name: `${m[1]}-${m[2]}`, text: outcome.codeText, previewIsText: item?.mode === 'SnippetOnly' };
}
