"""The three ready-made menu pages by/QQ菜单.htm, by/Windows菜单.htm, by/微软菜单.htm and their pictures.

The program opens these pages instead of showing their code, so each is a complete page whose
source is meant to be read. Pages are written GBK-encoded with CR LF line ends; every picture
they name is drawn here and starts with ready_.
"""
import math
import os
from PIL import Image, ImageDraw
from _common import font, gradient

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

QQ_PAGE = r'''<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>滑动分组侧栏菜单 - Vantrel网页精品特效</title>
<!--
  滑动分组侧栏菜单（仿即时通讯软件的好友面板）
  ------------------------------------------------------------
  本页由 Vantrel网页精品特效 制作，完整代码就在本页里：
    1. 样式 <style>：面板的大小、颜色、分组标题和菜单项的外观；
    2. 菜单内容 <div id="imPanel">：每个分组是一个 <div class="im-group">，
       标题是 <button class="im-title">，菜单项是 <ul class="im-list"> 里的 <li><a>；
    3. 脚本 <script>：分组的滑动展开、滚动按钮、鼠标滚轮和键盘操作。
  改成你自己的菜单：
    - 增删菜单项：复制或删除一整行 <li>…</li>，改 href（链接地址）、src（小图标）和文字；
    - 增删分组：复制或删除一整段 <div class="im-group">…</div>，脚本会自动算出各组的高度；
    - 默认打开的分组：给那个 <div class="im-group"> 加上 class="im-group im-open"；
    - 面板大小：改 #imPanel 的 width 和 .im-body 的 height；
    - 滑动快慢、滚动快慢：改脚本开头 SETTINGS 里的数字。
  图片 ready_*.png 都在本页同一个文件夹里，换成你自己的图片即可（小图标 20×20，头像 32×32）。
-->
<style>
body {
  margin: 0; color: #333; background: #eef3f9 url(bg0000000.gif);
  font: 13px/1.6 sans-serif;
}
a { color: #1a5fb4; }

/* ===== 面板外框：宽度在这里改 ===== */
#imPanel {
  position: fixed; left: 24px; top: 24px; z-index: 10;
  width: 200px; border: 1px solid #6d9bd1; border-radius: 6px; overflow: hidden;
  background: #f4f8fd; box-shadow: 0 6px 20px rgba(30, 70, 130, .3);
  user-select: none;
}
/* 面板顶部：自己的头像和名字 */
.im-head {
  display: flex; align-items: center; gap: 8px; padding: 8px 10px;
  color: #fff; background: linear-gradient(#4f8fdc, #2a64b5);
}
.im-head img { width: 32px; height: 32px; }
.im-head b { display: block; font-size: 14px; }
.im-head span { display: block; font-size: 12px; color: #d8e8ff; }
.im-head span::before {            /* 在线的小绿点 */
  content: ""; display: inline-block; width: 7px; height: 7px; margin-right: 4px;
  border-radius: 50%; background: #5fe35f; vertical-align: 1px;
}

/* ===== 分组区：总高度在这里改，打开的分组占去标题以外的全部高度 ===== */
.im-body { height: 380px; display: flex; flex-direction: column; }

/* 分组标题按钮 */
.im-title {
  display: flex; align-items: center; width: 100%; height: 27px; flex: none;
  margin: 0; padding: 0 8px; border: 0; border-top: 1px solid #fff; border-bottom: 1px solid #b9cfe9;
  font: bold 13px sans-serif; color: #234; text-align: left;
  background: linear-gradient(#fdfeff, #dbe7f6); cursor: pointer;
}
.im-title:hover { background: linear-gradient(#fff, #c8dcf5); color: #0b4ea2; }
.im-title:focus-visible { outline: 2px solid #f39c12; outline-offset: -2px; }
.im-title::before {                /* 标题前的小三角：收起朝右，打开朝下 */
  content: ""; width: 0; height: 0; margin-right: 7px;
  border: 5px solid transparent; border-left-color: #557; border-right-width: 0;
  transition: transform .3s;
}
.im-open .im-title::before { transform: rotate(90deg); }
.im-title em { margin-left: auto; font: normal 12px sans-serif; color: #789; }

/* 分组内容的可见窗口：高度由脚本控制，滑动就是改变它的高度 */
.im-view { position: relative; height: 0; overflow: hidden; background: #fff; }

/* 菜单项列表：滚动时脚本移动它的位置 */
.im-list { list-style: none; margin: 0; padding: 2px 0; will-change: transform; }
.im-list a {
  display: flex; align-items: center; gap: 8px; margin: 1px 4px; padding: 4px 6px;
  border: 1px solid transparent; border-radius: 4px;
  color: #223; text-decoration: none; white-space: nowrap;
}
.im-list img { width: 20px; height: 20px; flex: none; }
.im-list .im-face { width: 32px; height: 32px; }
.im-list span { overflow: hidden; text-overflow: ellipsis; }
.im-list small { display: block; color: #889; font-size: 12px; line-height: 1.3; }
/* 鼠标经过和键盘选中时的高亮 */
.im-list a:hover, .im-list a:focus {
  outline: none; border-color: #9cc3ee; background: linear-gradient(#f3f9ff, #d5e8fc);
}
.im-list a:active { background: #c4ddf8; }
.im-away { opacity: .75; }          /* 不在线的好友文字淡一些 */

/* 上下滚动按钮：分组内容比可见窗口长时才出现 */
.im-scroll {
  position: absolute; left: 0; right: 0; z-index: 2; height: 16px; padding: 0; border: 0;
  background: rgba(223, 234, 248, .93); cursor: pointer; display: none;
}
.im-scroll::after {               /* 用边框画的小三角 */
  content: ""; position: absolute; left: 50%; top: 5px; margin-left: -5px;
  border: 5px solid transparent; border-top-width: 0; border-bottom-color: #2a64b5;
}
.im-scroll:hover { background: #cfe1f7; }
.im-up { top: 0; border-bottom: 1px solid #b9cfe9; }
.im-down { bottom: 0; border-top: 1px solid #b9cfe9; }
.im-down::after { border-bottom-width: 0; border-top: 5px solid #2a64b5; top: 6px; }
.im-scroll.im-show { display: block; }

/* 面板底部 */
.im-foot {
  padding: 5px 8px; font-size: 12px; color: #567; text-align: center;
  border-top: 1px solid #b9cfe9; background: linear-gradient(#e9f1fb, #d6e4f5);
}
.im-foot a { color: #2a64b5; text-decoration: none; }

/* ===== 右边的说明文字（用到你自己的网页上时可以删掉） ===== */
.guide { max-width: 640px; margin: 24px 24px 40px 260px; padding: 18px 26px; background: #fff;
  border: 1px solid #d3dfee; border-radius: 6px; }
.guide h1 { margin: 0 0 8px; font-size: 22px; color: #2a64b5; }
.guide h2 { margin: 18px 0 6px; font-size: 15px; color: #c05a00; }
.guide code { padding: 0 4px; background: #f1f4f8; border-radius: 3px; font-family: monospace; }
.guide .note { padding: 8px 12px; border-left: 4px solid #f08a1c; background: #fff7ec; }
.guide kbd { padding: 0 5px; border: 1px solid #bbb; border-radius: 3px; background: #fafafa; font-size: 12px; }
#imLog { color: #2a64b5; font-weight: bold; }
@media (max-width: 700px) {   /* 窄屏上面板不再浮动，说明放在下面 */
  #imPanel { position: static; margin: 16px auto; }
  .guide { margin: 16px; }
}
</style>
</head>
<body>

<!-- ==================== 菜单开始（复制到你的网页时，从这里复制到“菜单结束”） ==================== -->
<div id="imPanel">
  <div class="im-head">
    <img src="ready_mark.png" alt="">
    <div><b>Vantrel</b><span>在线 · 网页精品特效</span></div>
  </div>

  <div class="im-body">

    <!-- 第一组：好友。头像用 class="im-face"，不在线的好友给 <a> 加 class="im-away" -->
    <div class="im-group im-open">
      <button class="im-title" type="button">我的好友<em>4/6</em></button>
      <div class="im-view">
        <ul class="im-list">
          <li><a href="link1.htm"><img class="im-face" src="ready_im_face1.png" alt=""><span>阿林<small>今天也要写出好看的网页</small></span></a></li>
          <li><a href="link2.htm"><img class="im-face" src="ready_im_face2.png" alt=""><span>小周<small>正在调一个下拉菜单</small></span></a></li>
          <li><a href="link3.htm"><img class="im-face" src="ready_im_face3.png" alt=""><span>木子<small>配色是门学问</small></span></a></li>
          <li><a href="link4.htm"><img class="im-face" src="ready_im_face4.png" alt=""><span>晓雪<small>图片特效收集中</small></span></a></li>
          <li><a class="im-away" href="link5.htm"><img class="im-face" src="ready_im_face5.png" alt=""><span>大海<small>[离开] 出去晒太阳了</small></span></a></li>
          <li><a class="im-away" href="mailto:studio@vantrel.example"><img class="im-face" src="ready_im_face6.png" alt=""><span>Vantrel工作室<small>[离线] 有事请发邮件</small></span></a></li>
        </ul>
      </div>
    </div>

    <!-- 第二组：网页特效。项目比窗口多，会出现上下滚动按钮 -->
    <div class="im-group">
      <button class="im-title" type="button">网页特效<em>12</em></button>
      <div class="im-view">
        <ul class="im-list">
          <li><a href="index1.htm"><img src="ready_ico_menu.png" alt=""><span>菜单特效</span></a></li>
          <li><a href="index2.htm"><img src="ready_ico_pic.png" alt=""><span>图片特效</span></a></li>
          <li><a href="index3.htm"><img src="ready_ico_text.png" alt=""><span>文字特效</span></a></li>
          <li><a href="index4.htm"><img src="ready_ico_mouse.png" alt=""><span>鼠标特效</span></a></li>
          <li><a href="index5.htm"><img src="ready_ico_window.png" alt=""><span>窗口特效</span></a></li>
          <li><a href="index6.htm"><img src="ready_ico_clock.png" alt=""><span>时间日期</span></a></li>
          <li><a href="index7.htm"><img src="ready_ico_other.png" alt=""><span>其它特效</span></a></li>
          <li><a href="link1.htm"><img src="ready_ico_game.png" alt=""><span>网页小游戏</span></a></li>
          <li><a href="link2.htm"><img src="ready_ico_star.png" alt=""><span>本周最受欢迎</span></a></li>
          <li><a href="link3.htm"><img src="ready_ico_down.png" alt=""><span>特效打包下载</span></a></li>
          <li><a href="link4.htm"><img src="ready_ico_note.png" alt=""><span>更新记录</span></a></li>
          <li><a href="http://www.vantrel.example/"><img src="ready_ico_home.png" alt=""><span>更多特效请到主页</span></a></li>
        </ul>
      </div>
    </div>

    <!-- 第三组：设计资源 -->
    <div class="im-group">
      <button class="im-title" type="button">设计资源<em>6</em></button>
      <div class="im-view">
        <ul class="im-list">
          <li><a href="page.htm"><img src="ready_ico_color.png" alt=""><span>网页配色方案</span></a></li>
          <li><a href="link5.htm"><img src="ready_ico_font.png" alt=""><span>中文字体搭配</span></a></li>
          <li><a href="index2.htm"><img src="ready_ico_icon.png" alt=""><span>小图标素材</span></a></li>
          <li><a href="index3.htm"><img src="ready_ico_layout.png" alt=""><span>页面布局范例</span></a></li>
          <li><a href="https://developer.mozilla.org/zh-CN/docs/Web/CSS"><img src="ready_ico_code.png" alt=""><span>CSS 参考手册</span></a></li>
          <li><a href="https://www.w3.org/"><img src="ready_ico_book.png" alt=""><span>网页标准组织</span></a></li>
        </ul>
      </div>
    </div>

    <!-- 第四组：站长工具 -->
    <div class="im-group">
      <button class="im-title" type="button">站长工具<em>9</em></button>
      <div class="im-view">
        <ul class="im-list">
          <li><a href="http://www.vantrel.example/"><img src="ready_ico_home.png" alt=""><span>Vantrel 主页</span></a></li>
          <li><a href="http://www.vantrel.example/cgi-bin/lb5000/leoboard.cgi"><img src="ready_ico_forum.png" alt=""><span>网页特效论坛</span></a></li>
          <li><a href="http://www.vantrel.example/cgi-bin/aj/gbook.cgi?user=vantrel"><img src="ready_ico_book.png" alt=""><span>给我们留言</span></a></li>
          <li><a href="mailto:studio@vantrel.example"><img src="ready_ico_mail.png" alt=""><span>写信给工作室</span></a></li>
          <li><a href="https://www.baidu.com/"><img src="ready_ico_search.png" alt=""><span>网页搜索</span></a></li>
          <li><a href="https://validator.w3.org/"><img src="ready_ico_check.png" alt=""><span>网页代码检查</span></a></li>
          <li><a href="https://developer.mozilla.org/zh-CN/docs/Web/JavaScript"><img src="ready_ico_code.png" alt=""><span>脚本参考手册</span></a></li>
          <li><a href="link3.htm"><img src="ready_ico_tool.png" alt=""><span>常用小工具</span></a></li>
          <li><a href="link4.htm"><img src="ready_ico_help.png" alt=""><span>新手帮助</span></a></li>
        </ul>
      </div>
    </div>

  </div>
  <div class="im-foot">Vantrel网页精品特效 · <a href="http://www.vantrel.example/">主页</a></div>
</div>

<script>
/*
 * 滑动分组侧栏菜单的脚本。
 * 不需要改动菜单的 HTML 以外的任何东西：脚本找到 #imPanel 里所有的 .im-group，
 * 自己加上滚动按钮、算好高度。一个页面上只放一个这样的面板。
 */
(function () {
  "use strict";

  // ---------- 可以改的设置 ----------
  var SETTINGS = {
    slideTime: 320,   // 分组滑开、合上用的时间（毫秒）
    hoverSpeed: 2,    // 鼠标停在滚动按钮上时，每一帧滚动的像素
    pressSpeed: 7,    // 按住滚动按钮时，每一帧滚动的像素
    wheelStep: 40     // 鼠标滚轮转一格滚动的像素
  };

  var panel = document.getElementById("imPanel");
  if (!panel) return;
  var body = panel.querySelector(".im-body");
  var groups = Array.prototype.slice.call(panel.querySelectorAll(".im-group"));
  var openGroup = null;   // 当前打开的分组
  var sliding = null;     // 正在进行的滑动动画

  // ---------- 1. 给每个分组做好准备 ----------
  groups.forEach(function (g) {
    var view = g.querySelector(".im-view");
    var list = g.querySelector(".im-list");
    // 在可见窗口的上下各放一个滚动按钮（不参加 Tab 键顺序，键盘用方向键滚动）
    var up = makeScrollButton("im-up", "向上滚动", -1);
    var down = makeScrollButton("im-down", "向下滚动", 1);
    view.insertBefore(up, list);
    view.appendChild(down);
    g.im = { view: view, list: list, up: up, down: down, offset: 0, speed: 0, timer: 0, wheelAt: 0 };

    var title = g.querySelector(".im-title");
    title.setAttribute("aria-expanded", "false");
    title.addEventListener("click", function () { openTheGroup(g, true); });

    // 鼠标滚轮：只滚动分组内部，不让整个网页跟着滚
    view.addEventListener("wheel", function (e) {
      if (maxOffset(g) <= 0) return;
      e.preventDefault();
      g.im.wheelAt = performance.now();
      scrollTo(g, g.im.offset + (e.deltaY > 0 ? 1 : -1) * SETTINGS.wheelStep);
    }, { passive: false });

    // 用 Tab 键或方向键选中的项目要滚进窗口里
    list.addEventListener("focusin", function (e) { showItem(g, e.target); });
    list.addEventListener("keydown", function (e) { moveFocus(g, e); });

    function makeScrollButton(cls, label, dir) {
      var b = document.createElement("button");
      b.type = "button";
      b.className = "im-scroll " + cls;
      b.title = label;
      b.setAttribute("aria-label", label);
      b.tabIndex = -1;
      // 鼠标停在按钮上慢慢滚，按下去快快滚，离开或松开就停
      // （滚轮刚把按钮滚出来、正好出现在鼠标下面时不算“停在按钮上”）
      b.addEventListener("mouseenter", function () {
        if (performance.now() - g.im.wheelAt > 400) startScroll(g, dir * SETTINGS.hoverSpeed);
      });
      b.addEventListener("mousedown", function (e) { e.preventDefault(); startScroll(g, dir * SETTINGS.pressSpeed); });
      b.addEventListener("mouseup", function () { startScroll(g, dir * SETTINGS.hoverSpeed); });
      b.addEventListener("mouseleave", function () { stopScroll(g); });
      return b;
    }
  });

  // ---------- 2. 高度：打开的分组占去标题以外的全部高度 ----------
  function viewHeight() {
    var titles = 0;
    groups.forEach(function (g) { titles += g.querySelector(".im-title").offsetHeight; });
    return Math.max(0, body.clientHeight - titles);
  }

  // ---------- 3. 滑动：旧分组合上、新分组打开同时进行，总高度不变 ----------
  function openTheGroup(g, animate) {
    if (g === openGroup) return;          // 已经打开的分组再点一次不变（总有一组是打开的）
    var old = openGroup;
    openGroup = g;
    groups.forEach(function (x) {
      x.classList.toggle("im-open", x === g);
      x.querySelector(".im-title").setAttribute("aria-expanded", x === g ? "true" : "false");
    });
    if (old) { stopScroll(old); updateButtons(old); }   // 合上的分组藏起它的滚动按钮
    var full = viewHeight();
    if (sliding) cancelAnimationFrame(sliding.frame);

    var from = groups.map(function (x) { return x.im.view.offsetHeight; });
    var to = groups.map(function (x) { return x === g ? full : 0; });
    var start = performance.now();
    var time = animate ? SETTINGS.slideTime : 0;

    sliding = { frame: 0 };
    (function step(now) {
      var t = time ? Math.min(1, (now - start) / time) : 1;
      var k = 1 - Math.pow(1 - t, 3);     // 先快后慢的缓动
      groups.forEach(function (x, i) {
        x.im.view.style.height = Math.round(from[i] + (to[i] - from[i]) * k) + "px";
      });
      if (t < 1) {
        sliding.frame = requestAnimationFrame(step);
      } else {
        sliding = null;
        updateButtons(g);
      }
    })(start);
  }

  // ---------- 4. 分组内部的滚动 ----------
  function maxOffset(g) {
    return Math.max(0, g.im.list.offsetHeight - g.im.view.clientHeight);
  }

  function scrollTo(g, y) {
    g.im.offset = Math.max(0, Math.min(maxOffset(g), y));
    g.im.list.style.transform = "translateY(" + (-g.im.offset) + "px)";
    updateButtons(g);
  }

  // 滚到头就藏起那一头的按钮
  function updateButtons(g) {
    var max = maxOffset(g);
    if (g.im.offset > max) { scrollTo(g, max); return; }
    g.im.up.classList.toggle("im-show", g === openGroup && g.im.offset > 0);
    g.im.down.classList.toggle("im-show", g === openGroup && g.im.offset < max);
    if (!g.im.up.classList.contains("im-show") && !g.im.down.classList.contains("im-show")) stopScroll(g);
  }

  function startScroll(g, speed) {
    g.im.speed = speed;
    if (g.im.timer) return;
    (function step() {
      var before = g.im.offset;
      scrollTo(g, before + g.im.speed);
      // 滚到头了（位置不再变化）就停下，按钮也已经藏起
      g.im.timer = g.im.speed && g.im.offset !== before ? requestAnimationFrame(step) : 0;
    })();
  }

  function stopScroll(g) {
    g.im.speed = 0;
    if (g.im.timer) cancelAnimationFrame(g.im.timer);
    g.im.timer = 0;
  }

  // 让选中的项目完整地出现在窗口里（上下按钮各占 16 像素）
  function showItem(g, a) {
    if (g !== openGroup) openTheGroup(g, true);
    var top = a.getBoundingClientRect().top - g.im.list.getBoundingClientRect().top;
    var bottom = top + a.offsetHeight, h = g.im.view.clientHeight;
    if (top - 16 < g.im.offset) scrollTo(g, top - 18);
    else if (bottom + 16 > g.im.offset + h) scrollTo(g, bottom + 18 - h);
  }

  // 上下方向键在同一组的项目间移动，Home/End 到第一项/最后一项
  function moveFocus(g, e) {
    var links = Array.prototype.slice.call(g.im.list.querySelectorAll("a"));
    var i = links.indexOf(document.activeElement);
    var next = { ArrowDown: i + 1, ArrowUp: i - 1, Home: 0, End: links.length - 1 }[e.key];
    if (next === undefined || i < 0) return;
    e.preventDefault();
    links[(next + links.length) % links.length].focus();
  }

  // 在分组标题上按上下方向键，换到上一个或下一个分组
  groups.forEach(function (g, i) {
    g.querySelector(".im-title").addEventListener("keydown", function (e) {
      var d = e.key === "ArrowDown" ? 1 : e.key === "ArrowUp" ? -1 : 0;
      if (!d) return;
      e.preventDefault();
      var n = groups[(i + d + groups.length) % groups.length];
      n.querySelector(".im-title").focus();
      openTheGroup(n, true);
    });
  });

  // 窗口大小变了（例如窄屏和宽屏之间切换），重新算高度
  window.addEventListener("resize", function () {
    var g = openGroup;
    openGroup = null;
    openTheGroup(g, false);
  });

  // ---------- 5. 开始：打开带 im-open 的分组，没有就打开第一组 ----------
  openTheGroup(panel.querySelector(".im-group.im-open") || groups[0], false);
})();
</script>
<!-- ==================== 菜单结束 ==================== -->

<div class="guide">
  <h1>滑动分组侧栏菜单</h1>
  <p>左边的面板仿照聊天软件的好友列表：点一下分组标题，这一组滑开，原来打开的那组同时合上；
     组里的项目比面板长时，上下会出现滚动按钮，鼠标停在按钮上慢慢滚，按住快快滚，也可以用鼠标滚轮。
     面板固定在窗口左边，网页滚动时它不动。</p>
  <p>用键盘也能操作：<kbd>Tab</kbd> 键走到分组标题，<kbd>Enter</kbd> 打开；
     在标题上按 <kbd>↑</kbd> <kbd>↓</kbd> 换分组；在菜单项上按 <kbd>↑</kbd> <kbd>↓</kbd>、<kbd>Home</kbd>、<kbd>End</kbd> 选择，
     <kbd>Enter</kbd> 打开链接。</p>

  <h2>怎样用到你的网页上</h2>
  <ol>
    <li>查看本页的源文件（在网页上点右键选“查看网页源代码”，或按 <kbd>Ctrl</kbd>+<kbd>U</kbd>）。</li>
    <li>把 <code>&lt;style&gt;</code> 里的样式复制到你的网页的 <code>&lt;head&gt;</code> 里（“右边的说明文字”那几行可以不要）。</li>
    <li>把“菜单开始”到“菜单结束”之间的代码复制到你的网页的 <code>&lt;body&gt;</code> 里。</li>
    <li>把 <code>ready_</code> 开头的图片一起复制过去，或换成你自己的图片。</li>
    <li>照源文件开头的说明改分组、菜单项和链接地址。</li>
  </ol>

  <h2>小提示</h2>
  <p>每个分组里放多少项都可以，脚本会自己判断要不要显示滚动按钮。
     分组太多时面板里留给内容的高度会变小，这时把 <code>.im-body</code> 的 <code>height</code> 改大一些。</p>
  <p class="note">本页由 <b>Vantrel网页精品特效</b> 制作。代码太长，软件里放不下，
     请在浏览特效时查看本页源码，里面每一段都有中文注释。更多特效请访问
     <a href="http://www.vantrel.example/">http://www.vantrel.example</a>，
     有问题欢迎到<a href="http://www.vantrel.example/cgi-bin/lb5000/leoboard.cgi">论坛</a>讨论或写信到
     <a href="mailto:studio@vantrel.example">studio@vantrel.example</a>。</p>
  <p><img src="32.gif" width="88" height="31" alt="Vantrel网页精品特效"></p>
</div>

</body>
</html>
'''

