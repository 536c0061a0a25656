// What a few effects promise, checked by doing what a reader does on their page: the
// effect's name is a promise a script can hold it to (a version check shows a version, a
// view-source button shows the source, a fleeing button never hides behind the other one,
// a quiz keeps the keyboard focus between questions, text that moves when the reader comes to it
// comes to rest).
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { letPageRun } from './probe.mjs';

// Runs the page's script that mentions `marker` once more, after a check has changed the markup
// the way an author might, and says what it threw. A module script runs later than it is added:
// wait for it, a limited time.
function runScriptAgain(page, marker) {
  return page.evaluate(async (m) => {
    const old = [...document.scripts].find((s) => s.textContent.includes(m));
    const again = document.createElement('script');
    again.type = old.type;
    again.textContent = `${old.textContent}\n;window.vtRanAgain = 1;`;
    const errors = [];
    const seen = (e) => errors.push(String(e.message));
    addEventListener('error', seen);
    window.vtRanAgain = 0;
    document.body.append(again);
    for (let waited = 0; !window.vtRanAgain && !errors.length && waited < 10000; waited += 20) await new Promise((r) => setTimeout(r, 20));
    removeEventListener('error', seen);
    return errors;
  }, marker);
}

// Holds the page's clock still a second ahead of its time. The clock runs in real time until
// the pause, and a pause may only go forward: on a busy machine more than that second can pass
// between reading the time and pausing, so read it again and retry.
async function holdStill(page) {
  for (let tries = 1; ; tries += 1) {
    try {
      return await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    } catch (e) {
      if (tries === 5 || !/past/.test(String(e))) throw e;
    }
  }
}

const overlap = (a, b) => a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;

// Text effects that move when the reader comes to them and then rest: every animation ends, and
// the pointer coming to the text plays it again.
function restsThenAnswers(selector) {
  return async (page) => {
    const endless = () => page.evaluate(() => document.getAnimations()
      .filter((a) => a.effect.getComputedTiming().endTime === Infinity).length);
    const rested = () => page.waitForFunction(() => document.getAnimations().length === 0, null, { timeout: 30000 })
      .then(() => true, () => false);
    await page.waitForFunction(() => document.getAnimations().length > 0, null, { timeout: 10000 }).catch(() => {});
    if (await endless()) return ['it moves for ever when it comes into view'];
    if (!(await rested())) return ['it is still moving 30 s after it came into view'];
    // The answer is caught as it starts: on a busy machine a short one may be over before a
    // look at the running animations would find it.
    await page.evaluate((sel) => {
      window.__vtPlayed = false;
      const played = (el) => { if (el instanceof Element && el.closest(sel)) window.__vtPlayed = true; };
      document.addEventListener('animationstart', (e) => played(e.target), true);
      const animate = Element.prototype.animate;
      Element.prototype.animate = function (...args) { played(this); return animate.apply(this, args); };
    }, selector);
    await page.hover(selector);
    const again = await page.waitForFunction(() => window.__vtPlayed || document.getAnimations().length > 0, null,
      { timeout: 10000 }).then(() => true, () => false);
    if (!again) return ['the pointer coming to it does not play it again'];
    return (await endless()) ? ['under the pointer it moves for ever'] : [];
  };
}

// Opens the page's own file, changed by `change` (its text read byte for byte), under another
// name in a folder of its own, runs `look` there and removes the copy; the page stays there.
async function onACopy(page, change, look) {
  const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vt-copy-')), 'copy.htm');
  fs.writeFileSync(copy, change(fs.readFileSync(fileURLToPath(page.url()), 'latin1')), 'latin1');
  try {
    await page.goto(pathToFileURL(copy).href);
    return await look();
  } finally {
    fs.rmSync(path.dirname(copy), { recursive: true, force: true });
  }
}

