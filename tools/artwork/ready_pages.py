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


def face(path, skin, hair, shirt, grey=False, size=32):
    """A small round portrait for the contact list; grey for a friend who is away."""
    img = _canvas(size)
    d = ImageDraw.Draw(img)
    s = size * SS
    _rounded(d, [0, 0, size - 1, size - 1], 5, fill=(233, 242, 252, 255), outline=(150, 180, 215, 255), width=SS)
    d.pieslice([s * 0.14, s * 0.62, s * 0.86, s * 1.25], 180, 360, fill=shirt)
    d.ellipse([s * 0.27, s * 0.18, s * 0.73, s * 0.68], fill=skin)
    d.chord([s * 0.24, s * 0.12, s * 0.76, s * 0.56], 180, 360, fill=hair)
    d.ellipse([s * 0.38, s * 0.40, s * 0.44, s * 0.47], fill=(40, 40, 40, 255))
    d.ellipse([s * 0.56, s * 0.40, s * 0.62, s * 0.47], fill=(40, 40, 40, 255))
    d.arc([s * 0.40, s * 0.44, s * 0.60, s * 0.60], 20, 160, fill=(170, 60, 60, 255), width=SS)
    img = _shrink(img, size)
    if grey:
        a = img.getchannel('A')
        g = img.convert('L').point(lambda v: 110 + v * 0.5).convert('RGBA')
        g.putalpha(a)
        img = g
    img.save(path)


def big_icon(path, kind, size=32):
    """The pictures of the start menu's first level, drawn from plain shapes."""
    img = _canvas(size)
    d = ImageDraw.Draw(img)
    s = size * SS
    k = s / 32.0

    def P(*pts):
        return [(x * k, y * k) for x, y in pts]

    def R(x0, y0, x1, y1):
        return [x0 * k, y0 * k, x1 * k, y1 * k]

    line = max(1, int(1.2 * k))
    if kind == 'programs':
        for i, c in enumerate([(90, 140, 220), (70, 170, 120), (230, 140, 40)]):
            o = i * 5
            d.rectangle(R(3 + o, 4 + o, 21 + o, 18 + o), fill=(250, 250, 250), outline=(60, 60, 90), width=line)
            d.rectangle(R(3 + o, 4 + o, 21 + o, 8 + o), fill=c, outline=(60, 60, 90), width=line)
    elif kind == 'documents':
        d.polygon(P((2, 8), (12, 8), (15, 11), (30, 11), (30, 28), (2, 28)), fill=(240, 200, 80), outline=(150, 110, 20))
        d.rectangle(R(9, 4, 24, 24), fill=(255, 255, 255), outline=(90, 90, 110), width=line)
        for y in (8, 12, 16, 20):
            d.line(R(12, y, 21, y), fill=(120, 140, 190), width=line)
        d.polygon(P((2, 14), (30, 14), (28, 28), (4, 28)), fill=(250, 215, 100), outline=(150, 110, 20))
    elif kind == 'settings':
        cx, cy = 16 * k, 16 * k
        pts = []
        for i in range(16):
            a = math.pi * 2 * i / 16
            r = (14 if i % 2 == 0 else 10.5) * k
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        d.polygon(pts, fill=(130, 140, 160), outline=(60, 65, 80))
        d.ellipse([cx - 9 * k, cy - 9 * k, cx + 9 * k, cy + 9 * k], fill=(170, 180, 200), outline=(60, 65, 80), width=line)
        d.ellipse([cx - 4 * k, cy - 4 * k, cx + 4 * k, cy + 4 * k], fill=(240, 240, 245), outline=(60, 65, 80), width=line)
    elif kind == 'find':
        d.line(R(19, 19, 29, 29), fill=(110, 70, 30), width=int(4.5 * k))
        d.ellipse(R(3, 3, 22, 22), fill=(200, 230, 255), outline=(60, 70, 90), width=int(2.5 * k))
        d.arc(R(7, 7, 17, 17), 200, 280, fill=(255, 255, 255), width=int(2 * k))
    elif kind == 'help':
        d.ellipse(R(2, 2, 30, 30), fill=(60, 130, 220), outline=(30, 70, 150), width=line)
        f = font(int(22 * k))
        box = d.textbbox((0, 0), '?', font=f)
        d.text(((s - box[2] - box[0]) / 2, (s - box[3] - box[1]) / 2), '?', font=f, fill=(255, 255, 255))
    elif kind == 'run':
        d.rectangle(R(3, 6, 24, 27), fill=(235, 240, 250), outline=(70, 80, 110), width=line)
        d.rectangle(R(3, 6, 24, 10), fill=(70, 110, 190))
        d.polygon(P((14, 12), (30, 12), (30, 28), (26, 24), (19, 31), (15, 27), (22, 20), (18, 16)), fill=(40, 170, 60),
                  outline=(20, 90, 30))
    elif kind == 'shutdown':
        d.ellipse(R(2, 2, 30, 30), fill=(200, 50, 40), outline=(120, 20, 15), width=line)
        d.arc(R(8, 8, 24, 24), 300, 240, fill=(255, 255, 255), width=int(2.6 * k))
        d.line(R(16, 6, 16, 16), fill=(255, 255, 255), width=int(2.8 * k))
    elif kind == 'folder':
        d.polygon(P((2, 7), (12, 7), (15, 10), (30, 10), (30, 27), (2, 27)), fill=(230, 180, 60), outline=(150, 110, 20))
        d.polygon(P((2, 13), (30, 13), (28, 27), (4, 27)), fill=(250, 215, 100), outline=(150, 110, 20))
    elif kind == 'globe':
        d.ellipse(R(2, 2, 30, 30), fill=(70, 150, 230), outline=(30, 80, 150), width=line)
        d.polygon(P((8, 8), (15, 6), (16, 12), (11, 17), (7, 14)), fill=(90, 190, 90))
        d.polygon(P((18, 16), (25, 14), (27, 21), (21, 26), (18, 22)), fill=(90, 190, 90))
        d.arc(R(9, 2, 23, 30), 0, 360, fill=(200, 230, 255), width=line)
        d.line(R(2, 16, 30, 16), fill=(200, 230, 255), width=line)
    elif kind == 'bin':
        d.polygon(P((7, 9), (25, 9), (23, 29), (9, 29)), fill=(190, 200, 215), outline=(80, 90, 110))
        d.rectangle(R(5, 6, 27, 9), fill=(160, 170, 190), outline=(80, 90, 110), width=line)
        for x in (12, 16, 20):
            d.line(R(x, 12, x, 26), fill=(110, 120, 140), width=line)
    _shrink(img, size).save(path)


