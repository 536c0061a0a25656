"""The program's icon for the desktop (menus, window lists, the tray): the studio's "V" tile of the
window icon, drawn again in full colour with smooth edges at every size a desktop asks for, and as a
scalable SVG, into packaging/icons/hicolor/. The program builds its window and tray icon from the same
files (beside the 32 px 16-colour window icon it has always had)."""
import os
from PIL import Image, ImageDraw

from app_art import ORANGE, v_shape, vgrad

ICON_ID = 'example.vantrel.Effects'
SIZES = (16, 24, 32, 48, 64, 128, 256)

TILE_STOPS = [(0, (54, 58, 70)), (0.5, (26, 28, 36)), (1, (10, 11, 14))]
V_STOPS = [(0, (255, 214, 110)), (0.45, ORANGE), (1, (196, 70, 0))]


def radius(n):
    """The tile's corner radius in pixels at n px, as the window icon rounds it."""
    return max(2, n // 5)


def tile(n, scale=8):
    """The tile at n x n px: drawn at scale times the size, then reduced, so edges are smooth."""
    W = n * scale
    r = radius(n) * scale
    img = vgrad((W, W), TILE_STOPS).convert('RGBA')
    fill, _ = v_shape(W, W)
    img.alpha_composite(fill)
    d = ImageDraw.Draw(img)
    rim = max(scale // 2, W // 48)
    d.rounded_rectangle([rim // 2, rim // 2, W - 1 - rim // 2, W - 1 - rim // 2], r, outline=ORANGE + (255,),
                        width=rim)
    mask = Image.new('L', (W, W), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, W - 1, W - 1], r, fill=255)
    img.putalpha(mask)
    return img.resize((n, n), Image.Resampling.LANCZOS)


def _points(points, n):
    return ' '.join('%.2f,%.2f' % (x * n, y * n) for x, y in points)


def svg(n=256):
    """The same tile as vectors: the V's two strokes as v_shape draws them, in units of the side."""
    t = 0.17
    top, bottom = 0.18, 0.80
    lx, rx, mx = 0.18, 0.84, 0.50
    left = [(lx, top), (lx + t, top), (mx + 0.02, bottom - 0.16), (mx, bottom), (mx - 0.07, bottom)]
    right = [(rx - t * 0.8, top - 0.06), (rx + 0.02, top - 0.06), (mx + 0.07, bottom), (mx - 0.07, bottom),
             (mx - 0.04, bottom - 0.1)]
    r = n / 5
    rim = n / 48

    def stops(pairs):
        return ''.join('<stop offset="%g" stop-color="#%02x%02x%02x"/>' % ((o,) + c) for o, c in pairs)

    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" viewBox="0 0 {n} {n}">\n'
        '<defs>\n'
        '<linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">{ts}</linearGradient>\n'
        '<linearGradient id="v" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{n}">{vs}</linearGradient>\n'
        '</defs>\n'
        '<rect width="{n}" height="{n}" rx="{r:.2f}" fill="url(#tile)"/>\n'
        '<polygon points="{left}" fill="url(#v)"/>\n'
        '<polygon points="{right}" fill="url(#v)"/>\n'
        '<rect x="{h:.2f}" y="{h:.2f}" width="{w:.2f}" height="{w:.2f}" rx="{ri:.2f}" fill="none" '
        'stroke="#ff8000" stroke-width="{rim:.2f}"/>\n'
        '</svg>\n').format(n=n, ts=stops(TILE_STOPS), vs=stops(V_STOPS), r=r, left=_points(left, n),
                           right=_points(right, n), h=rim / 2, w=n - rim, ri=r - rim / 2, rim=rim)


def make(by_dir):
    root = os.path.join(os.path.dirname(os.path.abspath(by_dir)), 'packaging', 'icons', 'hicolor')
    for n in SIZES:
        folder = os.path.join(root, '%dx%d' % (n, n), 'apps')
        os.makedirs(folder, exist_ok=True)
        tile(n).save(os.path.join(folder, ICON_ID + '.png'), optimize=True)
    folder = os.path.join(root, 'scalable', 'apps')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, ICON_ID + '.svg'), 'w', encoding='utf-8') as f:
        f.write(svg())
