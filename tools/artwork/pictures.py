"""Files that the picture, media and sound effects name: the floating picture, the roll-over navigation
buttons, the pictures of three saved pages' resource folders and the background music."""
import math
import os
import struct
import wave
from PIL import Image, ImageDraw
from _drawing import font, gradient, save_gif

KEY = (255, 0, 255)  # keyed out as the transparent colour of the butterfly frames


def centred_text(d, size, text, f, fill, dy=0):
    box = d.textbbox((0, 0), text, font=f)
    w, h = box[2] - box[0], box[3] - box[1]
    d.text(((size[0] - w) // 2 - box[0], (size[1] - h) // 2 - box[1] + dy), text, font=f, fill=fill)


def float_picture(path):
    size = (120, 90)
    img = gradient(size, (150, 90, 210), (60, 20, 120))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 119, 89], outline=(255, 220, 120), width=2)
    centred_text(d, size, '欢迎光临', font(20), (255, 255, 255), dy=-10)
    centred_text(d, size, '点击进入主页', font(12), (255, 220, 120), dy=18)
    save_gif(img, path, colours=64)


def nav_button(path, label, lit):
    size = (90, 30)
    top, bottom = ((255, 190, 90), (220, 100, 10)) if lit else ((120, 150, 200), (50, 70, 130))
    img = gradient(size, top, bottom)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 89, 29], outline=(255, 255, 255) if lit else (30, 40, 80))
    d.line([(1, 1), (88, 1)], fill=(255, 255, 255))
    if lit:
        d.polygon([(8, 10), (14, 15), (8, 20)], fill=(255, 255, 255))
    centred_text(d, size, label, font(14), (255, 255, 255) if lit else (230, 235, 255))
    save_gif(img, path, colours=32)


def season(path, kind):
    size = (100, 100)
    tones = {'spring': ((200, 240, 180), (90, 170, 80)), 'summer': ((120, 200, 255), (30, 110, 200)),
             'autumn': ((255, 210, 130), (200, 90, 30)), 'winter': ((235, 245, 255), (150, 180, 220))}
    img = gradient(size, *tones[kind])
    d = ImageDraw.Draw(img)
    if kind == 'spring':
        for k in range(5):
            a = k * 2 * math.pi / 5
            x, y = 50 + 14 * math.cos(a), 42 + 14 * math.sin(a)
            d.ellipse([x - 11, y - 11, x + 11, y + 11], fill=(255, 150, 190))
        d.ellipse([42, 34, 58, 50], fill=(255, 220, 60))
        d.line([(50, 58), (50, 92)], fill=(40, 110, 40), width=3)
    elif kind == 'summer':
        for k in range(12):
            a = k * math.pi / 6
            d.line([(50 + 22 * math.cos(a), 42 + 22 * math.sin(a)), (50 + 32 * math.cos(a), 42 + 32 * math.sin(a))],
                   fill=(255, 230, 80), width=3)
        d.ellipse([32, 24, 68, 60], fill=(255, 210, 40))
    elif kind == 'autumn':
        d.polygon([(50, 12), (72, 40), (64, 70), (50, 80), (36, 70), (28, 40)], fill=(210, 60, 20))
        d.line([(50, 20), (50, 92)], fill=(110, 40, 10), width=2)
        for y in (38, 52, 66):
            d.line([(50, y), (38, y - 10)], fill=(110, 40, 10))
            d.line([(50, y), (62, y - 10)], fill=(110, 40, 10))
    else:
        d.ellipse([30, 46, 70, 86], fill=(255, 255, 255), outline=(180, 190, 210))
        d.ellipse([37, 20, 63, 46], fill=(255, 255, 255), outline=(180, 190, 210))
        d.ellipse([44, 29, 47, 32], fill=(30, 30, 30))
        d.ellipse([53, 29, 56, 32], fill=(30, 30, 30))
        d.polygon([(50, 34), (58, 37), (50, 38)], fill=(255, 130, 0))
    label = {'spring': '春', 'summer': '夏', 'autumn': '秋', 'winter': '冬'}[kind]
    d.text((78, 76), label, font=font(16), fill=(255, 255, 255) if kind != 'winter' else (60, 80, 130))
    d.rectangle([0, 0, 99, 99], outline=(255, 255, 255))
    save_gif(img, path, colours=64)


