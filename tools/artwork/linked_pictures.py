"""Pictures that many effect texts name by relative path, so their previews are whole.

The small pages they link to (link1.htm to link5.htm, index1.htm to index7.htm, page.htm) are kept
as files in by/.
"""
import os
from PIL import Image, ImageDraw
from _drawing import ORANGE, font, gradient, save_gif

def picture(path, size, top, bottom, label, colours=64, fmt='gif'):
    img = gradient(size, top, bottom)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, size[0] - 1, size[1] - 1], outline=(255, 255, 255))
    f = font(max(10, min(size) // 4))
    box = d.textbbox((0, 0), label, font=f)
    d.text(((size[0] - box[2]) // 2, (size[1] - box[3]) // 2), label, font=f, fill=(255, 255, 255))
    if fmt == 'jpg':
        img.save(path, quality=85)
    else:
        save_gif(img, path, colours=colours)


def make(by_dir):
    j = lambda n: os.path.join(by_dir, n)
    picture(j('img.gif'), (120, 90), (60, 140, 220), (20, 40, 120), '图片')
    picture(j('place.gif'), (100, 60), (120, 200, 120), (20, 100, 40), 'place')
    picture(j('image1.gif'), (160, 120), (240, 120, 60), (140, 30, 20), '图片一')
    picture(j('image2.gif'), (160, 120), (80, 180, 240), (20, 60, 140), '图片二')
    picture(j('image3.gif'), (160, 120), (160, 220, 90), (40, 110, 30), '图片三')
    back = gradient((200, 200), (235, 245, 255), (200, 220, 245))
    back.save(j('back.jpg'), quality=85)
    arrow = Image.new('RGB', (16, 16), (255, 255, 255))
    d = ImageDraw.Draw(arrow)
    d.polygon([(4, 2), (12, 8), (4, 14)], fill=ORANGE)
    save_gif(arrow, j('arrow.gif'), colours=4, transparent=(255, 255, 255))
    tones = [((250, 200, 90), (200, 90, 20)), ((120, 200, 250), (30, 80, 170)), ((170, 230, 140), (40, 120, 50)),
             ((250, 160, 200), (160, 40, 100)), ((200, 180, 250), (80, 50, 160)), ((250, 230, 120), (170, 120, 10)),
             ((150, 230, 220), (20, 120, 120))]
    for i, (a, b) in enumerate(tones, 1):
        picture(j('hhy%d.jpg' % i), (200, 150), a, b, '风景%d' % i, fmt='jpg')
