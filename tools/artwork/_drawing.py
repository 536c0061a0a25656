"""Small drawing helpers shared by the artwork modules."""
import os
from PIL import Image, ImageDraw, ImageFont

# The program's orange: the selectors' writing, the banner's frame, the mark's rim.
ORANGE = (255, 128, 0)

FONT_PATHS = [
    '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc',
    '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc',
    '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
]


def font(size, bold=False):
    for p in FONT_PATHS:
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def save_gif(img, path, colours=256, transparent=None):
    """Saves an RGB(A) picture as a palette GIF; transparent names an RGB colour to key out."""
    p = img.convert('RGB').quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    kw = {}
    if transparent is not None:
        pal = p.getpalette()[: 3 * colours]
        best = min(range(len(pal) // 3), key=lambda i: sum(abs(pal[3 * i + k] - transparent[k]) for k in range(3)))
        kw['transparency'] = best
    os.makedirs(os.path.dirname(path), exist_ok=True)
    p.save(path, **kw)


def gradient(size, top, bottom):
    w, h = size
    img = Image.new('RGB', size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)))
    return img