def butterfly(path, spread):
    """One frame of a butterfly seen from above; spread (0..1) is how far the wings are open."""
    img = Image.new('RGB', (48, 40), KEY)
    d = ImageDraw.Draw(img)
    cx = 24
    for side in (-1, 1):
        w = max(3, int(20 * spread))
        upper = [(cx, 12), (cx + side * w, 3), (cx + side * w, 19), (cx, 21)]
        lower = [(cx, 21), (cx + side * int(w * 0.8), 24), (cx + side * int(w * 0.55), 36), (cx, 27)]
        d.polygon(upper, fill=(250, 140, 20), outline=(60, 30, 10))
        d.polygon(lower, fill=(240, 100, 30), outline=(60, 30, 10))
        if w > 8:
            spot = cx + side * int(w * 0.65)
            d.ellipse([spot - 2, 8, spot + 2, 12], fill=(255, 255, 255))
    d.ellipse([cx - 2, 9, cx + 2, 31], fill=(50, 30, 20))
    d.line([(cx - 1, 10), (cx - 5, 2)], fill=(50, 30, 20))
    d.line([(cx + 1, 10), (cx + 5, 2)], fill=(50, 30, 20))
    save_gif(img, path, colours=16, transparent=KEY)


def form_button(path, label, top, bottom):
    size = (60, 24)
    img = Image.new('RGB', size, (255, 255, 255))
    g = gradient(size, top, bottom)
    mask = Image.new('L', size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, 59, 23], radius=6, fill=255)
    img.paste(g, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 59, 23], radius=6, outline=tuple(c // 2 for c in bottom))
    centred_text(d, size, label, font(13), (255, 255, 255))
    save_gif(img, path, colours=32, transparent=(255, 255, 255))


def tune(path):
    """A few seconds of a music-box tune, 8-bit mono, so the page stays small."""
    rate = 11025
    beat = 0.28
    # (semitones above C5, beats); None is a rest
    melody = [(0, 1), (4, 1), (7, 1), (12, 2), (11, 1), (7, 1), (9, 2), (7, 1), (4, 1), (5, 1), (2, 1), (0, 3)]
    samples = []
    for note, beats in melody:
        n = int(rate * beat * beats)
        f = 523.25 * 2 ** (note / 12)
        for i in range(n):
            t = i / rate
            env = math.exp(-3.2 * t) * min(1.0, i / 40)
            v = env * (0.75 * math.sin(2 * math.pi * f * t) + 0.25 * math.sin(4 * math.pi * f * t))
            samples.append(v)
    tail = int(rate * 0.3)
    samples += [samples[-1] * (1 - k / tail) for k in range(tail)]
    data = bytes(int(128 + 100 * max(-1.0, min(1.0, v))) for v in samples)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(data)


def make(by_dir):
    j = lambda *p: os.path.join(by_dir, *p)
    float_picture(j('float_ad.gif'))
    for i, label in enumerate(['首页', '文章', '图库', '下载', '留言'], 1):
        nav_button(j('picnav%d.gif' % i), label, False)
        nav_button(j('picnav%d_on.gif' % i), label, True)
    for i, kind in enumerate(['spring', 'summer', 'autumn', 'winter'], 1):
        season(j('图片感应鼠标.files', 'sense%d.gif' % i), kind)
    for i, spread in enumerate([1.0, 0.65, 0.3, 0.65], 1):
        butterfly(j('很好的动画效果.files', 'fly%d.gif' % i), spread)
    form_button(j('图片代替按钮.files', 'submit.gif'), '提交', (120, 200, 120), (30, 130, 50))
    form_button(j('图片代替按钮.files', 'reset.gif'), '重写', (200, 200, 200), (120, 120, 130))
    tune(j('bgmusic.wav'))
