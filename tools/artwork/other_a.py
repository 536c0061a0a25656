"""The sponsor banner shown before a page's content (it invites a look, never a click to get in)."""
import os
from PIL import ImageDraw
from _drawing import font, gradient, save_gif


def make(by_dir):
    w, h = 468, 60
    img = gradient((w, h), (255, 170, 40), (200, 60, 10))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=(255, 240, 200))
    d.rectangle([8, 8, 52, 52], fill=(255, 255, 255), outline=(120, 40, 0))
    d.text((15, 10), 'V', font=font(34), fill=(200, 60, 10))
    d.text((64, 7), 'Vantrel网页精品特效', font=font(22), fill=(255, 255, 255))
    d.text((66, 35), '135种网页特效  一键复制  立即预览', font=font(14), fill=(255, 245, 220))
    d.rounded_rectangle([370, 16, 456, 44], radius=6, fill=(255, 255, 255))
    d.text((382, 20), '了解一下', font=font(16), fill=(200, 60, 10))
    save_gif(img, os.path.join(by_dir, 'vt_ad_gate468.gif'), colours=64)
