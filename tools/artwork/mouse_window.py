"""The site icon that the favourites-icon effect names: favicon.ico, 16 x 16."""
import os
from PIL import Image, ImageDraw


def make(by_dir):
    size = 64  # drawn large, then shrunk, so the edges come out smooth
    img = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2, 2, size - 3, size - 3], radius=14, fill=(58, 111, 184, 255))
    d.rounded_rectangle([2, 2, size - 3, size // 2], radius=14, fill=(106, 159, 224, 255))
    d.rectangle([2, size // 2 - 14, size - 3, size // 2], fill=(106, 159, 224, 255))
    d.rectangle([2, size // 2, size - 3, size - 17], fill=(58, 111, 184, 255))
    # a white "V" for the studio
    d.line([(16, 16), (32, 50), (48, 16)], fill=(255, 255, 255, 255), width=9, joint='curve')
    icon = img.resize((16, 16), Image.LANCZOS)
    icon.save(os.path.join(by_dir, 'favicon.ico'), format='ICO', sizes=[(16, 16)])
