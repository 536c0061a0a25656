"""Pictures that the menu effects 梦幻菜单 and 智能下拉选择 load from their saved pages' resource folders.

The style sheet 梦幻菜单.files/style.css is kept as a file in by/.
"""
import math
import os
import random
from PIL import Image, ImageDraw
from _drawing import gradient, save_gif


def sky(path):
    img = gradient((400, 700), (8, 10, 40), (60, 30, 100))
    d = ImageDraw.Draw(img)
    rnd = random.Random(7)
    for _ in range(260):
        x, y = rnd.randrange(400), rnd.randrange(700)
        v = rnd.randrange(120, 256)
        d.point((x, y), fill=(v, v, min(255, v + 30)))
        if rnd.random() < 0.08:
            d.point([(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)], fill=(v // 2, v // 2, v // 2 + 40))
    img.save(path, quality=88)


def star(path):
    img = Image.new('RGB', (15, 15), (0, 0, 0))
    d = ImageDraw.Draw(img)
    c = 7
    pts = []
    for k in range(8):
        r = 7 if k % 2 == 0 else 2
        a = math.pi / 4 * k - math.pi / 2
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(pts, fill=(255, 240, 160))
    d.point((c, c), fill=(255, 255, 255))
    save_gif(img, path, colours=8, transparent=(0, 0, 0))


def down_arrow(path):
    img = Image.new('RGB', (20, 20), (255, 255, 255))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 19, 19], fill=(227, 235, 247))
    d.line([(0, 0), (0, 19)], fill=(185, 203, 230))
    d.polygon([(6, 8), (14, 8), (10, 13)], fill=(49, 80, 140))
    save_gif(img, path, colours=8)


def make(by_dir):
    dream = os.path.join(by_dir, '梦幻菜单.files')
    smart = os.path.join(by_dir, '智能下拉选择.files')
    os.makedirs(dream, exist_ok=True)
    os.makedirs(smart, exist_ok=True)
    sky(os.path.join(dream, 'sky.jpg'))
    star(os.path.join(dream, 'star.gif'))
    down_arrow(os.path.join(smart, 'down.gif'))