def banner(path, w=26, h=300):
    """The side strip of the start menu: the product name written upwards on a dark gradient."""
    strip = Image.new('RGB', (h, w))  # drawn lying down, then turned upright
    d = ImageDraw.Draw(strip)
    for x in range(h):
        t = x / (h - 1)
        d.line([(x, 0), (x, w)], fill=(int(10 + 40 * t), int(30 + 80 * t), int(90 + 130 * t)))
    d.text((10, 1), 'Vantrel', font=font(19), fill=(255, 255, 255))
    d.text((92, 4), '网页精品特效', font=font(15), fill=(255, 190, 110))
    strip.rotate(90, expand=True).save(path)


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
    ('note', '记', (250, 220, 120), (200, 160, 30)), ('calc', '算', (160, 200, 120), (80, 130, 40)),
    ('paint', '画', (250, 150, 200), (190, 60, 120)), ('star', '星', (255, 200, 60), (220, 120, 0)),
]

FACES = [
    ('face1', (250, 215, 180), (60, 40, 30), (230, 90, 60), False),
    ('face2', (245, 205, 170), (30, 30, 40), (60, 130, 220), False),
    ('face3', (250, 220, 190), (140, 80, 30), (80, 170, 90), False),
    ('face4', (240, 200, 165), (20, 20, 20), (200, 120, 210), False),
    ('face5', (250, 215, 185), (90, 60, 40), (240, 170, 40), True),
    ('face6', (245, 210, 175), (40, 30, 30), (90, 90, 110), True),
]


def draw_pictures(by_dir):
    j = lambda n: os.path.join(by_dir, n)
    for name, ch, top, bottom in GLYPHS:
        glyph_icon(j('ready_ico_%s.png' % name), ch, top, bottom)
    for name, skin, hair, shirt, grey in FACES:
        face(j('ready_im_%s.png' % name), skin + (255,), hair + (255,), shirt + (255,), grey)
    mark(j('ready_mark.png'), 32)
    mark(j('ready_mark16.png'), 16)
    for kind in ('programs', 'documents', 'settings', 'find', 'help', 'run', 'shutdown', 'folder', 'globe', 'bin'):
        big_icon(j('ready_win_%s.png' % kind), kind)
    banner(j('ready_win_banner.png'))
    hero(j('ready_site_hero.jpg'))
    feature(j('ready_site_feature1.jpg'), '特', (255, 150, 50), (200, 60, 0))
    feature(j('ready_site_feature2.jpg'), '载', (60, 170, 110), (10, 100, 70))
    feature(j('ready_site_feature3.jpg'), '助', (70, 130, 230), (20, 50, 150))
    feature(j('ready_site_feature4.jpg'), '码', (120, 110, 200), (50, 40, 120))


# ---------------------------------------------------------------- pages

def make(by_dir):
    draw_pictures(by_dir)
