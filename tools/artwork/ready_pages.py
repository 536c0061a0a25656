"""The pictures of the three ready-made menu pages by/QQ菜单.htm, by/Windows菜单.htm and by/微软菜单.htm.

The pages themselves are kept as they ship, in by/ (GBK, CR LF), and edited there as HTML; every
picture they name is drawn here and starts with ready_.
"""
import math
import os
from PIL import Image, ImageDraw
from _drawing import font, gradient

# ---------------------------------------------------------------- pictures

SS = 4  # drawing scale: shapes are drawn large, then shrunk for smooth edges


def _canvas(size):
    return Image.new('RGBA', (size * SS, size * SS), (0, 0, 0, 0))


def _shrink(img, size):
    return img.resize((size, size), Image.Resampling.LANCZOS)


def _rounded(d, box, r, **kw):
    d.rounded_rectangle([v * SS for v in box], radius=r * SS, **kw)


def glyph_icon(path, char, top, bottom, size=20):
    """A rounded square in a two-tone gradient with one white Chinese character on it."""
    big = size * SS
    grad = gradient((big, big), top, bottom).convert('RGBA')
    mask = Image.new('L', (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, big - 1, big - 1], radius=big // 5, fill=255)
    img = Image.new('RGBA', (big, big), (0, 0, 0, 0))
    img.paste(grad, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([SS, SS, big - SS - 1, big // 2], radius=big // 6, fill=(255, 255, 255, 45))
    f = font(int(big * 0.66))
    box = d.textbbox((0, 0), char, font=f)
    x = (big - (box[2] - box[0])) // 2 - box[0]
    y = (big - (box[3] - box[1])) // 2 - box[1]
    d.text((x + SS // 2, y + SS // 2), char, font=f, fill=(0, 0, 0, 70))
    d.text((x, y), char, font=f, fill=(255, 255, 255, 255))
    _shrink(img, size).save(path)


def mark(path, size):
    """The studio's own mark: an orange disc with a white V."""
    img = _canvas(size)
    d = ImageDraw.Draw(img)
    s = size * SS
    d.ellipse([SS, SS, s - SS - 1, s - SS - 1], fill=(224, 96, 0, 255))
    d.ellipse([2 * SS, 2 * SS, s - 2 * SS - 1, s * 0.62], fill=(255, 170, 60, 255))
    d.ellipse([3 * SS, 3 * SS, s - 3 * SS - 1, s - 3 * SS - 1], outline=(255, 230, 190, 120), width=max(1, SS // 2))
    w = s * 0.12
    d.line([(s * 0.28, s * 0.3), (s * 0.5, s * 0.72), (s * 0.72, s * 0.3)], fill=(255, 255, 255, 255),
           width=int(w), joint='curve')
    _shrink(img, size).save(path)


def hero(path, w=1200, h=300):
    """The wide picture under the site menu: soft hills of colour, no text."""
    img = gradient((w, h), (18, 60, 140), (90, 170, 230))
    d = ImageDraw.Draw(img, 'RGBA')
    for i, (c, amp, base, ph) in enumerate([((120, 190, 250, 110), 40, 190, 0.0), ((255, 190, 90, 170), 30, 225, 1.3),
                                            ((250, 120, 10, 235), 22, 262, 2.1)]):
        pts = [(0, h)]
        for x in range(0, w + 10, 10):
            pts.append((x, base + amp * math.sin(x / (150 + 40 * i) + ph)))
        pts.append((w, h))
        d.polygon(pts, fill=c)
    for i in range(40):
        x = (i * 97) % w
        y = (i * 53) % 150
        r = 2 + i % 4
        d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 255, 60))
    img.save(path, quality=86)


def feature(path, char, top, bottom, w=200, h=110):
    """Pictures beside the columns of the drop-down panels."""
    img = gradient((w, h), top, bottom)
    d = ImageDraw.Draw(img, 'RGBA')
    for i in range(6):
        r = 30 + i * 22
        d.ellipse([w - 40 - r, h - 10 - r, w - 40 + r, h - 10 + r], outline=(255, 255, 255, 50), width=2)
    f = font(64)
    d.text((22, 16), char, font=f, fill=(255, 255, 255, 230))
    img.save(path, quality=88)


# the small 20 x 20 pictures of the menu items: file name, character, gradient
GLYPHS = [
    ('menu', '菜', (255, 160, 60), (220, 80, 0)), ('pic', '图', (100, 190, 250), (20, 100, 200)),
    ('text', '文', (120, 210, 120), (30, 130, 50)), ('mouse', '鼠', (200, 150, 250), (110, 50, 190)),
    ('window', '窗', (110, 200, 220), (20, 120, 150)), ('clock', '时', (250, 200, 80), (200, 130, 0)),
    ('other', '趣', (250, 130, 160), (190, 40, 80)), ('game', '游', (150, 220, 90), (70, 150, 20)),
    ('color', '色', (250, 120, 90), (200, 40, 40)), ('font', '字', (120, 150, 240), (40, 60, 170)),
    ('icon', '标', (240, 180, 90), (180, 110, 20)), ('layout', '版', (130, 200, 190), (40, 120, 110)),
    ('code', '码', (170, 170, 190), (70, 70, 100)), ('home', '家', (255, 150, 60), (210, 70, 0)),
    ('forum', '论', (100, 170, 240), (30, 90, 180)), ('book', '留', (140, 210, 140), (40, 130, 60)),
    ('mail', '信', (240, 200, 90), (190, 130, 10)), ('search', '搜', (110, 140, 230), (40, 60, 170)),
    ('check', '查', (200, 140, 230), (120, 50, 170)), ('down', '载', (100, 200, 140), (20, 130, 70)),
    ('tool', '具', (180, 170, 150), (100, 90, 70)), ('help', '助', (120, 180, 250), (40, 100, 200)),
    ('note', '记', (250, 220, 120), (200, 160, 30)), ('star', '星', (255, 200, 60), (220, 120, 0)),
]

def draw_pictures(by_dir):
    j = lambda n: os.path.join(by_dir, n)
    for name, ch, top, bottom in GLYPHS:
        glyph_icon(j('ready_ico_%s.png' % name), ch, top, bottom)
    mark(j('ready_mark.png'), 32)
    hero(j('ready_site_hero.jpg'))
    feature(j('ready_site_feature1.jpg'), '特', (255, 150, 50), (200, 60, 0))
    feature(j('ready_site_feature2.jpg'), '载', (60, 170, 110), (10, 100, 70))
    feature(j('ready_site_feature3.jpg'), '助', (70, 130, 230), (20, 50, 150))
    feature(j('ready_site_feature4.jpg'), '码', (120, 110, 200), (50, 40, 120))


# ---------------------------------------------------------------- pages

def make(by_dir):
    draw_pictures(by_dir)