WIN_PAGE = r'''<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>桌面开始菜单 - Vantrel网页精品特效</title>
<!--
  桌面开始菜单（任务栏、开始按钮、层叠子菜单、时钟）
  ------------------------------------------------------------
  本页由 Vantrel网页精品特效 制作。本页分四块，每块都有注释：
    1. <style>：桌面、任务栏、开始菜单和子菜单的外观；
    2. 桌面：桌面图标和“使用说明”小窗口（用到你自己的网页时可以不要）；
    3. 开始菜单 <div id="startMenu">：一层层嵌套的 <ul>，一个 <li> 就是一个菜单项；
    4. <script>：打开和关闭菜单、鼠标停留打开子菜单、键盘操作、时钟。
  改成你自己的菜单：
    - 普通菜单项：<li><a href="链接地址" role="menuitem"><img src="图标">文字</a></li>
    - 带子菜单的项：在 <li> 里 <a> 的后面再放一个 <ul class="sm-sub">…</ul>，子菜单里还可以再套子菜单；
    - 分隔线：<li class="sm-line" role="separator"></li>
    - 不跳转、只做一件事的菜单项：<a data-act="名字">，在脚本的 ACTIONS 里写这件事要做什么；
    - 子菜单打开前的停留时间：改脚本开头 SETTINGS 里的 hoverDelay。
  键盘：开始按钮上按 Enter 打开菜单；↑ ↓ 选择，→ 或 Enter 打开子菜单，← 或 Esc 退回上一层，
  在第一层按 Esc 关闭菜单。点菜单以外的地方菜单也会关上。
-->
<style>
html, body { height: 100%; }
body {
  margin: 0; overflow: hidden; user-select: none;
  font: 13px/1.5 sans-serif; color: #222;
}

/* ===== 桌面：背景颜色可以在“设置 > 桌面颜色”里换，默认颜色在这里改 ===== */
#desktop {
  position: absolute; left: 0; top: 0; right: 0; bottom: 34px; overflow: hidden;
  background: #2d6f9f radial-gradient(ellipse at 70% 30%, rgba(255, 255, 255, .28), rgba(255, 255, 255, 0) 65%);
  transition: background-color .6s;
}
.dt-icon {                       /* 桌面图标：单击选中，双击打开 */
  display: block; width: 78px; margin: 10px 8px 4px; padding: 4px 0; text-align: center;
  color: #fff; text-decoration: none; text-shadow: 1px 1px 2px #000; border: 1px dotted transparent;
}
.dt-icon img { display: block; width: 32px; height: 32px; margin: 0 auto 3px; }
.dt-icon.sel, .dt-icon:focus { outline: none; border-color: #fff; background: rgba(40, 90, 200, .55); }

/* 桌面上的小窗口 */
.win {
  position: absolute; width: 430px; border: 1px solid #0a246a; background: #ece9e2;
  box-shadow: 2px 3px 10px rgba(0, 0, 0, .45);
}
.win-bar {
  display: flex; align-items: center; height: 24px; padding: 0 3px 0 7px; color: #fff; font-weight: bold;
  background: linear-gradient(90deg, #0a246a, #3a6ea5);
}
.win-bar img { width: 16px; height: 16px; margin-right: 5px; }
.win-bar span { flex: 1; }
.win-bar button {
  width: 20px; height: 18px; margin-left: 2px; padding: 0; border: 1px solid #fff; border-color: #fff #555 #555 #fff;
  font: bold 11px/14px sans-serif; background: #d4d0c8; cursor: pointer;
}
.win-body { padding: 10px 14px; line-height: 1.7; user-select: text; }
.win-body h1 { margin: 0 0 6px; font-size: 17px; color: #0a246a; }
.win-body kbd { padding: 0 4px; border: 1px solid #999; background: #fff; font-size: 12px; }
.win-body .note { margin: 8px 0 0; padding: 6px 9px; border: 1px solid #e3b36a; background: #fff8e6; }
.win-body a { color: #0a4fb4; }
.win-body input { width: 100%; box-sizing: border-box; margin: 6px 0; font: inherit; }
.win-btns { text-align: right; }
.win-btns button { min-width: 70px; margin-left: 6px; font: inherit; }
#runMsg { color: #b00; min-height: 1.5em; }

/* ===== 任务栏 ===== */
#taskbar {
  position: absolute; left: 0; right: 0; bottom: 0; height: 34px; display: flex; align-items: center; gap: 4px;
  padding: 0 3px; box-sizing: border-box; border-top: 1px solid #fff; background: linear-gradient(#e4e1da, #c9c5bb);
}
#startBtn, .task, #clock {
  height: 26px; border: 1px solid; border-color: #fff #6b6b6b #6b6b6b #fff; background: #d6d2c9;
  font: bold 13px sans-serif; color: #111;
}
#startBtn { display: flex; align-items: center; gap: 4px; padding: 0 9px 0 5px; cursor: pointer; }
#startBtn img { width: 18px; height: 18px; }
#startBtn[aria-expanded="true"], .task.on {     /* 按下去的样子 */
  border-color: #6b6b6b #fff #fff #6b6b6b; background: #c2beb4;
}
#startBtn:focus-visible, .task:focus-visible { outline: 1px dotted #000; outline-offset: -4px; }
.task { width: 160px; padding: 0 6px; font-weight: normal; text-align: left; cursor: pointer;
  overflow: hidden; white-space: nowrap; text-overflow: ellipsis; }
.task img { width: 16px; height: 16px; vertical-align: -3px; margin-right: 4px; }
#clock {                         /* 时钟：凹下去的小框 */
  margin-left: auto; display: flex; align-items: center; padding: 0 10px; font-weight: normal;
  border-color: #6b6b6b #fff #fff #6b6b6b; cursor: default;
}

/* ===== 开始菜单 ===== */
#startMenu {
  position: absolute; left: 2px; bottom: 34px; z-index: 20; display: none;
  border: 1px solid; border-color: #fff #404040 #404040 #fff; background: #d6d2c9;
  box-shadow: 2px 2px 6px rgba(0, 0, 0, .45);
}
#startMenu.open { display: flex; animation: sm-rise .16s ease-out; }
@keyframes sm-rise { from { transform: translateY(12px); opacity: 0; } }
/* 左边竖着的横幅：图片贴在底部，上面用同样的颜色补满 */
.sm-banner { width: 26px; background: #3c6ed8 url(ready_win_banner.png) no-repeat left bottom; }

.sm-list, .sm-sub { list-style: none; margin: 0; padding: 2px; }
.sm-list li, .sm-sub li { position: relative; }
.sm-list a, .sm-sub a {
  display: flex; align-items: center; gap: 8px; padding: 3px 26px 3px 6px; white-space: nowrap;
  color: #111; text-decoration: none; cursor: default; outline: none;
}
.sm-list > li > a { width: 140px; padding-top: 6px; padding-bottom: 6px; font-size: 14px; }
.sm-list > li > a img { width: 32px; height: 32px; }
.sm-sub a img { width: 20px; height: 20px; }
/* 鼠标停留和键盘选中用同一种高亮；打开了子菜单的项保持高亮 */
.sm-list a:focus, .sm-sub a:focus, li.open > a { color: #fff; background: #0a246a; }
/* 有子菜单的项右边画一个小三角 */
li.sm-has > a::after {
  content: ""; position: absolute; right: 8px; top: 50%; margin-top: -4px;
  border: 4px solid transparent; border-right-width: 0; border-left-color: currentColor;
}
.sm-line { height: 0; margin: 3px 2px; border-top: 1px solid #8a877f; border-bottom: 1px solid #fff; }

/* 子菜单：平时藏着，li 加上 open 时出现在它的右边 */
.sm-sub {
  position: absolute; left: 100%; top: -3px; z-index: 1; display: none; min-width: 150px;
  border: 1px solid; border-color: #fff #404040 #404040 #fff; background: #d6d2c9;
  box-shadow: 2px 2px 6px rgba(0, 0, 0, .35);
}
li.open > .sm-sub { display: block; animation: sm-slide .14s ease-out; }
li.open > .sm-sub.sm-left { left: auto; right: 100%; }   /* 右边放不下时开到左边 */
@keyframes sm-slide { from { clip-path: inset(0 100% 0 0); } to { clip-path: inset(0 0 0 0); } }

/* 关闭系统时的画面 */
#byeScreen {
  position: fixed; inset: 0; z-index: 50; display: none; align-items: center; justify-content: center;
  flex-direction: column; background: #000; color: #f39c12; font-size: 22px; cursor: pointer;
}
#byeScreen small { margin-top: 10px; color: #aaa; font-size: 13px; }
#byeScreen.open { display: flex; }
</style>
</head>
<body>

<!-- ==================== 桌面 ==================== -->
<div id="desktop">
  <!-- 桌面图标：href 是双击后打开的地址 -->
  <a class="dt-icon" href="page.htm"><img src="ready_win_documents.png" alt="">我的文档</a>
  <a class="dt-icon" href="http://www.vantrel.example/"><img src="ready_win_globe.png" alt="">网页精品特效</a>
  <a class="dt-icon" href="index1.htm"><img src="ready_win_folder.png" alt="">菜单特效</a>
  <a class="dt-icon" href="link5.htm"><img src="ready_win_bin.png" alt="">回收站</a>

  <!-- “使用说明”小窗口，任务栏上的按钮可以把它藏起和叫回来 -->
  <div class="win" id="helpWin" style="left: 150px; top: 40px;">
    <div class="win-bar"><img src="ready_mark16.png" alt=""><span>使用说明</span>
      <button type="button" data-close="helpWin" title="最小化">_</button>
      <button type="button" data-close="helpWin" title="关闭">×</button></div>
    <div class="win-body">
      <h1>桌面开始菜单</h1>
      点左下角的<b>“开始”</b>按钮打开菜单，鼠标停在带小三角的项目上，会一层层打开子菜单
      （试试“程序 &gt; 附件 &gt; 娱乐”）。“设置”里的项目能换桌面颜色、让时钟显示秒。<br>
      键盘：<kbd>Tab</kbd> 到开始按钮按 <kbd>Enter</kbd>，<kbd>↑</kbd> <kbd>↓</kbd> 选择，
      <kbd>→</kbd> 打开子菜单，<kbd>←</kbd> 退回，<kbd>Esc</kbd> 关闭。点菜单以外的地方也会关闭菜单。
      <p class="note">本页由 <b>Vantrel网页精品特效</b> 制作。代码较长，请在浏览特效时查看本页源码
        （右键“查看网页源代码”或按 <kbd>Ctrl</kbd>+<kbd>U</kbd>），每一段都有中文注释，写明了怎样改成你自己的菜单。
        更多特效：<a href="http://www.vantrel.example/">www.vantrel.example</a></p>
    </div>
  </div>

  <!-- “运行”对话框 -->
  <div class="win" id="runWin" style="left: 40px; bottom: 20px; width: 360px; display: none;">
    <div class="win-bar"><img src="ready_win_run.png" alt=""><span>运行</span>
      <button type="button" data-close="runWin" title="关闭">×</button></div>
    <div class="win-body">
      请输入网址（http:// 或 https:// 开头），或本文件夹里的网页文件名（例如 page.htm）：
      <input id="runInput" type="text" value="http://www.vantrel.example/" aria-label="要打开的地址">
      <div id="runMsg"></div>
      <div class="win-btns"><button type="button" id="runOk">确定</button><button type="button" data-close="runWin">取消</button></div>
    </div>
  </div>
</div>

<!-- ==================== 开始菜单 ==================== -->
<div id="startMenu" role="menu" aria-label="开始菜单">
  <div class="sm-banner"></div>
  <ul class="sm-list" role="none">
    <li class="sm-has" role="none"><a role="menuitem" aria-haspopup="true"><img src="ready_win_programs.png" alt="">程序</a>
      <ul class="sm-sub" role="menu">
        <li class="sm-has" role="none"><a role="menuitem" aria-haspopup="true"><img src="ready_win_folder.png" alt="">附件</a>
          <ul class="sm-sub" role="menu">
            <li role="none"><a role="menuitem" href="link1.htm"><img src="ready_ico_note.png" alt="">记事本</a></li>
            <li role="none"><a role="menuitem" href="link2.htm"><img src="ready_ico_paint.png" alt="">画图</a></li>
            <li role="none"><a role="menuitem" href="link3.htm"><img src="ready_ico_calc.png" alt="">计算器</a></li>
            <li class="sm-has" role="none"><a role="menuitem" aria-haspopup="true"><img src="ready_win_folder.png" alt="">娱乐</a>
              <ul class="sm-sub" role="menu">
                <li role="none"><a role="menuitem" href="index7.htm"><img src="ready_ico_game.png" alt="">网页小游戏</a></li>
                <li role="none"><a role="menuitem" href="link4.htm"><img src="ready_ico_star.png" alt="">音乐欣赏</a></li>
              </ul>
            </li>
          </ul>
        </li>
        <li class="sm-has" role="none"><a role="menuitem" aria-haspopup="true"><img src="ready_win_folder.png" alt="">网页特效</a>
          <ul class="sm-sub" role="menu">
            <li role="none"><a role="menuitem" href="index1.htm"><img src="ready_ico_menu.png" alt="">菜单特效</a></li>
            <li role="none"><a role="menuitem" href="index2.htm"><img src="ready_ico_pic.png" alt="">图片特效</a></li>
            <li role="none"><a role="menuitem" href="index3.htm"><img src="ready_ico_text.png" alt="">文字特效</a></li>
            <li role="none"><a role="menuitem" href="index4.htm"><img src="ready_ico_mouse.png" alt="">鼠标特效</a></li>
            <li role="none"><a role="menuitem" href="index5.htm"><img src="ready_ico_window.png" alt="">窗口特效</a></li>
            <li role="none"><a role="menuitem" href="index6.htm"><img src="ready_ico_clock.png" alt="">时间日期</a></li>
            <li role="none"><a role="menuitem" href="index7.htm"><img src="ready_ico_other.png" alt="">其它特效</a></li>
          </ul>
        </li>
        <li role="none"><a role="menuitem" href="https://www.baidu.com/"><img src="ready_ico_search.png" alt="">网上搜索</a></li>
        <li role="none"><a role="menuitem" href="http://www.vantrel.example/"><img src="ready_mark.png" alt="">Vantrel网页精品特效</a></li>
      </ul>
    </li>
    <li class="sm-has" role="none"><a role="menuitem" aria-haspopup="true"><img src="ready_win_documents.png" alt="">文档</a>
      <ul class="sm-sub" role="menu">
        <li role="none"><a role="menuitem" href="page.htm"><img src="ready_ico_note.png" alt="">示例页面</a></li>
        <li role="none"><a role="menuitem" href="link1.htm"><img src="ready_ico_text.png" alt="">链接页面一</a></li>
        <li role="none"><a role="menuitem" href="link2.htm"><img src="ready_ico_text.png" alt="">链接页面二</a></li>
        <li role="none"><a role="menuitem" href="link3.htm"><img src="ready_ico_text.png" alt="">链接页面三</a></li>
      </ul>
    </li>
    <li class="sm-has" role="none"><a role="menuitem" aria-haspopup="true"><img src="ready_win_settings.png" alt="">设置</a>
      <ul class="sm-sub" role="menu">
        <li class="sm-has" role="none"><a role="menuitem" aria-haspopup="true"><img src="ready_ico_color.png" alt="">桌面颜色</a>
          <ul class="sm-sub" role="menu">
            <!-- data-act="desk:颜色"：把桌面换成这个颜色 -->
            <li role="none"><a role="menuitem" data-act="desk:#2d6f9f"><img src="ready_ico_window.png" alt="">湖水蓝（默认）</a></li>
            <li role="none"><a role="menuitem" data-act="desk:#3a7d44"><img src="ready_ico_text.png" alt="">草地绿</a></li>
            <li role="none"><a role="menuitem" data-act="desk:#7a4a9c"><img src="ready_ico_mouse.png" alt="">葡萄紫</a></li>
            <li role="none"><a role="menuitem" data-act="desk:#b5651d"><img src="ready_ico_menu.png" alt="">夕阳橙</a></li>
          </ul>
        </li>
        <li role="none"><a role="menuitem" data-act="seconds"><img src="ready_ico_clock.png" alt="">时钟显示秒</a></li>
        <li role="none"><a role="menuitem" data-act="help"><img src="ready_ico_help.png" alt="">显示使用说明</a></li>
      </ul>
    </li>
    <li class="sm-has" role="none"><a role="menuitem" aria-haspopup="true"><img src="ready_win_find.png" alt="">查找</a>
      <ul class="sm-sub" role="menu">
        <li role="none"><a role="menuitem" href="https://www.baidu.com/"><img src="ready_ico_search.png" alt="">在网上查找</a></li>
        <li role="none"><a role="menuitem" href="http://www.vantrel.example/cgi-bin/lb5000/leoboard.cgi"><img src="ready_ico_forum.png" alt="">在论坛里查找</a></li>
        <li role="none"><a role="menuitem" href="https://developer.mozilla.org/zh-CN/"><img src="ready_ico_code.png" alt="">查网页技术资料</a></li>
      </ul>
    </li>
    <li role="none"><a role="menuitem" href="http://www.vantrel.example/cgi-bin/aj/gbook.cgi?user=vantrel"><img src="ready_win_help.png" alt="">帮助和留言</a></li>
    <li role="none"><a role="menuitem" data-act="run"><img src="ready_win_run.png" alt="">运行...</a></li>
    <li class="sm-line" role="separator"></li>
    <li role="none"><a role="menuitem" data-act="bye"><img src="ready_win_shutdown.png" alt="">关闭系统...</a></li>
  </ul>
</div>

<!-- ==================== 任务栏 ==================== -->
<div id="taskbar">
  <button id="startBtn" type="button" aria-haspopup="true" aria-expanded="false" aria-controls="startMenu">
    <img src="ready_mark.png" alt="">开始</button>
  <button class="task on" type="button" id="helpTask"><img src="ready_mark16.png" alt="">使用说明</button>
  <div id="clock" title="">00:00</div>
</div>

<div id="byeScreen"><span>现在可以放心地关闭这个网页了。</span><small>（点一下或按任意键回到桌面）</small></div>

<script>
/*
 * 开始菜单的脚本：不需要改 HTML 以外的东西。
 * 菜单结构全部来自 #startMenu 里嵌套的 <ul>，加减菜单项不用改脚本。
 */
(function () {
  "use strict";

  // ---------- 可以改的设置 ----------
  var SETTINGS = {
    hoverDelay: 280,   // 鼠标在带子菜单的项上停多久（毫秒）才打开子菜单
    showSeconds: false // 时钟是否显示秒
  };

  var menu = document.getElementById("startMenu");
  var startBtn = document.getElementById("startBtn");
  var taskbar = document.getElementById("taskbar");
  var desktop = document.getElementById("desktop");
  var hoverTimer = 0;

  // 每个菜单项 <a> 都不进 Tab 键顺序，菜单里用方向键走
  Array.prototype.forEach.call(menu.querySelectorAll("a"), function (a) { a.tabIndex = -1; });

  // ---------- 1. 打开和关闭整个菜单 ----------
  function isOpen() { return menu.classList.contains("open"); }

  function openMenu(focusWhich) {
    menu.classList.add("open");
    startBtn.setAttribute("aria-expanded", "true");
    var items = itemsOf(menu.querySelector(".sm-list"));
    if (focusWhich === "first") items[0].focus();
    if (focusWhich === "last") items[items.length - 1].focus();
  }

  function closeMenu(backToButton) {
    clearTimeout(hoverTimer);
    closeSubsIn(menu);
    menu.classList.remove("open");
    startBtn.setAttribute("aria-expanded", "false");
    if (backToButton) startBtn.focus();
  }

  // 点开始按钮：开着就关，关着就开。用键盘按（Enter/空格）时顺便选中第一项
  startBtn.addEventListener("click", function (e) {
    if (isOpen()) closeMenu(false);
    else openMenu(e.detail === 0 ? "first" : null);
  });
  // 开始按钮上按 ↑ 或 ↓：打开菜单（已经开着就走进去），选中最后一项或第一项；Esc 关上
  startBtn.addEventListener("keydown", function (e) {
    if (e.key === "ArrowUp") { e.preventDefault(); openMenu("last"); }
    if (e.key === "ArrowDown") { e.preventDefault(); openMenu("first"); }
    if (e.key === "Escape" && isOpen()) closeMenu(true);
  });

  // 点菜单和开始按钮以外的任何地方，菜单关上
  document.addEventListener("mousedown", function (e) {
    if (isOpen() && !menu.contains(e.target) && !startBtn.contains(e.target)) closeMenu(false);
  });
  // 切换到别的窗口或标签页时也关上
  window.addEventListener("blur", function () { if (isOpen()) closeMenu(false); });

  // ---------- 2. 子菜单 ----------
  function subOf(li) { return li && li.querySelector(":scope > .sm-sub"); }
  function itemOf(li) { return li.querySelector(":scope > a"); }
  // 一层菜单（一个 ul）里可以选的项，分隔线不算
  function itemsOf(ul) {
    return Array.prototype.filter.call(ul.children, function (li) { return itemOf(li); }).map(itemOf);
  }

  function openSub(li) {
    var sub = subOf(li);
    if (!sub || li.classList.contains("open")) return;
    closeSubsIn(li.parentNode);                 // 同一层只开一个子菜单
    sub.classList.remove("sm-left");
    sub.style.top = "";
    li.classList.add("open");
    itemOf(li).setAttribute("aria-expanded", "true");
    // 放不下时挪一挪：下面碰到任务栏就往上提，右边出了窗口就开到左边
    var r = sub.getBoundingClientRect();
    var floor = taskbar.getBoundingClientRect().top;
    if (r.bottom > floor) sub.style.top = (sub.offsetTop - (r.bottom - floor) - 2) + "px";
    if (r.right > window.innerWidth) sub.classList.add("sm-left");
  }

  // 关掉某个 ul（或整个菜单）里所有打开的子菜单
  function closeSubsIn(root) {
    Array.prototype.forEach.call(root.querySelectorAll("li.open"), function (li) {
      li.classList.remove("open");
      itemOf(li).setAttribute("aria-expanded", "false");
    });
  }

  // 鼠标移到某一项上：高亮它；停一会儿后，关掉同层别的子菜单，有子菜单就打开
  menu.addEventListener("mouseover", function (e) {
    var a = e.target.closest("a");
    if (!a || !menu.contains(a)) return;
    var li = a.parentNode;
    if (document.activeElement !== a) a.focus({ preventScroll: true });
    clearTimeout(hoverTimer);
    hoverTimer = setTimeout(function () {
      Array.prototype.forEach.call(li.parentNode.children, function (x) {
        if (x !== li && x.classList.contains("open")) closeSubsIn(x.parentNode);
      });
      openSub(li);
    }, SETTINGS.hoverDelay);
  });

  // 点一下：带子菜单的项马上打开子菜单；有 data-act 的项做它的事；其余的是普通链接，照常打开
  menu.addEventListener("click", function (e) {
    var a = e.target.closest("a");
    if (!a) return;
    var li = a.parentNode;
    if (subOf(li)) {
      clearTimeout(hoverTimer);
      openSub(li);
      if (e.detail === 0) itemsOf(subOf(li))[0].focus();   // 键盘按的 Enter
      return;
    }
    var act = a.getAttribute("data-act");
    if (act) e.preventDefault();
    closeMenu(e.detail === 0);        // 用键盘选的，焦点回到开始按钮
    if (act) doAction(act);
  });

  // ---------- 3. 键盘 ----------
  menu.addEventListener("keydown", function (e) {
    var a = document.activeElement;
    if (!a || !menu.contains(a) || a.tagName !== "A") return;
    var li = a.parentNode, ul = li.parentNode;
    var items = itemsOf(ul), i = items.indexOf(a);
    var parentLi = ul.classList.contains("sm-sub") ? ul.parentNode : null;
    switch (e.key) {
      case "ArrowDown": items[(i + 1) % items.length].focus(); break;
      case "ArrowUp": items[(i - 1 + items.length) % items.length].focus(); break;
      case "Home": items[0].focus(); break;
      case "End": items[items.length - 1].focus(); break;
      case "ArrowRight":
        if (subOf(li)) { openSub(li); itemsOf(subOf(li))[0].focus(); }
        break;
      case "ArrowLeft":
        if (parentLi) { closeSubsIn(parentLi.parentNode); itemOf(parentLi).focus(); }
        break;
      case "Escape":
        if (parentLi) { closeSubsIn(parentLi.parentNode); itemOf(parentLi).focus(); }
        else closeMenu(true);
        break;
      case "Enter": case " ":
        a.click();          // 普通链接在 click 里照常打开；没有 href 的 <a> 靠这一句响应 Enter
        break;
      case "Tab": closeMenu(true); break;
      default: return;
    }
    e.preventDefault();
  });

  // ---------- 4. 没有链接、只做一件事的菜单项 ----------
  var ACTIONS = {
    desk: function (colour) { desktop.style.backgroundColor = colour; },
    seconds: function () { SETTINGS.showSeconds = !SETTINGS.showSeconds; tick(); },
    help: function () { showWin("helpWin", true); },
    run: function () {
      showWin("runWin", true);
      var input = document.getElementById("runInput");
      input.focus();
      input.select();
    },
    bye: function () {
      var bye = document.getElementById("byeScreen");
      bye.classList.add("open");
      function back() {
        bye.classList.remove("open");
        bye.removeEventListener("click", back);
        document.removeEventListener("keydown", back);
      }
      setTimeout(function () {          // 等这一次点击或按键过去再开始等待
        bye.addEventListener("click", back);
        document.addEventListener("keydown", back);
      }, 0);
    }
  };
  function doAction(act) {
    var k = act.split(":");
    if (ACTIONS[k[0]]) ACTIONS[k[0]](k.slice(1).join(":"));
  }

  // ---------- 5. 桌面上的小窗口、任务栏按钮和“运行”对话框 ----------
  var helpTask = document.getElementById("helpTask");
  function showWin(id, show) {
    document.getElementById(id).style.display = show ? "" : "none";
    if (id === "helpWin") helpTask.classList.toggle("on", show);
  }
  Array.prototype.forEach.call(document.querySelectorAll("[data-close]"), function (b) {
    b.addEventListener("click", function () { showWin(b.getAttribute("data-close"), false); });
  });
  helpTask.addEventListener("click", function () {
    showWin("helpWin", document.getElementById("helpWin").style.display === "none");
  });

  function runIt() {
    var v = document.getElementById("runInput").value.trim();
    var msg = document.getElementById("runMsg");
    // 只打开网址和本文件夹里的网页，别的（比如 javascript:）一律不执行
    if (/^https?:\/\/[^\s]+$/i.test(v) || /^[\w\u4e00-\u9fa5.-]+\.html?$/i.test(v)) {
      location.href = v;
    } else {
      msg.textContent = "找不到“" + v + "”。请输入网址或网页文件名。";
    }
  }
  document.getElementById("runOk").addEventListener("click", runIt);
  document.getElementById("runInput").addEventListener("keydown", function (e) {
    if (e.key === "Enter") runIt();
    if (e.key === "Escape") showWin("runWin", false);
  });

  // 桌面图标：单击选中，双击或按 Enter 打开
  Array.prototype.forEach.call(document.querySelectorAll(".dt-icon"), function (icon) {
    icon.addEventListener("click", function (e) {
      if (e.detail === 0) return;       // 键盘的 Enter：照常打开
      e.preventDefault();
      Array.prototype.forEach.call(document.querySelectorAll(".dt-icon.sel"), function (x) { x.classList.remove("sel"); });
      icon.classList.add("sel");
    });
    icon.addEventListener("dblclick", function () { location.href = icon.href; });
  });

  // ---------- 6. 任务栏时钟：每秒更新，鼠标停在上面显示日期 ----------
  var clock = document.getElementById("clock");
  var WEEK = "日一二三四五六";
  function two(n) { return (n < 10 ? "0" : "") + n; }
  function tick() {
    var d = new Date();
    clock.textContent = two(d.getHours()) + ":" + two(d.getMinutes()) + (SETTINGS.showSeconds ? ":" + two(d.getSeconds()) : "");
    clock.title = d.getFullYear() + "年" + (d.getMonth() + 1) + "月" + d.getDate() + "日 星期" + WEEK.charAt(d.getDay());
  }
  tick();
  setInterval(tick, 1000);
})();
</script>
</body>
</html>
'''

