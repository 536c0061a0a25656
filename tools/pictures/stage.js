// Run in a page before its own scripts while its picture is taken. It draws what a screenshot
// leaves out: the pointer, in the shape the page asks for where it is (so a cursor effect's
// picture shows where the pointer went and what it looks like), a ring where it clicks, the
// page's messages (alert, confirm, prompt) as boxes that do not stop the page, and a window it
// opens as a small window over it. A link leads nowhere, so a click keeps the page in view.
(() => {
  const outline = 'fill="#fff" stroke="#000" stroke-width="1.3" stroke-linejoin="round"';
  const arrow = `<path ${outline} d="M2 2v17l4.5-4 3 7 3-1.3-2.9-6.7h5.9z"/>`;
  const shapes = {
    default: [2, 2, arrow],
    pointer: [9, 2, `<path ${outline} d="M8 11V3.6a1.6 1.6 0 0 1 3.2 0V10l6.3 1.4a2 2 0 0 1 1.5 2.3l-1.3 6.3H8.9l-5-6.2a1.6 1.6 0 0 1 2.4-2.1z"/>`],
    text: [12, 12, '<path fill="none" stroke="#fff" stroke-width="4" d="M9 3h6M9 21h6M12 3v18"/><path fill="none" stroke="#000" stroke-width="1.6" d="M9 3h6M9 21h6M12 3v18"/>'],
    crosshair: [12, 12, '<path fill="none" stroke="#fff" stroke-width="4" d="M12 1v22M1 12h22"/><path fill="none" stroke="#000" stroke-width="1.6" d="M12 1v22M1 12h22"/>'],
    wait: [12, 12, '<circle cx="12" cy="12" r="8" fill="none" stroke="#fff" stroke-width="6"/><circle cx="12" cy="12" r="8" fill="none" stroke="#999" stroke-width="3"/><path d="M12 4a8 8 0 0 1 8 8" fill="none" stroke="#1a73e8" stroke-width="3"/>'],
    progress: [2, 2, `${arrow}<circle cx="17" cy="18" r="4.5" fill="none" stroke="#fff" stroke-width="4"/><path d="M17 13.5a4.5 4.5 0 0 1 4.5 4.5" fill="none" stroke="#1a73e8" stroke-width="2"/>`],
    help: [2, 2, `${arrow}<text x="15" y="12" font-family="sans-serif" font-weight="bold" font-size="11" fill="#000" stroke="#fff" stroke-width="2.5" paint-order="stroke">?</text>`],
    move: [12, 12, `<path ${outline} d="M12 1l4 4h-2.5v5.5H19V8l4 4-4 4v-2.5h-5.5V19H16l-4 4-4-4h2.5v-5.5H5V16l-4-4 4-4v2.5h5.5V5H8z"/>`],
    'zoom-in': [9, 9, '<circle cx="9" cy="9" r="6.5" fill="#fff" stroke="#000" stroke-width="1.6"/><path stroke="#000" stroke-width="1.6" d="M6 9h6M9 6v6"/><path stroke="#000" stroke-width="3.5" stroke-linecap="round" d="M14 14l7 7"/>'],
    'not-allowed': [12, 12, '<circle cx="12" cy="12" r="8" fill="#fff" stroke="#d00" stroke-width="3"/><path stroke="#d00" stroke-width="3" d="M6.5 6.5l11 11"/>'],
  };
  shapes['zoom-out'] = shapes['zoom-in'];
  shapes.grab = shapes.pointer;
  shapes.grabbing = shapes.pointer;
  let drawn = null;
  let ring = null;
  function place(x, y) {
    const under = document.elementFromPoint(x, y);
    let kind = under ? getComputedStyle(under).cursor : 'default';
    if (kind === 'auto') kind = under && under.closest('a[href], button, [onclick]') ? 'pointer' : 'default';
    if (kind.endsWith('-resize')) kind = 'move';
    const [hx, hy, svg] = shapes[kind] || shapes.default;
    if (!drawn) {
      drawn = document.createElement('div');
      drawn.style.cssText = 'position:fixed;left:0;top:0;width:24px;height:24px;z-index:2147483647;pointer-events:none';
      document.documentElement.appendChild(drawn);
    }
    if (drawn.dataset.kind !== kind) {
      drawn.dataset.kind = kind;
      drawn.innerHTML = `<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">${svg}</svg>`;
    }
    drawn.style.transform = `translate(${x - hx}px, ${y - hy}px)`;
  }
  addEventListener('mousemove', (e) => place(e.clientX, e.clientY), true);
  addEventListener('mousedown', (e) => {
    if (!ring) {
      ring = document.createElement('div');
      ring.style.cssText = 'position:fixed;left:0;top:0;width:28px;height:28px;margin:-14px 0 0 -14px;border-radius:50%;' +
        'border:3px solid rgba(255,140,0,.85);z-index:2147483646;pointer-events:none;display:none';
      document.documentElement.appendChild(ring);
    }
    ring.style.transform = `translate(${e.clientX}px, ${e.clientY}px)`;
    ring.style.display = 'block';
    setTimeout(() => { ring.style.display = 'none'; }, 250);
  }, true);
  // An element in full screen is drawn above everything else: the pointer and its ring go with it.
  const carry = () => {
    const into = document.fullscreenElement || document.webkitFullscreenElement || document.documentElement;
    for (const el of [drawn, ring]) if (el && el.parentNode !== into) into.appendChild(el);
  };
  addEventListener('fullscreenchange', carry, true);
  addEventListener('webkitfullscreenchange', carry, true);

  // A box drawn over the page for a few seconds (a message, a new window).
  function drawBox(title, text, { right = false } = {}) {
    const box = document.createElement('div');
    box.style.cssText = 'position:fixed;z-index:2147483645;min-width:160px;max-width:70%;background:#fff;' +
      'border:1px solid #888;border-radius:4px;box-shadow:0 4px 16px rgba(0,0,0,.35);font:13px/1.5 sans-serif;color:#222;' +
      (right ? 'right:6%;top:18%;' : 'left:50%;top:30%;transform:translateX(-50%);');
    const bar = document.createElement('div');
    bar.style.cssText = 'background:#3b6fb6;color:#fff;padding:2px 8px;font-weight:bold;border-radius:3px 3px 0 0';
    bar.textContent = title;
    const body = document.createElement('div');
    body.style.cssText = 'padding:10px 12px;white-space:pre-wrap;word-break:break-all';
    body.textContent = text;
    box.append(bar, body);
    (document.body || document.documentElement).appendChild(box);
    setTimeout(() => box.remove(), 2000);
  }
  window.alert = (m) => drawBox('网页消息', String(m ?? ''));
  window.confirm = (m) => { drawBox('请确认', String(m ?? '')); return true; };
  window.prompt = (m, d) => { drawBox('请输入', String(m ?? '')); return d ?? 'Vantrel'; };
  const open = window.open;
  window.open = function (url, name, features) {
    // As a browser's pop-up blocker does: a window asked for without the reader's click is refused.
    if (window.__vtBlockPopups && !navigator.userActivation.isActive) return null;
    const size = /width=(\d+)/.exec(features || '') && /height=(\d+)/.exec(features || '');
    // A web address is shown as an address bar shows it, its words decoded; a page of the site
    // itself by what it is, never by the file it was read from here.
    let shown = /^https?:/i.test(String(url || '')) ? String(url) : '本站的一个网页';
    try { shown = decodeURIComponent(shown); } catch { /* not encoded as one: shown as it is */ }
    drawBox('新窗口' + (name && !name.startsWith('_') ? `：${name}` : ''),
      `${shown}${size ? `\n${/width=(\d+)/.exec(features)[1]} × ${size[1]}` : ''}`, { right: true });
    return open.call(window, 'about:blank', '_blank');
  };
  // A window that closes itself: greyed, with word of it.
  window.close = () => {
    const shade = document.createElement('div');
    shade.style.cssText = 'position:fixed;inset:0;z-index:2147483644;background:rgba(60,60,60,.82);color:#fff;' +
      'display:flex;align-items:center;justify-content:center;font:bold 22px sans-serif';
    shade.textContent = '窗口已关闭';
    (document.body || document.documentElement).appendChild(shade);
  };
  // What a browser does beyond the page, drawn: a saved file, a step in the history, full screen.
  addEventListener('click', (e) => {
    const a = e.target instanceof Element && e.target.closest('a[download]');
    if (a) {
      e.preventDefault();
      drawBox('下载', '网页已保存到“下载”文件夹');
    }
  }, true);
  history.back = () => drawBox('浏览器', '← 回到上一页');
  history.forward = () => drawBox('浏览器', '→ 前进到下一页');
  history.go = (n) => drawBox('浏览器', n < 0 ? '← 回到上一页' : '→ 前进到下一页');
  Element.prototype.requestFullscreen = function () {
    drawBox('全屏显示', '网页铺满了整个屏幕，按 Esc 退出');
    return Promise.resolve();
  };
  // For an effect on the browser's tab (its icon, its title): the tab, drawn along the top.
  if (window.__vtTabStrip) {
    addEventListener('DOMContentLoaded', () => {
      const tab = document.createElement('div');
      tab.style.cssText = 'position:fixed;left:0;right:0;top:0;height:26px;z-index:2147483643;background:#dee1e6;' +
        'font:13px/26px sans-serif;color:#222;white-space:nowrap;overflow:hidden;padding-left:8px';
      const inner = document.createElement('span');
      inner.style.cssText = 'display:inline-block;background:#fff;border-radius:8px 8px 0 0;margin-top:3px;' +
        'padding:0 12px 0 8px;line-height:23px;max-width:88%;overflow:hidden;text-overflow:ellipsis';
      const icon = document.createElement('img');
      icon.style.cssText = 'width:16px;height:16px;vertical-align:-3px;margin-right:6px';
      const title = document.createElement('span');
      inner.append(icon, title);
      // While the visitor is on another tab, that tab is the selected one and this page's is grey.
      const other = inner.cloneNode(false);
      other.style.maxWidth = '26%';
      other.textContent = '别的网页';
      tab.append(inner, other);
      document.documentElement.appendChild(tab);
      document.body.style.marginTop = '34px';
      const draw = () => {
        const link = document.querySelector('link[rel~="icon"]');
        // Set again only when it changes: setting the same address again starts a new load,
        // and the icon would be caught blank in every frame.
        const src = new URL(link ? link.href : 'favicon.ico', location.href).href;
        if (icon.src !== src) icon.src = src;
        // A page without a title shows what a browser shows for one, not its file's name.
        title.textContent = document.title || '无标题网页';
        inner.style.background = document.hidden ? 'transparent' : '#fff';
        inner.style.maxWidth = document.hidden ? '69%' : '88%';
        other.style.display = document.hidden ? 'inline-block' : 'none';
      };
      draw();
      setInterval(draw, 100);
    });
  }
  // For an effect that goes by the visitor's clock: the computer's clock, drawn along the
  // bottom as a task bar shows it, so that each frame says what time the page was opened at.
  if (window.__vtTaskClock) {
    addEventListener('DOMContentLoaded', () => {
      const bar = document.createElement('div');
      bar.style.cssText = 'position:fixed;left:0;right:0;bottom:0;height:30px;z-index:2147483643;background:#2b2f36;' +
        'color:#fff;font:bold 15px/30px sans-serif;text-align:right;padding-right:10px';
      document.documentElement.appendChild(bar);
      const two = (n) => String(n).padStart(2, '0');
      const draw = () => {
        const d = new Date();
        bar.textContent = `电脑上的时间 ${two(d.getHours())}:${two(d.getMinutes())}`;
      };
      draw();
      setInterval(draw, 1000);
    });
  }
  addEventListener('click', (e) => {
    const a = e.target instanceof Element && e.target.closest('a[href]');
    if (a && !/^(#|javascript:)/i.test(a.getAttribute('href'))) e.preventDefault();
    // A link that opens in a new window: that window, drawn, with the address it would show.
    if (a && a.target === '_blank' && /^https?:/i.test(a.href)) drawBox('新窗口', a.href, { right: true });
  }, true);
})();
