"""The studio's banner 32.gif (88 x 31, animated), the page tile bg0000000.gif and logo.gif."""
import math
import os
from PIL import Image, ImageDraw
from _drawing import ORANGE, font, gradient, save_gif


def banner_frames():
    frames = []
    big = font(15)
    small = font(9)
    for i in range(8):
        img = gradient((88, 31), (20, 20, 60), (0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rectangle([0, 0, 87, 30], outline=ORANGE)
        shift = int(3 * math.sin(i / 8 * 2 * math.pi))
        d.text((6, 1 + shift // 2), 'Vantrel', font=big, fill=(255, 200 - i * 10, 40))
        d.text((8, 19), '网页精品特效', font=small, fill=(200, 220, 255))
        x = 6 + i * 10
        d.ellipse([x, 26, x + 3, 29], fill=(255, 255, 255))
        frames.append(img.convert('P', palette=Image.Palette.ADAPTIVE, colors=64))
    return frames


def make(by_dir):
    frames = banner_frames()
    frames[0].save(os.path.join(by_dir, '32.gif'), save_all=True, append_images=frames[1:], duration=180, loop=0)

    tile = Image.new('RGB', (64, 64), (250, 246, 236))
    d = ImageDraw.Draw(tile)
    for k in range(0, 64, 16):
        d.line([(k, 0), (k, 63)], fill=(243, 236, 220))
        d.line([(0, k), (63, k)], fill=(243, 236, 220))
    d.point([(8, 8), (40, 40), (24, 56), (56, 24)], fill=(230, 200, 160))
    save_gif(tile, os.path.join(by_dir, 'bg0000000.gif'), colours=16)

    logo = gradient((120, 60), (255, 160, 40), (200, 60, 0))
    d = ImageDraw.Draw(logo)
    d.rectangle([0, 0, 119, 59], outline=(120, 30, 0))
    d.text((12, 8), 'Vantrel', font=font(24), fill=(255, 255, 255))
    d.text((22, 38), '网页精品特效', font=font(12), fill=(255, 240, 200))
    save_gif(logo, os.path.join(by_dir, 'logo.gif'), colours=64)