MS_PAGE = r'''<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>软件网站式下拉导航菜单 - Vantrel网页精品特效</title>
<!--
  软件网站式下拉导航菜单（横向导航条 + 分栏的大下拉面板）
  ------------------------------------------------------------
  本页由 Vantrel网页精品特效 制作。本页的几块：
    1. <style>：导航条、下拉面板、窄屏（手机）上的样子，以及下面示例正文的样式；
    2. 导航条 <header class="mm-top">：<nav id="mmNav"> 里每个 <li class="mm-item"> 是一个栏目，
       里面是栏目按钮 <button class="mm-tab"> 和下拉面板 <div class="mm-panel">；
       面板里每个 <div class="mm-col"> 是一栏：一个小标题 <h3> 加一串链接；
       最右边可以放一个带图片的推荐块 <div class="mm-feature">（不要也行）；
    3. <script>：鼠标停留打开、点按钮固定、键盘操作、窄屏时的“菜单”按钮。
  改成你自己的菜单：
    - 增删栏目：复制或删除一整段 <li class="mm-item">…</li>，改按钮文字；
      按钮的 aria-controls 和面板的 id 要一样，而且每个栏目的 id 不能重复；
    - 增删一栏或一条链接：复制或删除 <div class="mm-col"> 或 <li><a>；
    - 打开和关闭的快慢：改脚本开头 SETTINGS 里的数字；颜色：改样式开头的几个颜色变量。
  键盘：Tab 走到栏目按钮，Enter 或 ↓ 打开面板并进入，← → 换栏目；
  面板里 ↑ ↓ 走链接，← → 换一栏，Esc 关上面板回到按钮。
-->
<style>
/* ===== 颜色都在这里：改这几个就能换一套配色 ===== */
:root {
  --mm-accent: #e36b00;      /* 强调色：当前栏目下面的横线、按钮 */
  --mm-link: #0b5cad;        /* 面板里链接的颜色 */
  --mm-bar: #ffffff;         /* 导航条底色 */
  --mm-panel: #f7f9fc;       /* 下拉面板底色 */
  --mm-text: #1d2733;
}
body {
  margin: 0; color: var(--mm-text); background: #fff;
  font: 14px/1.6 sans-serif;
}
a { color: var(--mm-link); }
.skip { position: absolute; left: -999px; top: 0; z-index: 99; padding: 6px 12px; background: #fff; }
.skip:focus { left: 8px; }

/* ===== 导航条 ===== */
.mm-top { position: sticky; top: 0; z-index: 30; background: var(--mm-bar); box-shadow: 0 1px 0 #d9dee5; }
.mm-bar { position: relative; display: flex; align-items: center; max-width: 1160px; height: 54px; margin: 0 auto; padding: 0 16px; }
.mm-logo { display: flex; align-items: center; gap: 8px; margin-right: 22px; color: #333; text-decoration: none;
  font: bold 20px sans-serif; letter-spacing: 1px; }
.mm-logo img { width: 28px; height: 28px; }
.mm-menu { display: flex; height: 54px; margin: 0; padding: 0; list-style: none; }
.mm-tab {
  height: 54px; padding: 0 14px; border: 0; background: none; cursor: pointer;
  font: 15px sans-serif; color: var(--mm-text);
}
.mm-tab::after {                 /* 按钮后的小箭头，打开时翻转 */
  content: ""; display: inline-block; width: 6px; height: 6px; margin: 0 0 3px 7px;
  border: solid currentColor; border-width: 0 1.5px 1.5px 0; transform: rotate(45deg); transition: transform .2s;
}
.mm-tab:hover, .open > .mm-tab { color: var(--mm-accent); }
.open > .mm-tab::after { transform: translateY(3px) rotate(-135deg); }
.mm-tab:focus-visible, .mm-panel a:focus-visible, .mm-search :focus-visible { outline: 2px solid var(--mm-accent); outline-offset: -2px; }
/* 当前栏目下面那条会滑动的横线 */
.mm-ink { position: absolute; bottom: 0; left: 0; height: 3px; width: 0; background: var(--mm-accent);
  transition: left .25s, width .25s, opacity .2s; opacity: 0; pointer-events: none; }

.mm-search { display: flex; margin-left: auto; }
.mm-search input { width: 150px; padding: 5px 8px; border: 1px solid #c5cdd8; border-right: 0; font: inherit; }
.mm-search button { padding: 0 12px; border: 0; background: var(--mm-accent); color: #fff; font: inherit; cursor: pointer; }
.mm-burger { display: none; }

/* ===== 下拉面板：整条宽，里面分栏 ===== */
.mm-panel {
  position: absolute; left: 0; right: 0; top: 54px;
  background: var(--mm-panel); border-top: 1px solid #d9dee5; box-shadow: 0 10px 24px rgba(20, 40, 70, .18);
  visibility: hidden; opacity: 0; transform: translateY(-8px);
  transition: opacity .2s, transform .2s, visibility 0s .2s;
}
.open > .mm-panel { visibility: visible; opacity: 1; transform: none; transition: opacity .2s, transform .2s; }
.mm-inner { display: flex; gap: 28px; max-width: 1128px; margin: 0 auto; padding: 22px 32px 26px; }
.mm-col { flex: 1; min-width: 0; }
.mm-col h3 { margin: 0 0 8px; padding-bottom: 6px; border-bottom: 1px solid #dde3ea; font-size: 14px; color: #56606c; }
.mm-col ul { margin: 0; padding: 0; list-style: none; }
.mm-col a { display: block; padding: 3px 0; text-decoration: none; }
.mm-col a:hover, .mm-col a:focus { text-decoration: underline; }
.mm-col a small { display: block; color: #6a7480; font-size: 12px; line-height: 1.3; }
.mm-col img { width: 20px; height: 20px; margin-right: 6px; vertical-align: -4px; }
.mm-feature { flex: 1.1; }
.mm-feature img { display: block; width: 100%; max-width: 240px; height: auto; border-radius: 4px; }
.mm-feature p { margin: 8px 0 4px; color: #444; }
.mm-more { font-weight: bold; text-decoration: none; }
.mm-more::after { content: " >"; }

/* ===== 窄屏（手机）：导航收进“菜单”按钮，面板一个接一个竖着排 ===== */
@media (max-width: 760px) {
  .mm-top { position: relative; }   /* 竖排的菜单可能比屏幕还高，不再固定在顶部 */
  .mm-bar { flex-wrap: wrap; height: auto; min-height: 54px; }
  .mm-burger { display: block; margin-left: auto; padding: 6px 12px; border: 1px solid #c5cdd8; background: #fff; font: inherit; }
  .mm-search { display: none; }
  #mmNav { display: none; width: 100%; }
  #mmNav.shown { display: block; }
  .mm-menu { display: block; height: auto; }
  .mm-tab { width: 100%; height: 44px; text-align: left; border-top: 1px solid #e4e8ee; }
  .mm-ink { display: none; }
  .mm-panel { position: static; display: none; transform: none; box-shadow: none; }
  .open > .mm-panel { display: block; }
  .mm-inner { flex-direction: column; gap: 12px; padding: 10px 16px 16px; }
}

/* ===== 下面是示例正文的样式（用到你自己的网页时可以不要） ===== */
.hero { position: relative; height: 300px; overflow: hidden; background: #1f5aa0 url(ready_site_hero.jpg) center / cover; color: #fff; }
.hero div { max-width: 1128px; margin: 0 auto; padding: 60px 32px; }
.hero h1 { margin: 0; font-size: 34px; text-shadow: 0 2px 6px rgba(0, 0, 0, .35); }
.hero p { margin: 8px 0 18px; font-size: 16px; }
.btn { display: inline-block; padding: 8px 20px; background: var(--mm-accent); color: #fff; text-decoration: none; border-radius: 2px; }
.cards { display: flex; flex-wrap: wrap; gap: 20px; max-width: 1128px; margin: 28px auto; padding: 0 32px; }
.card { flex: 1 1 240px; border: 1px solid #e0e5eb; }
.card img { display: block; width: 100%; height: 110px; object-fit: cover; }
.card div { padding: 10px 14px 14px; }
.card h2 { margin: 0 0 4px; font-size: 17px; }
.note { box-sizing: border-box; width: calc(100% - 64px); max-width: 1064px; margin: 0 auto 28px; padding: 10px 16px; border-left: 4px solid var(--mm-accent); background: #fff6ec; }
.foot { padding: 20px 0; background: #f2f4f7; color: #555; font-size: 13px; }
.foot .mm-inner { padding-top: 0; padding-bottom: 0; }
.foot h3 { margin: 0 0 6px; font-size: 13px; color: #333; }
.foot ul { margin: 0; padding: 0; list-style: none; }
.foot a { color: #555; text-decoration: none; }
.foot a:hover { text-decoration: underline; }
.copy { max-width: 1128px; margin: 14px auto 0; padding: 0 32px; color: #888; }
kbd { padding: 0 4px; border: 1px solid #bbb; border-radius: 3px; background: #fafafa; font-size: 12px; }
</style>
</head>
<body>
<a class="skip" href="#main">跳到正文</a>

<!-- ==================== 导航条开始（复制到你的网页时，从这里复制到“导航条结束”） ==================== -->
<header class="mm-top">
  <div class="mm-bar">
    <a class="mm-logo" href="http://www.vantrel.example/"><img src="ready_mark.png" alt="">Vantrel</a>
    <button class="mm-burger" type="button" aria-expanded="false" aria-controls="mmNav">菜单</button>

    <nav id="mmNav" aria-label="网站导航">
      <ul class="mm-menu">

        <!-- 栏目一：产品 -->
        <li class="mm-item">
          <button class="mm-tab" type="button" aria-expanded="false" aria-controls="mm-products">产品</button>
          <div class="mm-panel" id="mm-products">
            <div class="mm-inner">
              <div class="mm-col"><h3>网页特效</h3><ul>
                <li><a href="index1.htm"><img src="ready_ico_menu.png" alt="">菜单特效</a></li>
                <li><a href="index2.htm"><img src="ready_ico_pic.png" alt="">图片特效</a></li>
                <li><a href="index3.htm"><img src="ready_ico_text.png" alt="">文字特效</a></li>
                <li><a href="index4.htm"><img src="ready_ico_mouse.png" alt="">鼠标特效</a></li>
                <li><a href="index5.htm"><img src="ready_ico_window.png" alt="">窗口特效</a></li>
                <li><a href="index6.htm"><img src="ready_ico_clock.png" alt="">时间日期</a></li>
              </ul></div>
              <div class="mm-col"><h3>设计工具</h3><ul>
                <li><a href="link1.htm">网页配色助手<small>挑一套顺眼的颜色</small></a></li>
                <li><a href="link2.htm">小图标工具箱<small>做按钮和菜单的小图</small></a></li>
                <li><a href="link3.htm">字体预览<small>中文标题怎么搭配</small></a></li>
              </ul></div>
              <div class="mm-col"><h3>适合谁用</h3><ul>
                <li><a href="index7.htm">个人主页</a></li>
                <li><a href="page.htm">学校和班级网站</a></li>
                <li><a href="link4.htm">小公司和小店铺</a></li>
                <li><a href="link5.htm">网页设计初学者</a></li>
              </ul></div>
              <div class="mm-feature">
                <img src="ready_site_feature1.jpg" alt="" width="200" height="110">
                <p>一百多种网页特效，选好就能复制，马上就能用。</p>
                <a class="mm-more" href="http://www.vantrel.example/">了解Vantrel网页精品特效</a>
              </div>
            </div>
          </div>
        </li>

        <!-- 栏目二：下载 -->
        <li class="mm-item">
          <button class="mm-tab" type="button" aria-expanded="false" aria-controls="mm-downloads">下载</button>
          <div class="mm-panel" id="mm-downloads">
            <div class="mm-inner">
              <div class="mm-col"><h3>最新版本</h3><ul>
                <li><a href="http://www.vantrel.example/download/"><img src="ready_ico_down.png" alt="">Vantrel网页精品特效 V1.0<small>完整版，含全部特效</small></a></li>
                <li><a href="link1.htm"><img src="ready_ico_note.png" alt="">更新说明</a></li>
                <li><a href="link2.htm"><img src="ready_ico_check.png" alt="">安装前要知道的事</a></li>
              </ul></div>
              <div class="mm-col"><h3>素材下载</h3><ul>
                <li><a href="index2.htm">背景图片</a></li>
                <li><a href="index3.htm">按钮和小图标</a></li>
                <li><a href="index4.htm">鼠标指针</a></li>
                <li><a href="index7.htm">网页小游戏</a></li>
              </ul></div>
              <div class="mm-col"><h3>打包下载</h3><ul>
                <li><a href="link3.htm">菜单特效合集</a></li>
                <li><a href="link4.htm">图片特效合集</a></li>
                <li><a href="link5.htm">文字特效合集</a></li>
              </ul></div>
              <div class="mm-feature">
                <img src="ready_site_feature2.jpg" alt="" width="200" height="110">
                <p>所有下载都是免费的，欢迎转告朋友。</p>
                <a class="mm-more" href="http://www.vantrel.example/download/">进入下载中心</a>
              </div>
            </div>
          </div>
        </li>

        <!-- 栏目三：支持 -->
        <li class="mm-item">
          <button class="mm-tab" type="button" aria-expanded="false" aria-controls="mm-support">支持</button>
          <div class="mm-panel" id="mm-support">
            <div class="mm-inner">
              <div class="mm-col"><h3>自己动手</h3><ul>
                <li><a href="link1.htm"><img src="ready_ico_help.png" alt="">新手入门</a></li>
                <li><a href="link2.htm"><img src="ready_ico_book.png" alt="">常见问题</a></li>
                <li><a href="link3.htm"><img src="ready_ico_tool.png" alt="">特效不动怎么办</a></li>
              </ul></div>
              <div class="mm-col"><h3>找我们帮忙</h3><ul>
                <li><a href="http://www.vantrel.example/cgi-bin/lb5000/leoboard.cgi"><img src="ready_ico_forum.png" alt="">网页特效论坛</a></li>
                <li><a href="http://www.vantrel.example/cgi-bin/aj/gbook.cgi?user=vantrel"><img src="ready_ico_book.png" alt="">留言本</a></li>
                <li><a href="mailto:studio@vantrel.example"><img src="ready_ico_mail.png" alt="">写信：studio@vantrel.example</a></li>
              </ul></div>
              <div class="mm-feature">
                <img src="ready_site_feature3.jpg" alt="" width="200" height="110">
                <p>论坛里有很多热心的网友，问题一般当天就有人回答。</p>
                <a class="mm-more" href="http://www.vantrel.example/cgi-bin/lb5000/leoboard.cgi">去论坛提问</a>
              </div>
            </div>
          </div>
        </li>

        <!-- 栏目四：开发者（链接到公开的网页技术资料） -->
        <li class="mm-item">
          <button class="mm-tab" type="button" aria-expanded="false" aria-controls="mm-dev">开发者</button>
          <div class="mm-panel" id="mm-dev">
            <div class="mm-inner">
              <div class="mm-col"><h3>学习网页技术</h3><ul>
                <li><a href="https://developer.mozilla.org/zh-CN/docs/Web/HTML">HTML 参考</a></li>
                <li><a href="https://developer.mozilla.org/zh-CN/docs/Web/CSS">CSS 参考</a></li>
                <li><a href="https://developer.mozilla.org/zh-CN/docs/Web/JavaScript">JavaScript 参考</a></li>
              </ul></div>
              <div class="mm-col"><h3>标准和工具</h3><ul>
                <li><a href="https://www.w3.org/">网页标准组织</a></li>
                <li><a href="https://validator.w3.org/">网页代码检查</a></li>
                <li><a href="https://www.w3.org/WAI/">无障碍网页指南</a></li>
              </ul></div>
              <div class="mm-col"><h3>本站示例</h3><ul>
                <li><a href="index1.htm">示例：菜单</a></li>
                <li><a href="index5.htm">示例：窗口</a></li>
                <li><a href="page.htm">示例：空白页面</a></li>
              </ul></div>
              <div class="mm-feature">
                <img src="ready_site_feature4.jpg" alt="" width="200" height="110">
                <p>本页的代码也是很好的例子：查看源文件就能看到。</p>
              </div>
            </div>
          </div>
        </li>

        <!-- 栏目五：关于我们（面板也可以很简单，只有一两栏） -->
        <li class="mm-item">
          <button class="mm-tab" type="button" aria-expanded="false" aria-controls="mm-about">关于我们</button>
          <div class="mm-panel" id="mm-about">
            <div class="mm-inner">
              <div class="mm-col"><h3>Vantrel 工作室</h3><ul>
                <li><a href="http://www.vantrel.example/">工作室主页</a></li>
                <li><a href="link1.htm">工作室简介</a></li>
                <li><a href="link2.htm">新闻和动态</a></li>
              </ul></div>
              <div class="mm-col"><h3>联系方式</h3><ul>
                <li><a href="mailto:studio@vantrel.example">studio@vantrel.example</a></li>
                <li><a href="http://www.vantrel.example/cgi-bin/aj/gbook.cgi?user=vantrel">给我们留言</a></li>
              </ul></div>
            </div>
          </div>
        </li>
      </ul>
    </nav>

    <!-- 网页搜索：在新窗口里用搜索引擎查，action 可以换成你喜欢的搜索网站 -->
    <form class="mm-search" action="https://www.baidu.com/s" target="_blank" role="search">
      <input type="search" name="wd" placeholder="网页搜索" aria-label="网页搜索">
      <button type="submit">搜索</button>
    </form>
    <div class="mm-ink"></div>
  </div>
</header>

<script>
/*
 * 下拉导航菜单的脚本：找到 #mmNav 里的每个 .mm-item，给它们加上鼠标和键盘的处理。
 * 加减栏目、栏、链接都不用改脚本。
 */
(function () {
  "use strict";

  // ---------- 可以改的设置 ----------
  var SETTINGS = {
    openDelay: 150,      // 鼠标停在栏目按钮上多久（毫秒）才打开面板，免得鼠标路过就弹开
    closeDelay: 320,     // 鼠标离开导航条和面板多久后关上
    narrow: "(max-width: 760px)"   // 和样式里窄屏的宽度一致
  };

  var nav = document.getElementById("mmNav");
  if (!nav) return;
  var top = nav.closest(".mm-top");
  var ink = top.querySelector(".mm-ink");
  var burger = top.querySelector(".mm-burger");
  var items = Array.prototype.slice.call(nav.querySelectorAll(".mm-item"));
  var current = null;            // 当前打开的栏目
  var openTimer = 0, closeTimer = 0;
  var narrow = window.matchMedia(SETTINGS.narrow);

  function tabOf(li) { return li.querySelector(".mm-tab"); }
  function linksOf(li) { return Array.prototype.slice.call(li.querySelectorAll(".mm-panel a")); }

  // ---------- 1. 打开和关闭 ----------
  function openItem(li, pinned) {
    clearTimeout(openTimer);
    clearTimeout(closeTimer);
    if (current && current !== li) closeItem(current);
    li.classList.add("open");
    li.pinned = !!pinned;        // 点按钮打开的是“固定”的：鼠标离开也不关
    tabOf(li).setAttribute("aria-expanded", "true");
    current = li;
    moveInk(tabOf(li));
  }

  function closeItem(li, focusTab) {
    li.classList.remove("open");
    li.pinned = false;
    tabOf(li).setAttribute("aria-expanded", "false");
    if (current === li) { current = null; moveInk(null); }
    if (focusTab) tabOf(li).focus();
  }

  function closeAll() { if (current) closeItem(current); }

  // 当前栏目下面的横线滑到按钮下方
  function moveInk(tab) {
    if (!tab || narrow.matches) { ink.style.opacity = 0; return; }
    var bar = ink.parentNode.getBoundingClientRect(), r = tab.getBoundingClientRect();
    ink.style.left = (r.left - bar.left + 10) + "px";
    ink.style.width = (r.width - 20) + "px";
    ink.style.opacity = 1;
  }

  // ---------- 2. 鼠标：停留打开，离开稍等再关；点按钮固定或关上 ----------
  items.forEach(function (li) {
    li.addEventListener("mouseenter", function () {
      if (narrow.matches) return;
      clearTimeout(openTimer);
      clearTimeout(closeTimer);
      if (current === li) return;
      // 已经有面板开着时直接换过去，不用再等
      openTimer = setTimeout(function () { openItem(li, false); }, current ? 0 : SETTINGS.openDelay);
    });
    tabOf(li).addEventListener("click", function () {
      if (current === li && (li.pinned || narrow.matches)) closeItem(li);
      else openItem(li, true);
    });
  });
  top.addEventListener("mouseleave", function () {
    clearTimeout(openTimer);
    if (narrow.matches || !current || current.pinned) return;
    closeTimer = setTimeout(closeAll, SETTINGS.closeDelay);
  });
  top.addEventListener("mouseenter", function () { clearTimeout(closeTimer); });

  // 点导航条以外的地方，面板关上
  document.addEventListener("click", function (e) {
    if (current && !top.contains(e.target)) closeAll();
  });

  // ---------- 3. 键盘 ----------
  items.forEach(function (li, i) {
    var tab = tabOf(li);
    tab.addEventListener("keydown", function (e) {
      var go = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: items.length - 1 }[e.key];
      if (go !== undefined) {               // 换栏目；原来开着面板的话，新栏目的面板也打开
        e.preventDefault();
        var next = items[(go + items.length) % items.length];
        var wasOpen = !!current;
        tabOf(next).focus();
        if (wasOpen) openItem(next, true);
      } else if (e.key === "ArrowDown") {   // 打开面板，走进第一个链接
        e.preventDefault();
        openItem(li, true);
        linksOf(li)[0].focus();
      } else if (e.key === "Escape" && current) {
        closeItem(current, true);
      }
    });

    var panel = li.querySelector(".mm-panel");
    panel.addEventListener("keydown", function (e) {
      var links = linksOf(li);
      var k = links.indexOf(document.activeElement);
      if (k < 0) return;
      var to = null;
      if (e.key === "ArrowDown") to = links[(k + 1) % links.length];
      else if (e.key === "ArrowUp") to = links[(k - 1 + links.length) % links.length];
      else if (e.key === "Home") to = links[0];
      else if (e.key === "End") to = links[links.length - 1];
      else if (e.key === "ArrowRight" || e.key === "ArrowLeft") {
        // 换到旁边一栏的第一个链接
        var cols = Array.prototype.slice.call(panel.querySelectorAll(".mm-col, .mm-feature")).filter(function (c) {
          return c.querySelector("a");
        });
        var c = cols.indexOf(document.activeElement.closest(".mm-col, .mm-feature"));
        var d = e.key === "ArrowRight" ? 1 : -1;
        to = cols[(c + d + cols.length) % cols.length].querySelector("a");
      } else if (e.key === "Escape") {
        e.preventDefault();
        closeItem(li, true);
        return;
      }
      if (to) { e.preventDefault(); to.focus(); }
    });

    // 焦点进了面板里的链接（例如面板正在合上时按了 Tab），面板就打开
    li.addEventListener("focusin", function (e) {
      if (e.target !== tab && current !== li) openItem(li, true);
    });
    // 用 Tab 键离开这个栏目（焦点到了别处）时关上它的面板
    li.addEventListener("focusout", function (e) {
      if (e.relatedTarget && !li.contains(e.relatedTarget) && current === li) closeItem(li);
    });
  });

  // ---------- 4. 窄屏的“菜单”按钮 ----------
  burger.addEventListener("click", function () {
    var shown = nav.classList.toggle("shown");
    burger.setAttribute("aria-expanded", shown ? "true" : "false");
    if (!shown) closeAll();
  });
  // 宽窄切换或窗口大小变化时，横线跟着按钮走
  window.addEventListener("resize", function () { moveInk(current && tabOf(current)); });
})();
</script>
<!-- ==================== 导航条结束 ==================== -->

<main id="main">
  <div class="hero"><div>
    <h1>让每一个网页都生动起来</h1>
    <p>把鼠标移到上面的“产品”“下载”“支持”上，看看大下拉面板的效果。</p>
    <a class="btn" href="http://www.vantrel.example/">访问 Vantrel 主页</a>
  </div></div>

  <div class="cards">
    <div class="card"><img src="ready_site_feature1.jpg" alt=""><div><h2>鼠标和键盘都能用</h2>
      鼠标停留打开面板，点一下按钮可以让面板一直开着；键盘用 <kbd>Tab</kbd>、方向键和 <kbd>Esc</kbd> 就能走遍所有链接。</div></div>
    <div class="card"><img src="ready_site_feature2.jpg" alt=""><div><h2>分栏随便加</h2>
      每个面板里的栏数不限，多一栏少一栏都会自动排好；不要推荐图片时删掉那一块即可。</div></div>
    <div class="card"><img src="ready_site_feature3.jpg" alt=""><div><h2>手机上也好用</h2>
      窗口窄于 760 像素时，导航收进“菜单”按钮，面板变成一个个竖着打开的列表。</div></div>
  </div>

  <p class="note">本页由 <b>Vantrel网页精品特效</b> 制作。代码较长，请在浏览特效时查看本页源码
    （在网页上点右键选“查看网页源代码”，或按 <kbd>Ctrl</kbd>+<kbd>U</kbd>）：源码开头写明了怎样增删栏目和链接，
    每一段样式和脚本都有中文注释。复制时只要“导航条开始”到“导航条结束”之间的代码、样式开头到“示例正文”之前的样式，
    以及 <code>ready_</code> 开头的图片。</p>
</main>

<footer class="foot">
  <div class="mm-inner">
    <div class="mm-col"><h3>网页特效</h3><ul>
      <li><a href="index1.htm">菜单特效</a></li><li><a href="index2.htm">图片特效</a></li><li><a href="index3.htm">文字特效</a></li></ul></div>
    <div class="mm-col"><h3>帮助</h3><ul>
      <li><a href="link1.htm">新手入门</a></li><li><a href="http://www.vantrel.example/cgi-bin/lb5000/leoboard.cgi">论坛</a></li>
      <li><a href="http://www.vantrel.example/cgi-bin/aj/gbook.cgi?user=vantrel">留言本</a></li></ul></div>
    <div class="mm-col"><h3>联系我们</h3><ul>
      <li><a href="mailto:studio@vantrel.example">studio@vantrel.example</a></li><li><a href="http://www.vantrel.example/">www.vantrel.example</a></li></ul></div>
    <div class="mm-col"><img src="32.gif" width="88" height="31" alt="Vantrel网页精品特效"></div>
  </div>
  <div class="copy">Vantrel 工作室 · Vantrel网页精品特效</div>
</footer>
</body>
</html>
'''

PAGES = [('QQ菜单.htm', QQ_PAGE), ('Windows菜单.htm', WIN_PAGE), ('微软菜单.htm', MS_PAGE)]


def write_page(path, text):
    """Writes a page as the program's data folder holds them: GBK bytes, CR LF line ends."""
    lines = text.split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    data = ''.join(line.rstrip() + '\r\n' for line in lines).encode('gbk')
    with open(path, 'wb') as f:
        f.write(data)


def make(by_dir):
    draw_pictures(by_dir)
    for name, text in PAGES:
        write_page(os.path.join(by_dir, name), text)
