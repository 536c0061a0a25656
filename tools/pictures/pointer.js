// Drawn into a page while its picture is taken: the pointer, which a screenshot leaves out, in
// the shape the page asks for where the pointer is (so a cursor effect's picture shows where
// the pointer went and what it looks like), and a ring where it clicks.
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
})();
