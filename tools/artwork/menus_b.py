"""Files that the menu effects 梦幻菜单 and 智能下拉选择 load from their saved pages' resource folders."""
import math
import os
import random
from PIL import Image, ImageDraw
from _common import gradient, save_gif

DREAM_CSS = '''/* dream menu: night sky, glowing pills, falling stars */
body {
  margin: 0; min-height: 100vh; color: #dfe6ff;
  font: 14px/1.5 "Microsoft YaHei", SimSun, sans-serif;
  background: #0b0f2e url(sky.jpg) center top;
}
#dream { width: 210px; margin: 36px 0 40px 60px; }
#dream h1 {
  margin: 0 0 18px; font: italic bold 28px Georgia, serif; color: #fff; letter-spacing: 3px;
  text-shadow: 0 0 10px #9cf, 0 0 22px #c9f;
}
.dream-menu, .dream-menu ul { list-style: none; margin: 0; padding: 0; }
.dream-menu > li { position: relative; margin: 9px 0; }
.dream-menu a {
  display: block; padding: 8px 16px; color: #eef; text-decoration: none; border-radius: 20px;
  background: linear-gradient(90deg, rgba(120, 90, 255, .55), rgba(60, 160, 255, .2));
  border: 1px solid rgba(200, 210, 255, .35);
  transition: transform .3s, box-shadow .3s, background .3s;
}
.dream-menu a em { float: right; margin-top: 3px; font: normal 10px Arial, sans-serif; color: #abc; }
.dream-menu a:hover, .dream-menu a:focus, .dream-menu a.twinkle {
  outline: none; box-shadow: 0 0 12px #8cf, 0 0 26px #b8f;
  background: linear-gradient(90deg, rgba(170, 120, 255, .85), rgba(80, 190, 255, .5));
}
.dream-menu a:hover, .dream-menu a:focus { transform: translateX(8px); }
.dream-menu ul {
  position: absolute; left: 100%; top: 0; width: 150px; padding-left: 16px;
  opacity: 0; visibility: hidden; transform: translateX(-12px);
  transition: opacity .4s, transform .4s, visibility .4s;
}
.dream-menu li:hover > ul, .dream-menu li:focus-within > ul { opacity: 1; visibility: visible; transform: none; }
.dream-menu ul a { margin-bottom: 5px; padding: 5px 14px; font-size: 13px; background: rgba(40, 30, 100, .8); }
.dream-foot { margin-top: 26px; font-size: 12px; color: #8fa0d0; }
.dream-star {
  position: fixed; z-index: 99; width: 15px; height: 15px; margin: -7px 0 0 -7px;
  pointer-events: none; animation: dream-fall 1.1s ease-out forwards;
}
@keyframes dream-fall {
  to { transform: translate(var(--dx), 40px) rotate(160deg) scale(.2); opacity: 0; }
}
'''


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
    with open(os.path.join(dream, 'style.css'), 'wb') as f:
        f.write(DREAM_CSS.replace('\n', '\r\n').encode('ascii'))
    sky(os.path.join(dream, 'sky.jpg'))
    star(os.path.join(dream, 'star.gif'))
    down_arrow(os.path.join(smart, 'down.gif'))
