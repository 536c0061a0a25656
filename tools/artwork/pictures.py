"""Files that the picture, media and sound effects name: the picture navigation's icons, the pictures
of three saved pages' resource folders and the background music."""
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


def nav_icon(path, kind, S=8):
    """A 40 px picture for one link of the picture navigation: a white sign on a coloured tile, no
    words, since the link's own text names it."""
    n = 40 * S
    tones = {'home': (231, 111, 81), 'text': (42, 157, 143), 'pics': (69, 123, 200),
             'down': (130, 90, 190), 'talk': (233, 160, 40)}
    img = Image.new('RGBA', (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, n - 1, n - 1], radius=9 * S, fill=tones[kind] + (255,))
    w = (255, 255, 255, 255)
    u = S
    if kind == 'home':
        d.polygon([(20 * u, 8 * u), (33 * u, 20 * u), (7 * u, 20 * u)], fill=w)
        d.rectangle([11 * u, 19 * u, 29 * u, 31 * u], fill=w)
        d.rectangle([18 * u, 24 * u, 22 * u, 31 * u], fill=tones[kind] + (255,))
    elif kind == 'text':
        d.rounded_rectangle([11 * u, 7 * u, 29 * u, 33 * u], radius=2 * u, fill=w)
        for y in (13, 18, 23, 28):
            d.line([(14 * u, y * u), ((26 if y < 28 else 21) * u, y * u)], fill=tones[kind] + (255,), width=2 * u)
    elif kind == 'pics':
        d.rounded_rectangle([7 * u, 10 * u, 33 * u, 30 * u], radius=2 * u, fill=w)
        d.polygon([(10 * u, 27 * u), (17 * u, 17 * u), (23 * u, 27 * u)], fill=tones[kind] + (255,))
        d.polygon([(19 * u, 27 * u), (25 * u, 20 * u), (30 * u, 27 * u)], fill=tones[kind] + (255,))
        d.ellipse([24 * u, 13 * u, 28 * u, 17 * u], fill=tones[kind] + (255,))
    elif kind == 'down':
        d.rectangle([17 * u, 7 * u, 23 * u, 20 * u], fill=w)
        d.polygon([(11 * u, 19 * u), (29 * u, 19 * u), (20 * u, 28 * u)], fill=w)
        d.rectangle([9 * u, 30 * u, 31 * u, 33 * u], fill=w)
    else:
        d.rounded_rectangle([7 * u, 9 * u, 33 * u, 27 * u], radius=5 * u, fill=w)
        d.polygon([(13 * u, 26 * u), (20 * u, 26 * u), (12 * u, 33 * u)], fill=w)
        for x in (14, 20, 26):
            d.ellipse([(x - 2) * u, 16 * u, (x + 2) * u, 20 * u], fill=tones[kind] + (255,))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.resize((40, 40), Image.Resampling.LANCZOS).save(path, optimize=True)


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


def vote_face(path, smiling):
    """The picture that is the button itself: a smiling or a frowning face."""
    from app_art import face
    os.makedirs(os.path.dirname(path), exist_ok=True)
    face(smiling, S=8, out=48).save(path, optimize=True)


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
    for i, kind in enumerate(['home', 'text', 'pics', 'down', 'talk'], 1):
        nav_icon(j('picnav%d.png' % i), kind)
    for i, kind in enumerate(['spring', 'summer', 'autumn', 'winter'], 1):
        season(j('图片感应鼠标.files', 'sense%d.gif' % i), kind)
    for i, spread in enumerate([1.0, 0.65, 0.3, 0.65], 1):
        butterfly(j('fly.files', 'fly%d.gif' % i), spread)
    vote_face(j('图片代替按钮.files', 'good.png'), True)
    vote_face(j('图片代替按钮.files', 'bad.png'), False)
    tune(j('bgmusic.wav'))