const CASES = {
  // 检测浏览器版本: a browser name with its version number, such as Chrome/120.0.6099.224.
  'Combo7-5': async (page) => {
    const text = await page.evaluate(() => document.body.innerText);
    if (!/[A-Za-z]+\/\d+(\.\d+)*/.test(text)) return ['the version check shows no version number'];
    return [];
  },
  // 将站点设为首页: the click shows where this browser sets its home page, with the address; where
  // the page may not use the clipboard (a plain http site) or the browser refuses, 复制 still
  // answers the visitor and leaves the address selected for Ctrl+C.
  'Combo2-9': async (page) => {
    const problems = [];
    await page.getByRole('button', { name: '设为首页' }).click();
    const tip = await page.locator('#vtWinHome p').innerText();
    if (!/设置.*粘贴网址/.test(tip)) problems.push(`the click shows "${tip}", not where to set the home page`);
    // A page opened from disk has no site root: the box offers a web address, never the file's path.
    const address = await page.locator('#vtWinHome input').inputValue();
    if (!/^https?:\/\/[^/]+\/$/.test(address)) problems.push(`the box offers "${address}", not a site's address`);
    const copy = page.getByRole('button', { name: '复制' });
    await page.evaluate(() => Object.defineProperty(navigator, 'clipboard', { value: undefined, configurable: true }));
    await copy.click();
    const said = await page.waitForFunction(() => document.querySelectorAll('#vtWinHome button')[1].textContent !== '复制',
      null, { timeout: 10000 }).then(() => true, () => false);
    if (!said) problems.push('without a clipboard, 复制 says nothing');
    const selected = await page.evaluate(() => {
      const i = document.querySelector('#vtWinHome input');
      return document.activeElement === i && i.selectionEnd - i.selectionStart === i.value.length;
    });
    if (!selected) problems.push('without a clipboard, the address is not left selected for Ctrl+C');
    return problems;
  },
  // 关闭窗口的按钮: offered only where the page can close itself, and there it closes the window:
  // opened by a script, as a site opens a help window, it shows and closes; in this tab, which
  // came to the page after another (and which a page cannot close), it is not shown.
  'Combo2-15': async (page) => {
    const problems = [];
    const close = (p) => p.getByRole('button', { name: '关闭' });
    if (await close(page).isVisible()) problems.push('in a tab with history, which the page cannot close, it offers to close');
    const [win] = await Promise.all([page.waitForEvent('popup', { timeout: 10000 }),
      page.evaluate(() => { window.open(location.href, '_blank', 'popup,width=320,height=240'); })]);
    await win.waitForLoadState('load');
    if (!(await close(win).isVisible())) return [...problems, 'in a window the site opened, there is no close button'];
    await close(win).click();
    const closed = await win.waitForEvent('close', { timeout: 10000 }).then(() => true, () => win.isClosed());
    if (!closed) problems.push('the close button does not close the window the site opened');
    return problems;
  },
  // 背景颜色自选: a swatch inside the author's form does not send it, and a browser that refuses
  // storage still gets its swatches, without a script error.
  'Combo7-22': async (page) => {
    const problems = [];
    const sent = await page.evaluate(() => {
      const form = document.createElement('form');
      form.onsubmit = (e) => { e.preventDefault(); window.__vtSent = true; };
      const box = document.getElementById('vtFunBg');
      box.before(form);
      form.append(box);
      box.children[1].click();
      return Boolean(window.__vtSent);
    });
    if (sent) problems.push('a swatch inside a form sends the form');
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.addInitScript(() => Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('refused', 'SecurityError'); },
    }));
    await page.reload({ waitUntil: 'load' });
    const swatches = await page.locator('#vtFunBg button').count();
    if (errors.length || swatches < 2) problems.push(`with storage refused: ${swatches} swatches, ${errors.join('; ') || 'no error'}`);
    return problems;
  },
  // 查看源码: after the click the reader sees the page's own markup in a new window; the page stays.
  'Combo7-24': async (page) => {
    const popup = page.waitForEvent('popup', { timeout: 15000 }).catch(() => null);
    await page.getByRole('button', { name: '查看本页源代码' }).click();
    const shown = await popup;
    if (!shown) return ['查看本页源代码 opens no window'];
    const text = await shown.waitForFunction(() => document.body && document.body.innerText, null, { timeout: 15000 })
      .then((h) => h.jsonValue(), () => '');
    if (!/<body[ >]/i.test(text) || !text.includes('查看本页源代码')) return ['查看本页源代码 does not show the source'];
    return [];
  },
  // 整人专家: thirty dodges, and the fleeing button never lands on the other one.
  'Combo7-12': async (page) => {
    const buttons = page.locator('button');
    let onTop = 0;
    for (let i = 0; i < 30; ++i) {
      const box = await buttons.nth(1).boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 2 });
      await page.waitForFunction((b) => {
        const r = document.querySelectorAll('button')[1].getBoundingClientRect();
        return Math.abs(r.x - b.x) > 1 || Math.abs(r.y - b.y) > 1;
      }, box, { timeout: 3000 }).catch(() => {});
      // where it comes to rest, after its slide
      const [yes, no] = await buttons.evaluateAll(async (bs) => {
        await Promise.all(bs[1].getAnimations().map((a) => a.finished));
        return bs.slice(0, 2).map((b) => b.getBoundingClientRect().toJSON());
      });
      if (overlap(yes, no)) onTop += 1;
    }
    return onTop ? [`the fleeing button lands on the other one in ${onTop} of 30 dodges`] : [];
  },
  // 在线智力测验: answered from the keyboard, 下一题 hands the focus to the next question.
  'Combo7-15': async (page) => {
    await page.getByRole('button', { name: /^A\./ }).click();
    await page.keyboard.press('Enter'); // the focus is on 下一题 after an answer
    const where = await page.evaluate(() => document.activeElement.textContent);
    return /^A\./.test(where) ? [] : [`after 下一题 the focus is on "${where.slice(0, 20)}", not on the next question`];
  },
  // 简单网页密码验证: the members' text is not in the page as sent, a wrong password is
  // refused, and the right one (the sample's, vantrel) brings the text up.
  'Combo7-6': async (page) => {
    const secret = '会员才能看的内容';
    if ((await page.content()).includes(secret)) return ['the members\' text stands readable in the page'];
    const field = page.locator('input[type=password]');
    await field.fill('1234');
    await field.press('Enter');
    await page.getByText('密码不对').waitFor({ timeout: 10000 }).catch(() => {});
    if (await page.getByText(secret).isVisible()) return ['a wrong password shows the members\' text'];
    await field.fill('vantrel');
    await field.press('Enter');
    const shown = await page.getByText(secret).waitFor({ timeout: 10000 }).then(() => true, () => false);
    return shown ? [] : ['the right password does not show the members\' text'];
  },
  // 在网页标题栏显示日期时间: the title is the page's own until the visitor asks; then Beijing's date,
  // weekday and time stand before it (a title the page set itself after loading included), on the
  // next visit too, with nothing of ours on a page without a title, and a second click gives the
  // page its own title back.
  'Combo6-2': async (page) => {
    const start = page.url();
    await page.clock.install({ time: new Date('2026-12-14T06:44:00Z') }); // 14:44 on a Monday in Beijing
    // held still, so that a slow machine's real seconds do not move the title on (a pause may
    // only go forward: the clock runs in real time until it, hence the start well before)
    await page.clock.pauseAt(new Date('2026-12-14T06:44:11Z'));
    await page.reload();
    const problems = [];
    const title = () => page.evaluate(() => document.title);
    const own = await title();
    await page.clock.runFor(3000);
    if (await title() !== own) problems.push(`before any click the title became "${await title()}"`);
    const button = page.locator('.vtTitleClock');
    await button.click();
    await page.evaluate(() => { document.title = '小林的读书笔记'; });
    await page.clock.runFor(2000);
    const shown = await title();
    if (!/^北京 12\/14周一 14:44:1\d · 小林的读书笔记$/.test(shown)) problems.push(`switched on, the title is "${shown}"`);
    // to the second, for a visitor waiting for a sale to open: a second later it reads the next one
    await page.clock.pauseAt(new Date('2026-12-14T06:44:30.400Z'));
    await page.clock.runFor(700);
    if (!(await title()).startsWith('北京 12/14周一 14:44:31')) problems.push(`at 14:44:31.1 the title is "${await title()}"`);
    await page.evaluate(() => { document.title = ''; });
    await page.clock.runFor(1000);
    if (await title() !== '北京 12/14周一 14:44:32') problems.push(`on a page without a title, the title is "${await title()}"`);
    await page.reload();
    await page.evaluate(() => { document.title = '小林的读书笔记'; });
    await page.clock.runFor(2000);
    if (!(await title()).startsWith('北京 12/14周一 14:4')) problems.push(`on the next visit the title is "${await title()}"`);
    await button.click();
    if (await title() !== '小林的读书笔记') problems.push(`switched off, the title is "${await title()}"`);
    // Served from a site, the time is the site's (from its answer's Date header, seven and a half
    // minutes ahead here), not the visitor's; where the site refuses to answer, the visitor's own.
    await page.clock.pauseAt(new Date('2026-12-14T06:50:00Z'));
    const html = fs.readFileSync(fileURLToPath(page.url()));
    for (const [head, shows] of [[{ date: 'Mon, 14 Dec 2026 06:57:30 GMT' }, '14:57:3'], [null, '14:50:0']]) {
      await page.route('http://shop.example/**', (r) => r.request().method() !== 'HEAD' ? r.fulfill({ contentType: 'text/html', body: html })
        : head ? r.fulfill({ headers: head }) : r.abort());
      const asked = page.waitForRequest((r) => r.method() === 'HEAD', { timeout: 10000 }).catch(() => null);
      await page.goto('http://shop.example/sale.htm');
      await (await asked)?.response().catch(() => {});
      if (await button.getAttribute('aria-pressed') !== 'true') await button.click();
      await page.clock.runFor(1000);
      if (!(await title()).startsWith(`北京 12/14周一 ${shows}`)) problems.push(`${head ? 'with' : 'without'} the site's time, the title is "${await title()}"`);
      await page.unroute('http://shop.example/**');
    }
    // Where the browser refuses storage (a sandboxed frame, a strict setting) the switch still
    // works for this visit and nothing throws.
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.addInitScript(() => Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('refused', 'SecurityError'); },
    }));
    await page.goto(start, { waitUntil: 'load' });
    await button.click();
    await page.clock.runFor(1000);
    const on = (await title()).startsWith('北京');
    await button.click();
    await page.clock.runFor(1000);
    if (errors.length || !on || (await title()).startsWith('北京')) problems.push(`with storage refused, the switch ${on ? 'turned on' : 'did not turn on'}${errors.length ? ': ' + errors.join('; ') : ''}`);
    return problems;
  },
  // 分时问候: the greeting and the article offered follow the visitor's hour, its last minute
  // included; late at night it only bids them rest, with nothing to read.
  'Combo6-8': async (page) => {
    const problems = [];
    for (const [time, greeting, link] of [['08:59', '早上好！', true], ['09:00', '上午好！', true], ['22:59', '晚上好！', true],
      ['23:00', '夜深了', false], ['02:30', '夜深了', false]]) {
      await page.clock.setSystemTime(new Date(`2026-12-14T${time}:00`));
      await page.reload();
      const [text, links] = await page.locator('.vtTimeGreet').evaluate((p) => [p.textContent, p.querySelectorAll('a[href]').length]);
      if (!text.startsWith(greeting) || (links === 1) !== link) problems.push(`at ${time} it says "${text}" with ${links} link(s)`);
    }
    return problems;
  },
  // 显示页面停留时间: the line gives a reading time and the time spent on the page, which counts
  // while the page is in view, not while its tab is hidden; the thin bar follows the scrolling.
  'Combo6-9': async (page) => {
    await page.clock.install();
    await page.reload();
    // held still, so that a slow machine's real seconds do not count too
    await holdStill(page);
    const line = () => page.locator('#vtTimeStay').textContent();
    const shown = async () => ((await line()).match(/已看 ([\d:]+)$/) || [, 'NaN'])[1].split(':')
      .reduce((sum, part) => sum * 60 + Number(part), 0);
    const hidden = (h) => page.evaluate((v) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => v });
    }, h);
    const problems = [];
    if (!/^约[1-9]\d*分钟读完 · 已看 \d\d:\d\d$/.test(await line())) problems.push(`the line reads "${await line()}"`);
    const start = await shown(); // what the tab counted before this load goes on
    await page.clock.runFor(5000);
    const first = await shown() - start;
    await hidden(true);
    await page.clock.runFor(60000);
    await hidden(false);
    await page.clock.runFor(2000);
    const after = await shown() - start;
    if (first !== 5) problems.push(`5 s in view count ${first} s`);
    if (after !== 7) problems.push(`a minute on another tab and 2 s back count ${after} s, not 7`);
    await page.evaluate(() => { sessionStorage.setItem('vtTimeStay' + location.pathname, 3598); });
    await page.reload();
    await page.clock.runFor(3000);
    if (!(await line()).endsWith('已看 01:00:01')) problems.push(`past the hour the line reads "${await line()}"`);
    const bar = await page.evaluate(() => new Promise((resolve) => {
      document.body.style.minHeight = '300vh'; // long enough to scroll halfway
      // heard after the effect's own listener (the page's clock is held, so no animation frame comes)
      addEventListener('scroll', () => resolve(document.getElementById('vtTimeStayBar').getBoundingClientRect().width / innerWidth),
        { once: true });
      scrollTo(0, (document.documentElement.scrollHeight - innerHeight) / 2);
    }));
    if (Math.abs(bar - 0.5) > 0.05) problems.push(`scrolled halfway, the bar is ${Math.round(bar * 100)} % wide`);
    return problems;
  },
  // 进入页面自动投票: entering a section's page counts for that section and for no other, a
  // page outside the list counts for none, the sections keep their order, and nothing is chosen
  // for the reader in a form.
  'Combo7-7': async (page) => {
    const counts = () => page.locator('#vtFunVote li').evaluateAll((lis) =>
      Object.fromEntries(lis.map((li) => [li.querySelector('a').textContent, +(li.textContent.match(/(\d+)票/) || [0, 0])[1]])));
    const first = await counts();
    const problems = [];
    // A section never entered shows no count: a row of 0票 reads as a poll nobody answers.
    const zero = await page.locator('#vtFunVote li', { hasText: /(^|\D)0票/ }).allTextContents();
    if (zero.length) problems.push(`sections shown with no votes: ${zero.join(' / ')}`);
    await page.reload();
    const again = await counts();
    if (JSON.stringify(again) !== JSON.stringify(first)) problems.push(`a page outside the list counted ${JSON.stringify(first)} → ${JSON.stringify(again)}`);
    await page.goto(new URL('?lm=1', page.url()).href);
    const second = await counts();
    if (second['图片素材'] !== first['图片素材'] + 1 || second['网页特效'] !== first['网页特效']) {
      problems.push(`entering 图片素材 counted ${JSON.stringify(first)} → ${JSON.stringify(second)}`);
    }
    // The sections stay where the author put them: a visitor finds them where they were last time.
    if (Object.keys(second).join() !== Object.keys(first).join()) problems.push(`a vote moved the sections: ${Object.keys(second).join()}`);
    await page.reload();
    const third = await counts();
    if (JSON.stringify(third) !== JSON.stringify(second)) problems.push(`entering 图片素材 again the same day counted ${JSON.stringify(second)} → ${JSON.stringify(third)}`);
    if (await page.locator('#vtFunVote input:checked').count()) problems.push('a choice is made for the reader');
    // A section whose address only begins like another's (?lm=10 after ?lm=1) is not that one.
    await page.goto(new URL('?lm=10', page.url()).href);
    const taken = await page.locator('#vtFunVote [aria-current]').allTextContents();
    if (taken.length) problems.push(`a page at ?lm=10 is taken for ${taken.join(', ')}`);
    // 常看 is earned over several days and by one section alone: a first visit or a tie marks none.
    for (const [votes, want] of [[{ 图片素材: 2 }, ''], [{ 图片素材: 3, 网页特效: 3 }, ''], [{ 图片素材: 4, 网页特效: 3 }, '图片素材']]) {
      await page.evaluate((v) => {
        const ids = Object.fromEntries([...document.querySelectorAll('#vtFunVote li a')].map((a) => [a.textContent, a.pathname + a.search]));
        localStorage.vtFunVote = JSON.stringify(Object.fromEntries(Object.entries(v).map(([k, n]) => [ids[k], [n, '']])));
      }, votes);
      await page.reload();
      const often = await page.locator('#vtFunVote li', { hasText: '常看' }).locator('a').allTextContents();
      if (often.join() !== want) problems.push(`with ${JSON.stringify(votes)} 常看 marks ${JSON.stringify(often)}`);
    }
    // A dark site's white text and links, and its own nav rules, leave the pale box readable.
    await page.addStyleTag({ content: 'body,a,nav a{color:#fff}nav{display:flex}' });
    const white = await page.locator('#vtFunVote, #vtFunVote a').evaluateAll((els) =>
      els.filter((el) => getComputedStyle(el).color === 'rgb(255, 255, 255)').map((el) => el.textContent.trim().slice(0, 8)));
    if (white.length) problems.push(`white on the pale box under a dark site's colours: ${white.join(', ')}`);
    return problems;
  },
  // 随意飘动的图片: the pictures wander, never leave their box, and hold still under the pointer and
  // for a reader who asks for less motion.
  'Combo5-2': async (page) => {
    const problems = [];
    const where = () => page.evaluate(() => {
      const box = document.querySelector('div.vtPicFloat').getBoundingClientRect();
      return [...document.querySelectorAll('.vtPicFloat img')].map((i) => {
        const r = i.getBoundingClientRect();
        return { x: r.x, y: r.y, out: r.left < box.left - 1 || r.right > box.right + 1 || r.top < box.top - 1 || r.bottom > box.bottom + 1 };
      });
    });
    const start = await where();
    const moved = await page.waitForFunction((s) => [...document.querySelectorAll('.vtPicFloat img')].some((i, n) => {
      const r = i.getBoundingClientRect();
      return Math.abs(r.x - s[n].x) > 20 && Math.abs(r.y - s[n].y) > 20;
    }), start, { timeout: 15000 }).then(() => true, () => false);
    if (!moved) problems.push('no picture drifts both across and up or down');
    if ((await where()).some((p) => p.out) || start.some((p) => p.out)) problems.push('a picture leaves its box');
    const held = () => page.locator('.vtPicFloat a').evaluateAll((as) => as.every((a) =>
      a.getAnimations().length > 0 && a.getAnimations().every((x) => x.playState === 'paused')));
    await page.locator('.vtPicFloat img').first().hover({ force: true });
    if (!(await held())) problems.push('the pictures go on drifting under the pointer');
    await page.mouse.move(0, 0);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    if (!(await held())) problems.push('the pictures drift for a reader who asks for less motion');
    return problems;
  },
  // 点击广告才能进去（慎用）: the guarded part stays shut until the sponsor's card is clicked, the card
  // opens the sponsor in a new tab, and the part stays open for the rest of the visit; a visitor
  // who would rather not click waits ten seconds instead.
  'Combo7-4': async (page) => {
    const open = () => page.locator('#vtFunAd > div').evaluate((d) => !d.hidden);
    const problems = [];
    if (await open()) problems.push('the guarded part is open before the ad is clicked');
    const tab = page.context().waitForEvent('page', { timeout: 10000 }).then(() => true, () => false);
    await page.locator('#vtFunAd a').click();
    if (!(await tab)) problems.push('the ad does not open the sponsor in a new tab');
    if (!(await open())) problems.push('clicking the ad does not open the guarded part');
    await page.reload();
    if (!(await open())) problems.push('after a reload the guarded part is shut again');
    // A visitor who will not click the ad waits instead: shut until the time is up, then open.
    const other = await page.context().newPage();
    // Held still, so that only the check moves the page's time on.
    // (The clock runs in real time until the pause, which may only go forward: start well before.)
    await other.clock.install({ time: new Date('2026-12-13T09:59:00') });
    await other.clock.pauseAt(new Date('2026-12-13T10:00:01'));
    await other.goto(page.url());
    const wait = other.locator('#vtFunAd button');
    await wait.click();
    // Ten seconds, counted down to 剩1秒: a 剩0秒 that still waits reads as a lock that does not keep its word.
    const shown = [];
    for (let s = 0; s < 10; s += 1) {
      shown.push(await wait.textContent());
      await other.clock.runFor(s < 9 ? 1000 : 900);
    }
    if (await other.locator('#vtFunAd > div').evaluate((d) => !d.hidden)) problems.push('the wait lets the visitor in before ten seconds');
    if (shown.join() !== '剩10秒,剩9秒,剩8秒,剩7秒,剩6秒,剩5秒,剩4秒,剩3秒,剩2秒,剩1秒') problems.push(`the countdown shows ${shown.join(' ')}`);
    await other.clock.runFor(200);
    if (await other.locator('#vtFunAd > div').evaluate((d) => d.hidden)) problems.push('after ten seconds the guarded part is still shut');
    return problems;
  },
  // 会缩小放大的文字: A+ makes the text larger, the reader's size is kept after a reload, and
  // 默认 brings the page's own size back.
  'Combo3-5': async (page) => {
    const size = () => page.locator('.vtTxtZoom p').evaluate((p) => parseFloat(getComputedStyle(p).fontSize));
    const normal = await size();
    const larger = page.locator('.vtTxtZoom button', { hasText: 'A+' });
    await larger.click();
    await larger.click();
    await page.waitForFunction((n) => parseFloat(getComputedStyle(document.querySelector('.vtTxtZoom p')).fontSize) > n * 1.15,
      normal, { timeout: 5000 }).catch(() => {});
    const grown = await size();
    if (!(grown > normal * 1.15)) return [`two clicks on A+ took the text from ${normal}px to ${grown}px`];
    await page.reload();
    await page.waitForFunction((n) => parseFloat(getComputedStyle(document.querySelector('.vtTxtZoom p')).fontSize) > n * 1.15,
      normal, { timeout: 5000 }).catch(() => {});
    if (!(await size() > normal * 1.15)) return ['the reader\'s text size is lost on a reload'];
    await page.locator('.vtTxtZoom button', { hasText: '默认' }).click();
    await page.waitForFunction((n) => Math.abs(parseFloat(getComputedStyle(document.querySelector('.vtTxtZoom p')).fontSize) - n) < 0.5,
      normal, { timeout: 5000 }).catch(() => {});
    return Math.abs((await size()) - normal) < 0.5 ? [] : ['默认 does not bring the page\'s own size back'];
  },
  // 可以拖动的文字: a word dragged into a gap lands there and shows right or wrong; the
  // keyboard (Enter on a word, then on a gap) does the same, a click on a placed word takes it
  // back, and a word let go outside any gap goes back to its place.
  'Combo3-6': async (page) => {
    const chip = (t) => page.locator('.vtTxtDrag button', { hasText: new RegExp(`^${t}$`) });
    const gaps = page.locator('.vtTxtDrag span');
    const state = () => page.evaluate(() => [...document.querySelectorAll('.vtTxtDrag span')]
      .map((s) => `${s.className}:${s.textContent}`).join(' ') + ` | ${document.querySelector('.vtTxtDrag output').textContent}`);
    const answers = await gaps.evaluateAll((g) => g.map((s) => s.dataset.a));
    const wrong = await page.locator('.vtTxtDrag [data-w]').evaluate((w, a) => w.dataset.w.split(' ').find((x) => !a.includes(x)), answers);
    const drag = async (word, to) => {
      const from = await chip(word).boundingBox();
      await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 8 });
      await page.mouse.up();
    };
    // Where a visitor lets go: over the blank, a little above its line.
    const centre = async (i) => { const b = await gaps.nth(i).boundingBox(); return { x: b.x + b.width / 2, y: b.y + b.height - 10 }; };
    const problems = [];
    const want = (s, why) => state().then((got) => { if (got !== s) problems.push(`${why}: ${got}`); });
    await drag(wrong, { x: 2, y: 2 });
    await want(': : : | ', 'a word let go outside the gaps');
    await drag(answers[0], await centre(0));
    await drag(wrong, await centre(1));
    await want(`ok:${answers[0]} no:${wrong} : | `, 'the right word and a wrong one dragged into the first two gaps');
    // The keyboard right after a drag: Enter on a word, then on the gap, puts the right one in
    // and sends the wrong one back.
    await chip(answers[1]).focus();
    await page.keyboard.press('Enter');
    await gaps.nth(1).focus();
    await page.keyboard.press('Enter');
    await chip(answers[2]).click();
    await gaps.nth(2).click();
    await want(`ok:${answers[0]} ok:${answers[1]} ok:${answers[2]} | 全对了！`, 'every gap filled right');
    await chip(answers[0]).click();
    await want(`: ok:${answers[1]} ok:${answers[2]} | `, 'a click on a placed word');
    if (!(await page.locator('.vtTxtDrag [data-w]').textContent()).includes(answers[0])) problems.push('a word taken back is not among the choices again');
    return problems;
  },
  // Windows菜单: typing in the start menu's search box lists the items found, Enter opens the first,
  // also with the pointer over the menu.
  // On a phone a submenu opened in place makes the menu taller; with little room below the button
  // every item still stays on the screen, also after a second submenu.
  'Windows菜单': async (page) => {
    const problems = [];
    await page.locator('#vtDeskStart').click();
    // the pointer passing over the menu leaves what the visitor types in the search box
    await page.locator('#vtDeskMenu .sm-list > li > a').nth(1).hover();
    await page.keyboard.type('css');
    const css = await page.locator('#vtDeskMenu .sm-found a:visible').allTextContents();
    if (css.join() !== 'CSS样式') problems.push(`typing css with the pointer over the menu lists ${JSON.stringify(css)}`);
    await page.locator('#vtDeskMenu .sm-find').fill('');
    await page.keyboard.type('井字');
    const shown = await page.locator('#vtDeskMenu .sm-found a:visible').allTextContents();
    if (shown.join() !== '井字棋') problems.push(`searching 井字 lists ${JSON.stringify(shown)}`);
    const target = await page.locator('#vtDeskMenu .sm-found a').first().getAttribute('href');
    await page.keyboard.press('Enter');
    const went = await page.waitForURL((u) => target && u.href.endsWith(target), { timeout: 5000 }).then(() => true, () => false);
    if (!went) problems.push('Enter in the search box does not open the item found');
    await page.goBack({ waitUntil: 'load' });
    // ↓ in the search box goes to the menu's first item, not the one after it
    await page.locator('#vtDeskStart').click();
    await page.keyboard.press('ArrowDown');
    const [focused, firstItem] = await page.evaluate(() => [document.activeElement.textContent,
      document.querySelector('#vtDeskMenu .sm-list a').textContent]);
    if (focused !== firstItem) problems.push(`↓ from the search box goes to "${focused}", not the first item "${firstItem}"`);
    await page.keyboard.press('Escape');
    await page.setViewportSize({ width: 400, height: 360 });
    await page.waitForFunction(() => matchMedia('(max-width: 600px)').matches && scrollY === 0, null, { timeout: 10000 });
    await page.locator('#vtDeskStart').click();
    for (const name of ['网页特效', '网页小游戏']) {
      // clicked where it shows, as a finger would: the locator's own click may first scroll the
      // page to bring the item "into view", after the resize from the wide window
      const item = await page.locator('#vtDeskMenu .sm-list a', { hasText: name }).first().boundingBox();
      if (!item || item.y < 0 || item.y + item.height > 360) {
        problems.push(`${name} is not on the screen to be clicked`);
        break;
      }
      await page.mouse.click(item.x + Math.min(20, item.width / 2), item.y + item.height / 2);
      const [top, bottom] = await page.locator('#vtDeskMenu').evaluate((m) => {
        const r = m.getBoundingClientRect();
        return [r.top, r.bottom];
      });
      if (top < 0 || bottom > 360) problems.push(`after ${name} the start menu runs from ${Math.round(top)} to ${Math.round(bottom)}, off the screen`);
      const first = await page.locator('#vtDeskMenu .sm-list > li > a').first().evaluate((a) => {
        a.scrollIntoView({ block: 'nearest' });
        const r = a.getBoundingClientRect();
        return document.elementFromPoint(r.left + 20, r.top + r.height / 2) === a || a.contains(document.elementFromPoint(r.left + 20, r.top + r.height / 2));
      });
      if (!first) problems.push(`after ${name} the menu's first item cannot be reached`);
    }
    return problems;
  },
  // 梦幻菜单 on a touch screen: the first tap opens a dropdown, a tap anywhere else on the page
  // closes it again, so it does not stay over the items and the text beneath it.
  'Combo4-22': async (page) => {
    const context = await page.context().browser().newContext({ viewport: { width: 400, height: 700 }, hasTouch: true, isMobile: true });
    const touch = await context.newPage();
    await touch.route(/^(?!file:|data:|blob:|about:|javascript:)/, (route) => route.abort('blockedbyclient'));
    await touch.goto(page.url());
    const shown = () => touch.locator('#vtMenuDream > li:nth-child(2) > ul').evaluate((u) => getComputedStyle(u).visibility);
    const problems = [];
    await touch.locator('#vtMenuDream > li:nth-child(2) > a').tap();
    if (await shown() !== 'visible') problems.push('the first tap on 网页特效 does not open its dropdown');
    await touch.touchscreen.tap(200, 650);
    // The dropdown fades out: it is hidden when its fade ends.
    const closed = await touch.waitForFunction(() => getComputedStyle(document.querySelector('#vtMenuDream > li:nth-child(2) > ul')).visibility === 'hidden',
      null, { timeout: 5000 }).then(() => true, () => false);
    if (!closed) problems.push('a tap elsewhere on the page leaves the dropdown open');
    await context.close();
    return problems;
  },
  // QQ菜单: one group open at a time; a long group scrolls inside itself (the browser's own scrolling,
  // so wheel, touchpad and finger alike) and at its end the wheel scrolls the page again; the group
  // the visitor opened is open again on the next page.
  'QQ菜单': async (page) => {
    const problems = [];
    await page.evaluate(() => { document.body.style.paddingBottom = '3000px'; });
    await page.locator('#vtImMenu .im-title', { hasText: '网页特效' }).click();
    const list = page.locator('#vtImMenu .im-group:nth-child(2) .im-list');
    await page.waitForFunction(() => document.querySelector('#vtImMenu .im-group:nth-child(2) .im-view').offsetHeight > 200, null, { timeout: 10000 });
    const open = await page.locator('#vtImMenu .im-title[aria-expanded="true"]').allTextContents();
    if (open.length !== 1 || !open[0].includes('网页特效')) problems.push(`open groups: ${JSON.stringify(open)}`);
    const box = await list.boundingBox();
    await page.mouse.move(box.x + 60, box.y + 100);
    const top = () => list.evaluate((l) => l.scrollTop);
    const pageY = await page.evaluate(() => scrollY);
    await page.mouse.wheel(0, 40);
    if (!(await list.evaluate((l) => new Promise((r) => { const t0 = performance.now(); (function w() { if (l.scrollTop > 0 || performance.now() - t0 > 3000) r(); else requestAnimationFrame(w); })(); })).then(top))) {
      problems.push('the wheel over a long group does not scroll it');
    }
    if ((await page.evaluate(() => scrollY)) !== pageY) problems.push('the wheel over a long group scrolls the page as well');
    for (let i = 0; i < 10; ++i) await page.mouse.wheel(0, 300);
    const moved = await page.waitForFunction((y) => scrollY > y, pageY, { timeout: 5000 }).then(() => true, () => false);
    if (!moved) problems.push('at the end of the group the wheel does not scroll the page');
    await page.reload();
    const again = await page.locator('#vtImMenu .im-title[aria-expanded="true"]').allTextContents();
    if (again.length !== 1 || !again[0].includes('网页特效')) problems.push(`on the next visit the open groups are ${JSON.stringify(again)}`);
    return problems;
  },
  // 动态状态栏说明: as the reader scrolls through the article the bar names the section being read
  // and says how far they are; × closes it.
  'Combo2-20': async (page) => {
    const problems = [];
    await page.setViewportSize({ width: 400, height: 500 });
    const bar = page.locator('#vtWinTip');
    const said = async () => (await bar.textContent()).replace('×', '');
    const start = await said();
    if (!/已读 0%/.test(start)) problems.push(`at the top the bar reads "${start}"`);
    await page.locator('article h3').nth(1).evaluate((h) => window.scrollTo(0, h.getBoundingClientRect().top + scrollY - 20));
    await page.waitForFunction(() => /第二节/.test(document.getElementById('vtWinTip').textContent), null, { timeout: 5000 }).catch(() => {});
    const middle = await said();
    if (!/第二节/.test(middle) || !/已读 [1-9]\d?%/.test(middle)) problems.push(`at 第二节 the bar reads "${middle}"`);
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await page.waitForFunction(() => /读完了/.test(document.getElementById('vtWinTip').textContent), null, { timeout: 5000 }).catch(() => {});
    const end = await said();
    if (!/第四节.*读完了/.test(end)) problems.push(`at the end the bar reads "${end}"`);
    await bar.getByRole('button').click();
    if (await bar.isVisible()) problems.push('× leaves the bar over the text');
    // Put early in the article, with most of it still to come, the bar says nothing is read yet.
    const here = page.url();
    const early = await onACopy(page, (html) => {
      const part = html.match(/<div id="vtWinTip"[^]*?<\/script>/)[0];
      return html.replace(part, '').replace('</h2>', `</h2>${part}`);
    }, said);
    if (!/已读 0%/.test(early)) problems.push(`put early in the article, on load the bar reads "${early}"`);
    // An English article of 800 words is some four minutes' reading.
    await page.goto(here);
    const english = await onACopy(page, (html) => html.replace(/<p>[^<]*<\/p>/g, `<p>${'reading '.repeat(100)}</p>`), said);
    const minutes = Number((english.match(/(\d+) 分钟/) || [])[1]);
    if (!(minutes >= 3 && minutes <= 5)) problems.push(`800 English words at the top read "${english}"`);
    return problems;
  },
  // 顶层软件菜单: 查看 → 文字大小 → 大 enlarges the article the bar names, and the visitor's choice holds
  // on the next visit; an action the menu does not know itself reaches the author's script as an event.
  'Combo4-16': async (page) => {
    const problems = [];
    const size = () => page.locator('main').evaluate((m) => parseFloat(getComputedStyle(m).fontSize));
    const before = await size();
    await page.locator('#vtMenuTopBar .top > span', { hasText: '查看' }).click();
    await page.locator('#vtMenuTopBar a', { hasText: '文字大小' }).hover();
    await page.locator('#vtMenuTopBar [data-do=size][data-v="125%"]').click();
    const bigger = await size();
    if (!(bigger > before)) problems.push(`大 leaves the article at ${bigger}px (was ${before}px)`);
    await page.reload();
    if ((await size()) !== bigger) problems.push(`on the next visit the article is ${await size()}px, not ${bigger}px`);
    // restored on the article alone (the script comes before it), and 中 takes it back
    const bodySize = await page.evaluate(() => document.body.style.fontSize);
    if (bodySize) problems.push(`on the next visit the whole page is set to ${bodySize}, not only the article`);
    await page.locator('#vtMenuTopBar .top > span', { hasText: '查看' }).click();
    await page.locator('#vtMenuTopBar a', { hasText: '文字大小' }).hover();
    await page.locator('#vtMenuTopBar [data-do=size][data-v=""]').click();
    if ((await size()) !== before) problems.push(`中 after a visit leaves the article at ${await size()}px, not ${before}px`);
    const heard = await page.evaluate(() => {
      const a = document.querySelector('#vtMenuTopBar [data-do=about]');
      a.dataset.do = 'mine';
      let got = null;
      document.addEventListener('vtmenutop', (e) => { got = e.detail; });
      a.click();
      return got;
    });
    if (heard !== 'mine') problems.push(`an action of the author's own gives the event ${JSON.stringify(heard)}`);
    // Straight from 分类 down to 生活 in its flyout the pointer crosses the items below 分类
    // (RSS 订阅); the open flyout must wait for it rather than close at once.
    await page.keyboard.press('Escape');
    await page.locator('#vtMenuTopBar .top > span', { hasText: '网站' }).click();
    const sort = page.locator('#vtMenuTopBar li.sub > a', { hasText: '分类' });
    await sort.hover();
    const life = page.locator('#vtMenuTopBar li.sub li.sub > a', { hasText: '生活' });
    await life.waitFor({ state: 'visible', timeout: 10000 });
    const from = await sort.boundingBox();
    const to = await life.boundingBox();
    // in the page's own time: a busy machine's slow pointer must not outlast the grace it gives
    await page.clock.install();
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2, { steps: 10 });
    await page.clock.runFor(1000);
    if (!(await life.isVisible())) problems.push('moving straight from 分类 to 生活 closes the flyout on the way');
    else await page.locator('#vtMenuTopBar li.sub li.sub ul a', { hasText: '读书' }).waitFor({ state: 'visible', timeout: 10000 })
      .catch(() => problems.push('resting on 生活 after the diagonal move does not open its flyout'));
    return problems;
  },
  // 定时出现的菜单: a dated link shows on the days of its range and on no other, a range across
  // the new year included.
  'Combo4-15': async (page) => {
    const days = [['2026-06-01', []], ['2026-09-01', ['开学季']], ['2026-09-15', ['开学季']], ['2026-09-16', []],
      ['2026-12-01', ['冬季特惠']], ['2027-01-05', ['冬季特惠']], ['2027-02-28', ['冬季特惠']], ['2028-02-29', ['冬季特惠']], ['2027-03-01', []]];
    const problems = [];
    // The page's own clock, the day a visitor opens it on; a host rule that shows every link in
    // a nav must not bring back the links of other seasons.
    for (const [day, want] of days) {
      await page.clock.setFixedTime(new Date(`${day}T12:00`));
      await page.reload();
      const shown = await page.evaluate(() => {
        document.head.insertAdjacentHTML('beforeend', '<style>nav a{display:inline-block}</style>');
        return [...document.querySelectorAll('#vtMenuLater a')].filter((a) => a.getClientRects().length && a.dataset.show)
          .map((a) => a.textContent);
      });
      if (shown.join() !== want.join()) problems.push(`on ${day} the dated links shown are ${JSON.stringify(shown)}, not ${JSON.stringify(want)}`);
    }
    // Ranges written the way people write dates, without leading zeros (9-1~9-15, 12-1~2-29): a
    // comparison of the digits as text shows 开学季 all year before September and never in October.
    for (const [day, want] of [['2026-02-10', ['冬季特惠']], ['2026-09-05', ['开学季']], ['2026-10-01', []], ['2026-12-20', ['冬季特惠']]]) {
      await page.clock.setFixedTime(new Date(`${day}T12:00`));
      await page.reload();
      await page.evaluate(() => {
        const links = [...document.querySelectorAll('#vtMenuLater a[data-show]')];
        links[0].dataset.show = '12-1~2-29';
        links[1].dataset.show = '9-1~9-15';
        links.forEach((a) => { a.hidden = true; });
      });
      const errors = await runScriptAgain(page, 'vtMenuLater');
      const shown = errors.length ? errors : await page.locator('#vtMenuLater a[data-show]:not([hidden])').allTextContents();
      if (shown.join() !== want.join()) problems.push(`with ranges written 12-1~2-29 and 9-1~9-15, on ${day} the links shown are ${JSON.stringify(shown)}, not ${JSON.stringify(want)}`);
    }
    // The day to preview comes from the address, among other parameters of the author's page.
    for (const query of ['?vtDate=2026-09-05&x=1', '?x=1&vtDate=09-05', '?vtDate=9-5']) {
      await page.goto(new URL(query, page.url()).href);
      const shown = await page.locator('#vtMenuLater a[data-show]:visible').allTextContents();
      if (shown.join() !== '开学季') problems.push(`at ${query} the dated links shown are ${JSON.stringify(shown)}`);
    }
    // The link under the pointer or reached with Tab stands out from the row.
    const link = page.locator('#vtMenuLater a').nth(1);
    for (const [how, act] of [['pointed at', () => link.hover()], ['focused', () => link.focus()]]) {
      await page.mouse.move(0, 0);
      await page.locator('body').evaluate(() => document.activeElement?.blur());
      const plain = await link.evaluate((a) => getComputedStyle(a).backgroundColor);
      await act();
      if (await link.evaluate((a) => getComputedStyle(a).backgroundColor) === plain) problems.push(`a link ${how} looks like the others`);
    }
    return problems;
  },
  // 自动选择镜像: the mirror the visitor picks is where the download link leads, also when the
  // page is opened again.
  'Combo7-9': async (page) => {
    const link = () => page.locator('#vtFunMirror a').getAttribute('href');
    const select = page.locator('#vtFunMirror select');
    const first = await link();
    await select.selectOption({ index: await select.evaluate((s) => (s.selectedIndex + 1) % s.options.length) });
    const chosen = await link();
    await page.reload();
    const again = await link();
    return chosen !== first && again === chosen ? [] : [`picking another mirror: ${first} → ${chosen}, opened again ${again}`];
  },
  // 节日提示特效: the lunar festivals fall on their own days each year (New Year's Eve on the
  // 29th or the 30th of the last month), beside the solar ones.
  'Combo6-4': async (page) => {
    const days = [
      ['2026-02-16T10:00', '今天是除夕'],
      // the browser's own calendar has these a day out: 除夕 2027 is 5 February, 春节 2030 is 3 February
      ['2027-02-04T10:00', '离除夕（2月5日）还有 1 天'], ['2027-02-06T10:00', '今天是春节'],
      ['2027-02-20T10:00', '今天是元宵节'], ['2027-02-21T10:00', '离妇女节（3月8日）'], ['2030-02-02T10:00', '今天是除夕'], ['2030-02-03T10:00', '今天是春节'],
      ['2026-02-17T10:00', '今天是春节'], ['2026-03-03T10:00', '今天是元宵节'], ['2026-06-19T10:00', '今天是端午节'],
      ['2026-09-25T10:00', '今天是中秋节'], ['2026-12-14T10:00', '离平安夜（12月24日）还有 10 天'],
      ['2026-05-03T10:00', '离母亲节（5月10日）还有 7 天'],
    ];
    const problems = [];
    for (const [day, said] of days) {
      await page.clock.setFixedTime(new Date(day));
      await page.reload();
      const text = await page.locator('#vtTimeHoliday').innerText();
      if (!text.startsWith(said)) problems.push(`on ${day} it says "${text}", not "${said}…"`);
    }
    return problems;
  },
  // 显示上下午时间: open or closed by the shop's own clock (Beijing, 9 to 21), for visitors there
  // and elsewhere, who also see their own time beside it.
  'Combo6-10': async (page) => {
    const seen = [
      ['Asia/Shanghai', '2026-12-13T08:59:30+08:00', /^店里现在是 上午8:59，已打烊，上午9点开门$/],
      ['Asia/Shanghai', '2026-12-13T12:30:00+08:00', /^店里现在是 下午12:30，营业中，下午9点打烊$/],
      ['Asia/Shanghai', '2026-12-14T00:10:00+08:00', /^店里现在是 上午(12|0):10，已打烊/],
      ['Europe/London', '2026-12-13T10:08:30Z', /^店里现在是 下午6:08，营业中，下午9点打烊（您那里是上午10:08）$/],
      ['America/New_York', '2026-12-13T13:30:00Z', /^店里现在是 下午9:30，已打烊，上午9点开门（您那里是上午8:30）$/],
    ];
    const problems = [];
    for (const [timezoneId, time, said] of seen) {
      const context = await page.context().browser().newContext({ timezoneId });
      const p = await context.newPage();
      await p.clock.setFixedTime(new Date(time));
      await p.goto(page.url());
      const text = await p.locator('#vtTimeAmPm').innerText();
      if (!said.test(text)) problems.push(`at ${time} in ${timezoneId} it says "${text}"`);
      await context.close();
    }
    return problems;
  },
  // 当前的时间特效: each city's own time, summer time included, midnight as 00:00.
  'Combo6-7': async (page) => {
    const problems = [];
    for (const [time, said] of [['2026-07-01T00:00:30Z', '08:00 北京 01:00 伦敦 20:00 纽约'],
      ['2026-12-13T16:00:30Z', '00:00 北京 16:00 伦敦 11:00 纽约']]) {
      await page.clock.setFixedTime(new Date(time));
      await page.reload();
      const text = (await page.locator('#vtTimeLed').innerText()).replace(/\s+/g, ' ').trim();
      if (text !== said) problems.push(`at ${time} it shows "${text}", not "${said}"`);
    }
    return problems;
  },
  // 预选下载指定图片: a picture is fetched when the visitor points at its number, not before,
  // the number shows it is in, and the click shows it.
  'Combo7-0': async (page) => {
    const fetched = new Set();
    page.on('request', (r) => fetched.add(path.basename(new URL(r.url()).pathname)));
    await page.reload();
    const problems = [];
    const early = [...fetched].filter((f) => /^hhy[2-7]\.jpg$/.test(f));
    if (early.length) problems.push(`fetched before anyone asked: ${early.join(' ')}`);
    // Pasted inside an author's <form>, a plain button would send the form.
    const untyped = await page.locator('#vtFunPre button:not([type=button])').count();
    if (untyped) problems.push(`${untyped} number buttons would send a form they are put in`);
    const four = page.getByRole('button', { name: '4', exact: true });
    const asked = (name) => page.waitForRequest((r) => r.url().endsWith(`/${name}`), { timeout: 10000 }).then(() => true, () => false);
    const four4 = asked('hhy4.jpg');
    await four.hover();
    if (!(await four4)) problems.push('pointing at 4 does not fetch its picture');
    if (fetched.has('hhy5.jpg')) problems.push('pointing at 4 fetches another picture too');
    // Shown, 4 is the one marked; the next picture is the one a visitor most likely wants, and comes ahead.
    const five = asked('hhy5.jpg');
    await four.click();
    const shown = await page.locator('#vtFunPre > img').getAttribute('src');
    if (shown !== 'hhy4.jpg') problems.push(`clicking 4 shows ${shown}`);
    const marked = await page.locator('#vtFunPre [aria-current=true]').allInnerTexts();
    if (marked.join() !== '4') problems.push(`with 4 shown, the marked buttons are ${JSON.stringify(marked)}`);
    if (!(await five)) problems.push('with 4 shown, 5 is not fetched ahead');
    if (fetched.has('hhy6.jpg')) problems.push('with 4 shown, 6 is fetched too');
    // The visitor sees which pictures are in already, and the picture itself leads on to the next.
    const ready = await page.waitForFunction(() => getComputedStyle(
      [...document.querySelectorAll('#vtFunPre button')][4]).borderTopColor !== getComputedStyle(
      [...document.querySelectorAll('#vtFunPre button')][6]).borderTopColor, null, { timeout: 10000 }).then(() => true, () => false);
    if (!ready) problems.push('a number fetched ahead looks the same as one not fetched');
    await page.locator('#vtFunPre > img').click();
    const next = await page.locator('#vtFunPre > img').getAttribute('src');
    if (next !== 'hhy5.jpg') problems.push(`clicking the picture of 4 shows ${next}`);
    // The numbers lie in one row, and a picture that is not there says so in a box of a picture's shape.
    const rows = await page.locator('#vtFunPre button').evaluateAll((bs) => new Set(bs.map((b) => b.getBoundingClientRect().top)).size);
    if (rows !== 1) problems.push(`the numbers lie in ${rows} rows`);
    const missing = await page.locator('#vtFunPre button').nth(2).evaluate(async (b) => {
      b.value = 'vt-missing.jpg';
      const img = document.querySelector('#vtFunPre > img');
      await new Promise((done) => { img.addEventListener('error', () => setTimeout(done), { once: true }); b.click(); });
      const r = img.getBoundingClientRect();
      return { alt: img.alt, tall: r.height > r.width };
    });
    if (!/没找到/.test(missing.alt) || missing.tall) problems.push(`a missing picture shows ${JSON.stringify(missing)}`);
    // An author's editor may put the row on a line of its own: the numbers must still come.
    await page.evaluate(() => {
      const img = document.querySelector('#vtFunPre img');
      img.nextElementSibling.replaceChildren();
      img.after('\n');
    });
    const reflowed = { errors: await runScriptAgain(page, 'vtFunPre'), numbers: await page.locator('#vtFunPre button').count() };
    if (reflowed.numbers !== 7 || reflowed.errors.length) problems.push(`with a line break after the picture, ${JSON.stringify(reflowed)}`);
    return problems;
  },
  // 带开关的时钟: Beijing time for a visitor in London; the switch turns it to theirs, and the
  // page opened again keeps it, until it is turned back. A visitor in Beijing is told that both times
  // agree; each is told whether support is in by Beijing's hour.
  'Combo6-3': async (page) => {
    const context = await page.context().browser().newContext({ timezoneId: 'Europe/London' });
    const p = await context.newPage();
    await p.clock.setFixedTime(new Date('2026-12-13T10:08:30Z'));
    await p.goto(page.url());
    const shown = async () => (await p.locator('#vtTimeSwitch').innerText()).replace(/\s+/g, ' ').trim();
    const seen = [await shown()];
    const toggle = p.getByRole('switch');
    await toggle.click();
    seen.push(await shown());
    await p.reload();
    seen.push(await shown());
    await toggle.click();
    await p.reload();
    seen.push(await shown());
    await context.close();
    // A visitor in the site's own zone, in its support hours.
    const near = await page.context().browser().newContext({ timezoneId: 'Asia/Shanghai' });
    const q = await near.newPage();
    await q.clock.setFixedTime(new Date('2026-12-13T02:08:30Z'));
    await q.goto(page.url());
    seen.push((await q.locator('#vtTimeSwitch').innerText()).replace(/\s+/g, ' ').trim());
    await near.close();
    const meant = ['18:08:30 按我的当地时间 北京时间 · 客服已下班', '10:08:30 按我的当地时间 您的当地时间 · 客服已下班',
      '10:08:30 按我的当地时间 您的当地时间 · 客服已下班', '18:08:30 按我的当地时间 北京时间 · 客服已下班',
      '10:08:30 按我的当地时间 北京时间（也是您的当地时间） · 客服在线'];
    return seen.join(' | ') === meant.join(' | ') ? [] : [`shown: ${seen.join(' | ')}`];
  },
  // 记录来客名字: a name is kept only when the visitor ticks the box, and is greeted as typed, never as markup.
  'Combo7-21': async (page) => {
    const form = page.locator('#vtFunGuest');
    const send = async (name, keep) => {
      await form.locator('[name=who]').fill(name);
      await form.locator('[name=words]').fill('你好');
      await form.locator('[name=keep]').setChecked(keep);
      await form.locator('button').first().click();
      await page.reload();
    };
    const problems = [];
    await send('路人', false);
    if (await form.locator('[name=who]').inputValue()) problems.push('a name is kept with the box not ticked');
    await send('<b>小明</b>', true);
    if ((await form.locator('[name=who]').inputValue()) !== '<b>小明</b>') problems.push('a name is not kept with the box ticked');
    if (!(await form.locator('h3').textContent()).includes('<b>小明</b>')) problems.push('the greeting does not show the name as typed');
    return problems;
  },
  // 模拟格式硬盘: nothing runs until the visitor presses 格式化; then the worry they typed is
  // "formatted" to the closing line, and is gone from the box it was typed in.
  'Combo7-11': async (page) => {
    const log = page.locator('#vtFunFmt output');
    const before = await log.textContent();
    await letPageRun(page, 2000);
    if ((await log.textContent()) !== before || (await page.locator('#vtFunFmt progress').evaluate((b) => b.value)) > 0) {
      return ['it starts by itself, before the visitor presses 格式化'];
    }
    await page.locator('#vtFunFmt input').fill('考试');
    await page.getByRole('button', { name: '格式化' }).click();
    const ended = await page.waitForFunction(() => /完毕/.test(document.querySelector('#vtFunFmt output').textContent),
      null, { timeout: 30000 }).then(() => true, () => false);
    if (!ended) return ['after 格式化 it never reaches its closing line'];
    const problems = /考试/.test(await log.textContent()) ? [] : ['the closing lines do not name the worry the visitor typed'];
    if (await page.locator('#vtFunFmt input').inputValue()) problems.push('the worry is still in its box after it was formatted');
    return problems;
  },
  // 迷宫组曲: a visitor who comes back is on the level they reached; 从第一关重来 starts over,
  // and a stored level beyond the last is the last.
  'Combo7-19': async (page) => {
    const level = async (stored) => {
      if (stored !== undefined) await page.evaluate((v) => { localStorage.vtFunMaze = v; }, stored);
      await page.reload();
      return page.locator('#vtFunMazeLv').textContent();
    };
    const problems = [];
    if ((await level(2)) !== '3') problems.push('a returning visitor does not come back to the level reached');
    await page.getByRole('button', { name: '从第一关重来' }).click();
    if ((await level()) !== '1') problems.push('after 从第一关重来 a new visit is not on the first level');
    if ((await level('99')) !== '5') problems.push('a stored level beyond the last is not the last');
    return problems;
  },
  'Combo3-12': restsThenAnswers('.vtTxtFire'),
  'Combo3-14': restsThenAnswers('.vtTxtFlash'),
  // 波浪文字: as above, and a text with spaces keeps them once split into letters.
  'Combo3-17': async (page) => {
    const shown = await page.evaluate(() => {
      const box = document.body.appendChild(document.createElement('div'));
      box.className = 'vtTxtWave';
      box.textContent = 'Hello wave world';
      const code = [...document.scripts].find((s) => s.textContent.includes('vtTxtWave'));
      (0, eval)(code.textContent); // the page's own script, once more, for the new text
      return box.innerText;
    });
    const problems = shown === 'Hello wave world' ? [] : [`"Hello wave world" is shown as "${shown}"`];
    return problems.concat(await restsThenAnswers('.vtTxtWave')(page));
  },
  // 上下移动的文字: a link's label rolls up under the pointer and under the keyboard's focus,
  // and drops back when they leave.
  'Combo3-11': async (page) => {
    const lift = (n) => page.waitForFunction(([i, up]) => {
      const y = new DOMMatrix(getComputedStyle(document.querySelectorAll('.vtTxtUpDown span')[i]).transform).m42;
      return up ? y < -10 : y === 0;
    }, [n, true], { timeout: 5000 }).then(() => true, () => false);
    const rest = (n) => page.waitForFunction((i) => new DOMMatrix(getComputedStyle(
      document.querySelectorAll('.vtTxtUpDown span')[i]).transform).m42 === 0, n, { timeout: 5000 }).then(() => true, () => false);
    const problems = [];
    await page.locator('.vtTxtUpDown a').nth(1).hover();
    if (!(await lift(1))) problems.push('the label under the pointer does not roll up');
    await page.mouse.move(390, 690);
    if (!(await rest(1))) problems.push('the label does not drop back when the pointer leaves');
    await page.keyboard.press('Tab');
    if (!(await lift(0))) problems.push('the label of the link Tab reaches does not roll up');
    return problems;
  },
  // 很好的动画效果: 喜欢 is the visitor's own choice, kept when the page is opened again, and no
  // number claims how many others liked it but the one the site's own counter answers.
  'Combo5-11': async (page) => {
    const home = page.url();
    const button = page.locator('.vtPicLike button');
    const state = async () => [await button.getAttribute('aria-pressed'), (await button.innerText()).trim()].join(' ');
    const problems = [];
    if (/\d/.test(await button.innerText())) problems.push('the button shows a count');
    await button.click();
    if ((await state()) !== 'true 已喜欢') problems.push(`liked, the button is "${await state()}"`);
    await page.reload();
    if ((await state()) !== 'true 已喜欢') problems.push(`opened again, the button is "${await state()}"`);
    await button.click();
    await page.reload();
    if ((await state()) !== 'false 喜欢') problems.push(`taken back and opened again, the button is "${await state()}"`);
    // Given the site's counting address, the count it answers stands beside the button and each
    // click tells it; without one nothing leaves the page (the clicks above asked for nothing).
    const sent = await page.evaluate(async () => {
      const got = [];
      let count = 41;
      window.fetch = async (url, { method }) => {
        got.push(`${method} ${url}`);
        count += { POST: 1, DELETE: -1 }[method] || 0;
        return new Response(JSON.stringify({ count }));
      };
      const box = document.querySelector('.vtPicLike');
      box.querySelector('button').click();
      const before = got.length;
      box.dataset.api = '/likes';
      box.querySelector('button').click();
      await new Promise((r) => setTimeout(r, 50));
      return `${before}: ${got.join()} → ${box.querySelector('output').textContent}`;
    });
    if (sent !== '0: DELETE /likes → 40') problems.push(`the clicks give ${JSON.stringify(sent)}, not one DELETE to the address given and its count`);
    // The author's own single picture, of another name, flies as it is: no frames are asked for
    // that the author never had.
    const asked = [];
    page.on('request', (r) => asked.push(r.url()));
    await page.evaluate(() => {
      localStorage.clear();
      document.body.insertAdjacentHTML('beforeend', '<div class="vtPicLike" id="vtOther"><button type="button" aria-pressed="false">'
        + '<img src="heart.png" alt=""><span>喜欢</span>\n</button></div>');
      const code = [...document.scripts].find((s) => s.textContent.includes('vtPicLike')).textContent;
      (0, eval)(code.replace('document.querySelectorAll(".vtPicLike")', '[document.getElementById("vtOther")]'));
      document.querySelector('#vtOther button').click();
    });
    const flew = await page.waitForFunction(() => document.querySelector('#vtOther .vtFly'), null, { timeout: 5000 }).then(() => true, () => false);
    await page.waitForFunction(() => !document.querySelector('#vtOther .vtFly'), null, { timeout: 10000 }).catch(() => {});
    const made = asked.filter((u) => /heart\.png./.test(u));
    if (!flew || made.length) problems.push(`a picture named heart.png ${flew ? 'flies' : 'does not fly'}, asking for ${JSON.stringify(made.slice(0, 3))}`);
    // Its markup written with a line break before </button>, the label still turns.
    const label = await page.locator('#vtOther span').textContent();
    if (label !== '已喜欢') problems.push(`with a line break before </button>, liked, the label reads "${label}"`);
    await page.route('http://count.example/likes', (r) => r.fulfill({ body: '{"count":7}', headers: { 'Access-Control-Allow-Origin': '*' } }));
    const shown = await onACopy(page, (text) => text.replace('data-api=""', 'data-api="http://count.example/likes"'), () =>
      page.waitForFunction(() => document.querySelector('.vtPicLike output').textContent, null, { timeout: 10000 })
        .then((h) => h.jsonValue(), () => ''));
    if (shown !== '7') problems.push(`opened with a counting address, the count beside the button is "${shown}", not 7`);
    // A centred button keeps its width as its word changes; where the browser refuses storage the
    // button still likes and unlikes for this visit.
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.addInitScript(() => Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('refused', 'SecurityError'); },
    }));
    await page.goto(home, { waitUntil: 'load' });
    const widths = [(await button.boundingBox()).width];
    await button.click();
    widths.push((await button.boundingBox()).width);
    const liked = await state();
    await button.click();
    const refused = `${liked}, then ${await state()}`;
    if (Math.abs(widths[0] - widths[1]) > 0.5) problems.push(`the button's width goes from ${widths[0]} to ${widths[1]} px when liked`);
    if (errors.length || refused !== 'true 已喜欢, then false 喜欢') problems.push(`with storage refused: ${refused}; ${errors.join('; ') || 'no error'}`);
    return problems;
  },
  // 自动记录网站更新日期: the date comes by itself from the file, a date written into the page
  // wins, and where no date is known the line stays away rather than claiming "today".
  'Combo6-0': async (page) => {
    const line = () => page.evaluate(() => {
      const p = document.getElementById('vtTimeUpdate');
      return p.hidden ? 'hidden' : p.querySelector('time').textContent;
    });
    const file = await page.evaluate(() => { const d = new Date(document.lastModified); return `${d.getFullYear()}年${d.getMonth() + 1}月${d.getDate()}日`; });
    const problems = [];
    if (!(await line()).startsWith(file)) problems.push(`the file is of ${file}, the line says "${await line()}"`);
    const again = (dateTime, lastModified) => page.evaluate(([dt, lm]) => {
      const p = document.getElementById('vtTimeUpdate');
      p.hidden = true;
      p.querySelector('time').dateTime = dt;
      p.querySelector('b')?.remove();
      const code = [...document.scripts].find((s) => s.textContent.includes('vtTimeUpdate')).textContent;
      if (lm !== undefined) Object.defineProperty(document, 'lastModified', { value: lm, configurable: true });
      (0, eval)(code);
    }, [dateTime, lastModified]);
    await again('2026-03-08');
    if (!(await line()).startsWith('2026年3月8日')) problems.push(`with 2026-03-08 written, the line says "${await line()}"`);
    await again('', 'no date');
    if ((await line()) !== 'hidden') problems.push(`with no date known, the line says "${await line()}"`);
    // Days go by the calendar: an evening upload seen the next afternoon is of yesterday, not of today.
    await page.clock.setFixedTime(new Date(2026, 11, 14, 13, 49));
    await again('', '12/13/2026 23:30:00');
    if (!(await line()).startsWith('2026年12月13日（昨天）')) problems.push(`a file of 12-13 23:30 seen 12-14 13:49 says "${await line()}"`);
    return problems;
  },
  // 固定在左伤上角的图片: it stays off the text while the visitor reads on down, comes when they
  // turn back up, and a visitor who closed it does not get it back on the next page of the visit.
  'Combo5-5': async (page) => {
    const shown = (want) => page.waitForFunction((w) => (getComputedStyle(document.getElementById('vtPicCorner')).visibility
      === 'visible') === w, want, { timeout: 5000 }).then(() => true, () => false);
    await page.evaluate(() => scrollTo(0, innerHeight));
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    if (!(await shown(false))) return ['reading on down, the corner picture already covers the text'];
    await page.evaluate(() => scrollBy(0, -40));
    if (!(await shown(true))) return ['turned back up, the corner picture does not come'];
    await page.locator('#vtPicCorner button').click();
    if (!(await shown(false))) return ['its × does not take it away'];
    await page.reload();
    await page.evaluate(() => scrollTo(0, innerHeight));
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.evaluate(() => scrollBy(0, -40));
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    if (!(await shown(false))) return ['closed, it comes back when the page is opened again'];
    // A new visit brings it back; and set to data-always="1" (an author's always-there logo), it is
    // there from the top of the page on.
    await page.evaluate(() => sessionStorage.clear());
    await page.reload();
    await page.evaluate(() => scrollTo(0, innerHeight));
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.evaluate(() => scrollBy(0, -40));
    if (!(await shown(true))) return ['closed on an earlier visit, it does not come on a new one'];
    return onACopy(page, (text) => text.replace('data-always=""', 'data-always="1"'), async () =>
      ((await shown(true)) ? [] : ['set to data-always="1", it is not there at the top of the page']));
  },
  // 图片感应鼠标: the picture under the pointer leans towards it and lies flat again when it leaves.
  'Combo5-10': async (page) => {
    const pic = page.locator('#vtPicSense img').nth(1);
    const leaning = (want) => pic.evaluate((img, w) => new Promise((resolve) => {
      const started = performance.now();
      const look = () => {
        const t = getComputedStyle(img).transform;
        const lean = t !== 'none' && !new DOMMatrix(t).is2D;
        if (lean === w || performance.now() - started > 10000) resolve(lean === w);
        else requestAnimationFrame(look);
      };
      look();
    }), want);
    const box = await pic.boundingBox();
    await page.mouse.move(box.x + box.width * 0.9, box.y + box.height * 0.1, { steps: 4 });
    const problems = [];
    if (!(await leaning(true))) problems.push('the picture under the pointer does not lean');
    await page.mouse.move(390, 690, { steps: 4 });
    if (!(await leaning(false))) problems.push('the picture does not lie flat when the pointer leaves');
    return problems;
  },
  // 自动弹出设置规格的新窗体: the notice opens by itself at its set size, Esc closes it, and the
  // page opened again leaves the visitor alone.
  'Combo2-14': async (page) => {
    const open = page.locator('dialog[open]');
    await open.waitFor({ timeout: 5000 }).catch(() => {});
    if (!(await open.count())) return ['the notice does not open by itself'];
    const box = await open.boundingBox();
    const problems = box.height === 300 ? [] : [`the notice is ${box.height} px high, not the 300 set`];
    await page.keyboard.press('Escape');
    if (await open.count()) problems.push('Esc does not close the notice');
    await page.reload();
    await letPageRun(page, 2000);
    if (await open.count()) problems.push('the notice opens again on the next visit');
    return problems;
  },
  // 窗口自动滚屏: still until the reader starts it; then the page rolls down by itself, and a
  // wheel, a key, a click on the page or the page's end stops it at once.
  'Combo2-13': async (page) => {
    const y = () => page.evaluate(() => scrollY);
    const start = page.locator('#vtWinScroll button').first();
    const rolls = (from) => page.waitForFunction((f) => scrollY > f + 20, from, { timeout: 10000 }).then(() => true, () => false);
    // Stopped: the page stays where it is for a while, and the button offers to start again.
    const stays = async () => {
      await letPageRun(page, 400); // the wheel's own scroll settles
      const at = await y();
      await letPageRun(page, 800);
      return (await y()) === at && (await start.textContent()).includes('自动滚屏');
    };
    await letPageRun(page, 1500);
    if ((await y()) !== 0) return ['the page scrolls before the reader asks'];
    const problems = [];
    for (const [how, stop] of [
      ['a wheel', () => page.mouse.wheel(0, 5)],
      ['a key', () => page.keyboard.press('Escape')],
      ['a click on the page', () => page.mouse.click(20, 20)],
    ]) {
      await page.mouse.move(20, 20);
      const from = await y();
      await start.click();
      if (!(await rolls(from))) return [...problems, 'its button does not roll the page down'];
      await stop();
      if (!(await stays())) problems.push(`${how} does not stop the rolling`);
    }
    // Near the end, it rolls down to the end and stops there by itself.
    await page.evaluate(() => scrollTo({ top: document.documentElement.scrollHeight - innerHeight - 30, behavior: 'instant' }));
    await start.click();
    const ended = await page.waitForFunction(() => scrollY >= document.documentElement.scrollHeight - innerHeight - 1
      && document.querySelector('#vtWinScroll button').textContent.includes('自动滚屏'), null, { timeout: 10000 })
      .then(() => true, () => false);
    if (!ended) problems.push('at the page\'s end it does not stop');
    return problems;
  },
  // 窗口标题栏中的跑马灯: the title rolls only while the visitor is on another tab, once through
  // and then rests, and is the page's own again when they come back.
  'Combo2-12': async (page) => {
    await page.evaluate(() => { document.title = '小林的读书笔记'; });
    const away = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await letPageRun(page, 1500);
    const problems = (await page.title()) === '小林的读书笔记' ? [] : ['the title changes while the visitor reads'];
    await away(true);
    const first = await page.title();
    const rolled = await page.waitForFunction((t) => document.title !== t, first, { timeout: 5000 }).then(() => true, () => false);
    if (first === '小林的读书笔记' || !rolled) problems.push('the title does not roll while the visitor is away');
    // One pass, then it rests: no endless motion in the tab strip.
    const rests = await page.evaluate(() => new Promise((done) => {
      let last = document.title;
      let still = 0;
      const id = setInterval(() => {
        still = document.title === last ? still + 1 : 0;
        last = document.title;
        if (still >= 3) { clearInterval(id); done(true); }
      }, 1000);
      setTimeout(() => { clearInterval(id); done(false); }, 90000);
    }));
    if (!rests) problems.push('away, the title rolls on and on');
    await away(false);
    if ((await page.title()) !== '小林的读书笔记') problems.push(`back on the page, the title is "${await page.title()}"`);
    return problems;
  },
  // 窗口状态栏中的跑马灯: the bar closed with its × stays closed on the next visit.
  'Combo2-11': async (page) => {
    await page.locator('#vtWinStatus button').click();
    await page.reload();
    return (await page.locator('#vtWinStatus').count()) ? ['the closed bar is back on the next visit'] : [];
  },
  // 单击新开一个窗口: another site's link opens in a new window without a hold on this page; the
  // site's own link stays in the window.
  'Combo2-10': async (page) => {
    const links = await page.locator('.vtWinNew a').evaluateAll((as) => as.map((a) => [a.host !== '', a.target, a.rel]));
    const wrong = links.filter(([other, target, rel]) => (other ? target !== '_blank' || !/noopener/.test(rel) : target));
    return links.length && !wrong.length ? [] : [`links as [another site, target, rel]: ${JSON.stringify(links)}`];
  },
  // 按钮控制窗口的前进与后退: the buttons are the window's back and forward: grey where the history
  // has nowhere to go, and they move through it as the browser's own do.
  'Combo2-16': async (page) => {
    const [back, forward] = [page.locator('.vtWinNav button').nth(0), page.locator('.vtWinNav button').nth(1)];
    const first = page.url();
    const problems = [];
    if (await back.isEnabled()) problems.push('"后退" can be clicked on the first page of the tab');
    await page.goto(`${first}?next`, { waitUntil: 'load' });
    await back.click();
    if (!(await page.waitForURL(first, { timeout: 5000 }).then(() => true, () => false))) return [...problems, '"后退" does not go back'];
    if (await forward.isDisabled()) problems.push('"前进" is grey after going back');
    await forward.click();
    if (!(await page.waitForURL(`${first}?next`, { timeout: 5000 }).then(() => true, () => false))) return [...problems, '"前进" does not go forward'];
    if (await forward.isEnabled()) problems.push('"前进" can be clicked at the end of the history');
    return problems;
  },
  // 点击按钮保存页面: the downloaded page is the marked article with the site's styles, without
  // the page's navigation, its scripts or the buttons.
  'Combo2-6': async (page) => {
    await page.evaluate(() => {
      document.body.insertAdjacentHTML('afterbegin', '<nav>网站导航</nav><div class="vtSaveArea"><h2>春天的园林</h2>' +
        '<script>window.ran = 1;</script></div>');
      document.querySelector('.vtSaveArea').append(document.getElementById('vtWinSave'));
    });
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 5000 }),
      page.locator('#vtWinSave button').nth(1).click()]);
    const saved = fs.readFileSync(await download.path(), 'utf8');
    const wrong = [[!saved.includes('春天的园林'), 'the article'], [saved.includes('网站导航'), 'no navigation'],
      [/<script/i.test(saved), 'no script'], [saved.includes('下载本文'), 'no buttons'], [!/<style/i.test(saved), 'the styles']];
    return wrong.filter(([bad]) => bad).map(([, what]) => `the downloaded page should hold ${what}`);
  },
  // 窗口的跳转（适用于IE和NS）: the old address's page counts down and takes the visitor to the
  // new one, to the same page there when it is served from the old site; 留在这里 stops it.
  'Combo2-19': async (page) => {
    const problems = [];
    const entry = page.url();
    await page.clock.install();
    await page.goto(entry);
    // held still: the countdown moves only when the check says, not with the real seconds it waits
    await holdStill(page);
    const count = async () => Number(await page.locator('#vtWinGo span').textContent());
    const first = await count();
    await page.clock.runFor(3000);
    if (!(first >= 5 && (await count()) === first - 3)) problems.push(`the countdown goes from ${first} to ${await count()} in 3 s`);
    await page.clock.runFor(first * 1000);
    if (!(await page.waitForURL(/index1\.htm$/, { timeout: 5000 }).then(() => true, () => false))) problems.push('the countdown ends without going to the new address');
    await page.goto(entry);
    await page.locator('#vtWinGo button').click();
    await page.clock.runFor(20000);
    if (page.url() !== entry) problems.push('after 留在这里 the page still leaves for the new address');
    // Served as the old site's page for an old link, it leads to that page on the new site.
    const html = fs.readFileSync(fileURLToPath(entry), 'latin1').replace('href="index1.htm"', 'href="https://new.example/"');
    await page.route('http://old.example/**', (route) => route.fulfill({ contentType: 'text/html; charset=gb2312', body: Buffer.from(html, 'latin1') }));
    await page.goto('http://old.example/blog/post.htm?p=2');
    const to = await page.locator('#vtWinGo a').evaluate((a) => a.href);
    if (to !== 'https://new.example/blog/post.htm?p=2') problems.push(`from an old link the new address is ${to}`);
    return problems;
  },
  // 双击窗口滚屏: a double-click anywhere on a character of the article (the browser may pick the
  // neighbouring word when the click is on a character's right half) selects text and leaves the
  // page still; a double-click on the article's blank space starts the scrolling.
  'Combo2-18': async (page) => {
    const spots = await page.evaluate(() => {
      const node = document.querySelector('.vtWinDblArea p').firstChild;
      const range = document.createRange();
      return [...node.data].map((ch, i) => {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const r = range.getBoundingClientRect();
        return { ch, x: r.left + r.width * 0.8, y: r.top + r.height / 2 };
      });
    });
    for (const { ch, x, y } of spots) {
      await page.mouse.dblclick(x, y);
      await letPageRun(page, 150);
      const [text, moved] = await page.evaluate(() => [String(getSelection()), scrollY]);
      if (!text || moved) return [`a double-click on "${ch}" selects "${text}" and scrolls the page to ${moved}`];
    }
    const blank = await page.locator('.vtWinDblArea').evaluate((a) => {
      const r = a.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: Math.min(innerHeight - 20, r.bottom - 20) };
    });
    await page.mouse.dblclick(blank.x, blank.y);
    const rolls = await page.waitForFunction(() => scrollY > 20, null, { timeout: 5000 }).then(() => true, () => false);
    return rolls ? [] : ['a double-click on the article\'s blank space does not start the scrolling'];
  },
  // 全屏显示窗口: where the browser has no element full screen (a phone's), the button still
  // gives the article the whole window, and gives the page back.
  'Combo2-17': async (page) => {
    await page.evaluate(() => { delete Element.prototype.requestFullscreen; });
    const button = page.locator('.vtFull>button');
    const covers = () => page.locator('.vtFull').evaluate((f) => {
      const r = f.getBoundingClientRect();
      return r.left <= 0 && r.top <= 0 && r.right >= innerWidth && r.bottom >= innerHeight;
    });
    const problems = [];
    await button.click();
    if (!(await covers()) || (await button.textContent()) !== '退出全屏') problems.push('without element full screen the button does not fill the window');
    await button.click();
    if (await covers()) problems.push('退出全屏 does not give the page back');
    // A long article: read far down, the way out is still in sight, and Esc leaves as well.
    await page.locator('.vtFull').evaluate((f) => f.insertAdjacentHTML('beforeend', '<p>长文章。</p>'.repeat(80)));
    await button.click();
    await page.locator('.vtFull').evaluate((f) => { f.scrollTop = f.scrollHeight; });
    const inSight = await button.evaluate((b) => { const r = b.getBoundingClientRect(); return r.top >= 0 && r.bottom <= innerHeight; });
    if (!inSight) problems.push('far down a long article the 退出全屏 button has scrolled out of sight');
    await page.keyboard.press('Escape');
    if ((await covers()) || (await button.textContent()) !== '全屏阅读') problems.push('Esc does not leave the window-filling box');
    // With the browser's own full screen, leaving it as Esc does gives the page back too.
    await page.reload();
    await button.click();
    if (await page.waitForFunction(() => document.fullscreenElement, null, { timeout: 5000 }).then(() => true, () => false)) {
      await page.evaluate(() => document.exitFullscreen());
      await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 }).catch(() => {});
      if ((await covers()) || (await button.textContent()) !== '全屏阅读') problems.push('leaving full screen with Esc leaves the box filling the window');
    }
    return problems;
  },
  // 多图渐显效果: the next picture fades in over the last one, which stays whole until it is
  // covered (the page never shows through mid-fade, also when the row starts over), and a class
  // the author gave a picture stays on it.
  'Combo5-4': async (page) => {
    await page.clock.install();
    await page.reload();
    // held still: the pictures change only when the check says, not with the real seconds it waits
    await holdStill(page);
    await page.locator('.vtPicFade img').evaluateAll((imgs) => imgs.forEach((i) => i.classList.add('mine')));
    const problems = [];
    // The fades run in the page's own time, held still and looked at halfway: read as they run,
    // a busy machine could find a fade already over.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Animation.enable');
    await cdp.send('Animation.setPlaybackRate', { playbackRate: 0 });
    for (let change = 1; change <= 4; ++change) {
      await page.clock.runFor(3000);
      const under = await page.waitForFunction(() => {
        const fading = document.querySelector('.vtPicFade .on');
        const fade = fading?.getAnimations()[0];
        if (!fade) return false;
        const halfway = fade.effect.getComputedTiming().endTime / 2;
        for (const a of document.getAnimations()) a.currentTime = halfway;
        if (parseFloat(getComputedStyle(fading).opacity) < 0.3) return 'the new picture is still faint halfway through its fade';
        return [...document.querySelectorAll('.vtPicFade img')].filter((i) => i !== fading)
          .map((i) => getComputedStyle(i).opacity).join();
      }, null, { timeout: 5000 }).then((h) => h.jsonValue(), () => 'the new picture does not come');
      if (!/^(0,1|1,0)$/.test(under)) problems.push(`mid-fade ${change}, the pictures under the new one are at opacity ${under}`);
      // and then over, so the next change starts from a settled row
      await page.evaluate(() => document.getAnimations().forEach((a) => a.finish()));
      await page.waitForFunction(() => [...document.querySelectorAll('.vtPicFade img')]
        .every((i) => getComputedStyle(i).opacity === (i.classList.contains('on') ? '1' : '0')), null, { timeout: 10000 }).catch(() => {});
    }
    if (await page.locator('.vtPicFade img:not(.mine)').count()) problems.push('the author\'s class on a picture is wiped');
    return problems;
  },
  // 各种用途的按钮: the pasted buttons say nothing until one is used, and 分享 is there only where
  // the browser has a share sheet of its own (elsewhere it would only copy, as 复制网址 does).
  'Combo4-20': async (page) => {
    const problems = [];
    const said = await page.locator('.vtMenuTools p').textContent();
    if (said.trim()) problems.push(`before any click the buttons say "${said}"`);
    const [share, shown] = await page.evaluate(() => [Boolean(navigator.share),
      document.querySelector('.vtMenuTools [data-do=share]').getClientRects().length > 0]);
    if (share !== shown) problems.push(`分享 is ${shown ? 'shown' : 'hidden'} where the browser ${share ? 'has' : 'has no'} share sheet`);
    return problems;
  },
  // 随机应变的鼠标“NEW”: the label beside the pointer reads each marked link's own word, and
  // keeps away from what is not marked and from what the visitor has already opened.
  'cb1-0': async (page) => {
    const problems = [];
    const words = [];
    for (const sel of ['[data-vt-new=""]', '[data-vt-new="看大图"]', 'a:not([data-vt-new])']) {
      const box = await page.locator(sel).first().boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 3 });
      words.push(await page.locator('#vtNewTip').evaluate((t) => (t.hidden ? '' : t.textContent)));
    }
    if (words.join('|') !== 'NEW|看大图|') problems.push(`the label reads "${words.join('|')}" over a bare mark, a worded mark and an unmarked link`);
    // A link the visitor has opened is no longer new to them, on this visit and the next.
    await page.locator('[data-vt-new=""]').first().click();
    await page.reload();
    const box = await page.locator('[data-vt-new=""]').first().boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 3 });
    const after = await page.locator('[data-vt-new=""]').first().evaluate((a) => [a.classList.contains('vtNewOn'),
      !document.getElementById('vtNewTip').hidden, document.querySelectorAll('.vtNewOn').length].join());
    if (after !== 'false,false,1') problems.push(`after the visitor opened it and came back, the link's dot, label and the dots left are ${after}`);
    return problems;
  },
  // 又一种鼠标特效: the glow's centre is where the pointer is in the card.
  'cb1-2': async (page) => {
    const card = page.locator('.vtGlow').first();
    const box = await card.boundingBox();
    await page.mouse.move(box.x + 30, box.y + 20, { steps: 3 });
    const at = await card.evaluate((c) => [c.style.getPropertyValue('--vtX'), c.style.getPropertyValue('--vtY')].join(','));
    return at === '30px,20px' ? [] : [`the pointer 30,20 into the card puts the glow at ${at}`];
  },
  // 跟随鼠标的"十字架": the magnifier at the crossing shows the spot under it, whatever the
  // picture's scale, and the arrow keys move it.
  'cb1-3': async (page) => {
    const img = page.locator('.vtCurCross img');
    await img.evaluate((i) => i.decode());
    const box = await img.boundingBox();
    const lensAt = () => page.locator('.vtCurCross b').evaluate((b) => getComputedStyle(b).backgroundPosition
      .split(' ').map(parseFloat).concat([b.offsetLeft + b.offsetWidth / 2, b.offsetTop + b.offsetHeight / 2]));
    const problems = [];
    await page.mouse.move(box.x + box.width / 4, box.y + box.height / 2);
    const [bx, by, cx, cy] = await lensAt();
    // 2.5 times the picture, its spot (w/4, h/2) drawn at the lens's centre (55 px in).
    if (Math.abs(bx - (55 - (box.width / 4) * 2.5)) > 1 || Math.abs(by - (55 - (box.height / 2) * 2.5)) > 1) problems.push(`the magnifier shows ${bx},${by} for the spot a quarter across`);
    if (Math.abs(cx - box.width / 4) > 1 || Math.abs(cy - box.height / 2) > 1) problems.push(`the magnifier sits at ${cx},${cy}, not at the crossing`);
    await page.mouse.move(0, 0);
    await page.locator('.vtCurCross').focus();
    await page.keyboard.press('ArrowRight');
    const [, , kx] = await lensAt();
    if (Math.abs(kx - (box.width / 2 + 9)) > 1) problems.push(`after focus and → the magnifier is at x ${kx}, not just right of the centre`);
    return problems;
  },
  // 鼠标右键弹出收藏夹: ☆ beside a marked link keeps it; the effect's button (counting them) or a right click on a ☆ pops the visitor's
  // list up; the links themselves, and the page elsewhere, keep the browser's own menu. The list
  // outlasts a reload, × takes a link out, and an empty list says so.
  'cb1-8': async (page) => {
    const problems = [];
    const menuKept = (sel) => page.locator(sel).first().evaluate((el) => el.dispatchEvent(
      new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
    if (!(await menuKept('body'))) problems.push('a right click outside the marked links loses the browser\'s menu');
    if (!(await menuKept('.vtCurFavArea a'))) problems.push('a right click on a marked link loses the browser\'s menu');
    const empty = await page.locator('#vtCurFav ul').evaluate((ul) => getComputedStyle(ul, '::before').content);
    if (!/还没有/.test(empty)) problems.push(`an empty list says ${empty}`);
    // The visible way in: its count follows the stars, and Enter (as a click or tap) opens the list.
    const opener = page.locator('.vtCurFavOpen');
    const counts = [await opener.textContent()];
    await page.locator('.vtCurFavStar').first().click();
    counts.push(await opener.textContent());
    await page.locator('.vtCurFavStar').nth(1).click();
    await page.reload();
    counts.push(await opener.textContent());
    if (!counts.every((c, i) => c.includes(`收藏夹 (${i})`))) problems.push(`the button counts ${counts.join(' / ')} for 0, 1 and 2 kept links`);
    await opener.focus();
    await page.keyboard.press('Enter');
    const byButton = await page.locator('#vtCurFav a').allTextContents();
    if (!(await page.locator('#vtCurFav').isVisible()) || byButton.length !== 2) problems.push(`Enter on the button shows the list: ${await page.locator('#vtCurFav').isVisible()}, holding "${byButton.join()}"`);
    await opener.click();
    if (await page.locator('#vtCurFav').isVisible()) problems.push('a second click on the button leaves the list open');
    await page.locator('.vtCurFavStar').first().click({ button: 'right' });
    const open = await page.locator('#vtCurFav').isVisible();
    const kept = await page.locator('#vtCurFav a').allTextContents();
    const all = await page.locator('.vtCurFavArea a').allTextContents();
    const stars = await page.locator('.vtCurFavStar').allTextContents();
    if (!open || kept.join() !== all.slice(0, 2).join() || stars.slice(0, 2).join() !== '★,★') {
      problems.push(`after two ☆ and a reload, a right click on ☆ shows the list: ${open}, holding "${kept.join()}", stars ${stars.join()}`);
    } else {
      await page.locator('#vtCurFav button').first().click();
      const left = await page.locator('#vtCurFav a').allTextContents();
      if (left.join() !== all[1] || (await page.locator('.vtCurFavStar').first().textContent()) !== '☆') problems.push(`× leaves "${left.join()}" and the first star unchanged`);
      if (!(await page.locator('#vtCurFav').isVisible())) problems.push('× closes the list it takes a link out of');
      await page.keyboard.press('Escape');
      if (await page.locator('#vtCurFav').isVisible()) problems.push('Escape leaves the list open');
    }
    // Pasted inside an author's form, a ☆ keeps a link and sends nothing.
    const sent = await page.evaluate(() => {
      const area = document.querySelector('.vtCurFavArea');
      const form = document.createElement('form');
      form.onsubmit = (e) => { e.preventDefault(); window.vtSent = true; };
      area.before(form);
      form.append(area);
      document.querySelector('.vtCurFavStar').click();
      return Boolean(window.vtSent);
    });
    if (sent) problems.push('a ☆ inside a form sends the form');
    return problems;
  },
  // 鼠标右键的隐屏（可以破解）: the first right click on the marked block shows the reminder instead
  // of the menu; every later one on the visit gets the menu.
  'cb1-9': async (page) => {
    const refused = () => page.locator('.vtCurNoMenu img').evaluate((el) => !el.dispatchEvent(
      new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 })));
    const answers = [await refused(), await page.locator('#vtCurNoMenuTip').isVisible(), await refused()];
    // Once told, the visitor is not stopped again on this visit, on this page or the next.
    await page.reload();
    answers.push(await refused());
    return answers.join() === 'true,true,false,false' ? [] : [`refused, reminder shown, refused again, refused after a reload: ${answers.join()}`];
  },
  // 鼠标右键的隐屏（不可以破解）: a right click on a marked picture is kept from its menu and the
  // picture goes behind a screen with a notice for a moment, then shows again; the text beside it
  // keeps its menu and its copy.
  'cb1-10': async (page) => {
    const refused = (sel, type) => page.locator(sel).evaluate((el, t) => !el.dispatchEvent(
      new MouseEvent(t, { bubbles: true, cancelable: true, button: 2 })), type);
    const problems = [];
    if (!(await refused('.vtCurLock img', 'contextmenu'))) problems.push('a right click on the marked picture still opens the menu');
    const share = await page.locator('#vtCurLockNote').evaluate((n) => (n.checkVisibility() ? n.offsetHeight / n.parentNode.offsetHeight : 0));
    if (!(share > 0.95 && share < 1.05)) problems.push(`a right click on the marked picture screens ${Math.round(share * 100)} % of it`);
    // The screen stays on the picture as the page scrolls, and a second right click, on the
    // screen, is refused as the first was (not the page's menu over it).
    await page.evaluate(() => { document.body.style.minHeight = '300vh'; scrollBy(0, 60); });
    const off = await page.evaluate(() => {
      const a = document.querySelector('.vtCurLock img').getBoundingClientRect();
      const b = document.getElementById('vtCurLockNote').getBoundingClientRect();
      return Math.max(Math.abs(a.x - b.x), Math.abs(a.bottom - b.bottom));
    });
    if (off > 1) problems.push(`scrolled, the notice is ${Math.round(off)} px off the picture`);
    const again = await page.evaluate(() => {
      const r = document.querySelector('.vtCurLock img').getBoundingClientRect();
      const at = document.elementFromPoint(r.x + r.width / 2, r.bottom - 4);
      return !at.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 }));
    });
    if (!again) problems.push('a second right click, on the notice, opens the menu');
    // Pasted into a positioned card of the author's (the page's code comes first in a preview
    // page), the notice still lands on the picture.
    const inCard = await onACopy(page, (html) => html
      .replace(/^/, '<div style="position:relative;margin:40px 0 0 60px;padding:20px">')
      .replace(/<\/body>/i, '</div></body>'), () => page.evaluate(() => {
      const img = document.querySelector('.vtCurLock img');
      img.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 }));
      const a = img.getBoundingClientRect();
      const b = document.getElementById('vtCurLockNote').getBoundingClientRect();
      return Math.max(Math.abs(a.x - b.x), Math.abs(a.bottom - b.bottom));
    }));
    if (inCard > 1) problems.push(`in a positioned card, the notice is ${Math.round(inCard)} px off the picture`);
    // The screen lifts by itself: the picture is for looking at.
    const lifted = await page.waitForFunction(() => document.getElementById('vtCurLockNote').hidden, null, { timeout: 10000 })
      .then(() => true, () => false);
    if (!lifted) problems.push('the screen over the picture never lifts');
    for (const type of ['contextmenu', 'copy']) {
      if (await refused('.vtCurLock + p', type)) problems.push(`the text beside the marked picture is refused its ${type}`);
    }
    return problems;
  },
};

export async function checkBehaviour(browser, file) {
  const check = CASES[path.basename(file, '.htm')];
  if (!check) return [];
  const context = await browser.newContext({ viewport: { width: 400, height: 700 } });
  const page = await context.newPage();
  page.on('dialog', (d) => d.accept().catch(() => {}));
  await page.route(/^(?!file:|data:|blob:|about:|javascript:)/, (route) => route.abort('blockedbyclient'));
  let problems;
  try {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load', timeout: 15000 });
    problems = await check(page);
  } catch (err) {
    problems = [`behaviour: could not run the page: ${String(err).split('\n')[0]}`];
  }
  await context.close().catch(() => {});
  return problems;
}
