"""The program's own pictures: the main window's background, buttons, intro logo, icon and pointers,
the notices' faces, the splash and launcher pictures and the about window's bulb (all in art/),
and the button hover pictures of the data folder (by/软件/).

The GIF and icon files are written by hand here rather than through PIL's savers, because their
exact layout matters to the program: palette sizes, the one transparent palette entry, GIF89a headers,
and icon files with several images, 4-bit colour and an AND mask.
"""
import colorsys
import math
import os
import struct
from PIL import Image, ImageDraw, ImageFilter
from _drawing import ORANGE, font

# The 16 colours of every 4-bit icon and pointer, so they share one look.
ICON16 = [
    (0, 0, 0), (62, 64, 72), (128, 130, 138), (196, 198, 204),
    (255, 255, 255), (160, 72, 0), (255, 128, 0), (255, 180, 90),
    (255, 226, 100), (24, 28, 46), (64, 96, 150), (156, 196, 238),
    (214, 44, 32), (40, 150, 64), (108, 58, 20), (255, 242, 214),
]


# --- file writers -------------------------------------------------------------------------------

def _lzw(indices, min_size):
    """GIF's variable-width LZW, codes packed least significant bit first."""
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    out = bytearray()
    acc = nbits = 0

    def emit(code, width):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    width = min_size + 1
    table = {}
    nxt = eoi + 1
    emit(clear, width)
    prefix = indices[0]
    for k in indices[1:]:
        key = (prefix, k)
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, width)
        if nxt == 4096:
            emit(clear, width)
            table = {}
            nxt = eoi + 1
            width = min_size + 1
        else:
            table[key] = nxt
            nxt += 1
            if nxt > (1 << width) and width < 12:
                width += 1
        prefix = k
    emit(prefix, width)
    emit(eoi, width)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def write_gif(path, img, transparent=None):
    """Writes a 'P' image as a one-image GIF89a whose global colour table has exactly as many entries
    as the image's palette (a power of two from 2 to 256); transparent is a palette index or None."""
    w, h = img.size
    pal = img.getpalette()
    n = len(pal) // 3
    bits = n.bit_length() - 1
    assert n == 1 << bits and 1 <= bits <= 8, n
    data = img.tobytes()
    assert max(data) < n
    head = b'GIF89a' + struct.pack('<HHBBB', w, h, 0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    head += bytes(pal[: 3 * n])
    gce = b''
    if transparent is not None:
        gce = b'\x21\xf9\x04' + struct.pack('<BHBB', 1, 0, transparent, 0)
    desc = b'\x2c' + struct.pack('<HHHHB', 0, 0, w, h, 0)
    min_size = max(2, bits)
    stream = _lzw(list(data), min_size)
    blocks = bytearray([min_size])
    for i in range(0, len(stream), 255):
        chunk = stream[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    blocks += b'\x00'
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(head + gce + desc + bytes(blocks) + b'\x3b')


def _dib(indices, mask, size, palette, bpp):
    """One icon image: BITMAPINFOHEADER (height doubled), palette, XOR bits and AND mask, bottom-up."""
    w, h = size
    row_xor = ((w * bpp + 31) // 32) * 4
    row_and = ((w + 31) // 32) * 4
    xor = bytearray()
    andm = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(row_xor)
        for x in range(w):
            v = indices[y * w + x]
            if bpp == 8:
                row[x] = v
            else:
                row[x // 2] |= v << (4 if x % 2 == 0 else 0)
        xor += row
        arow = bytearray(row_and)
        for x in range(w):
            if mask[y * w + x]:
                arow[x // 8] |= 0x80 >> (x % 8)
        andm += arow
    ncol = 1 << bpp
    pal = bytearray()
    for i in range(ncol):
        r, g, b = palette[i] if i < len(palette) else (0, 0, 0)
        pal += bytes([b, g, r, 0])
    header = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, bpp, 0, len(xor) + len(andm), 0, 0, ncol, 0)
    return header + bytes(pal) + bytes(xor) + bytes(andm)


def write_icon(path, images, cursor_hotspot=None):
    """images: list of (indices, transparent-mask, (w, h), palette, bpp). A cursor file (type 2) keeps its
    hot spot where an icon file keeps planes and bit count."""
    kind = 2 if cursor_hotspot is not None else 1
    out = struct.pack('<HHH', 0, kind, len(images))
    offset = 6 + 16 * len(images)
    bodies = []
    for indices, mask, (w, h), palette, bpp in images:
        body = _dib(indices, mask, (w, h), palette, bpp)
        colours = (1 << bpp) if bpp < 8 else 0
        if kind == 2:
            a, b = cursor_hotspot
        else:
            a, b = 1, bpp
        out += struct.pack('<BBBBHHII', w % 256, h % 256, colours, 0, a, b, len(body), offset)
        offset += len(body)
        bodies.append(body)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(out + b''.join(bodies))


# --- colour helpers -----------------------------------------------------------------------------

def to_palette(rgb, colours, extra=None, keep=(), focus=()):
    """Quantises an RGB picture to colours entries (no dithering) and returns a 'P' image whose palette
    has exactly colours entries, plus extra appended (a list of RGB) when given. The colours in keep
    are entries of their own, so the studio's orange stays exact; each (box, n) of focus gives n entries
    to that part of the picture alone, so small text among large dark areas keeps its colours."""
    rgb = rgb.convert('RGB')
    entries = list(dict.fromkeys(keep))
    for box, n in focus:
        part = rgb.crop(box).quantize(colors=n, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        pal = part.getpalette()[: 3 * n]
        entries += [c for c in (tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)) if c not in entries]
    room = colours - len(entries)
    q = rgb.quantize(colors=room, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[: 3 * room]
    entries += [c for c in (tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)) if c not in entries]
    entries = entries[:colours]
    entries += [entries[0]] * (colours - len(entries))
    best = {}
    index = bytearray()
    for c in rgb.getdata():
        k = best.get(c)
        if k is None:
            k = best[c] = nearest(c, entries)
        index.append(k)
    out = Image.new('P', rgb.size)
    out.frombytes(bytes(index))
    flat = [v for c in entries for v in c]
    for c in extra or []:
        flat += list(c)
    out.putpalette(flat)
    return out


def keyed(rgb, colours, transparent_mask, key=(255, 0, 255), keep=(), focus=()):
    """A 'P' picture of colours entries in all: colours - 1 for the art, the last one transparent and
    used exactly where transparent_mask is set."""
    p = to_palette(rgb, colours - 1, extra=[key], keep=keep, focus=focus)
    px = p.load()
    m = transparent_mask.load()
    w, h = p.size
    for y in range(h):
        for x in range(w):
            if m[x, y]:
                px[x, y] = colours - 1
    return p


def nearest(c, palette):
    return min(range(len(palette)), key=lambda i: sum((c[k] - palette[i][k]) ** 2 for k in range(3)))


def text_width(text, f):
    box = f.getbbox(text)
    return box[2] - box[0]


def draw_centred(d, box, text, f, fill):
    x0, y0, x1, y1 = box
    b = d.textbbox((0, 0), text, font=f)
    w, h = b[2] - b[0], b[3] - b[1]
    d.text((x0 + (x1 - x0 + 1 - w) // 2 - b[0], y0 + (y1 - y0 + 1 - h) // 2 - b[1]), text, font=f, fill=fill)


def vgrad(size, stops):
    """Vertical gradient through (t, colour) stops."""
    w, h = size
    img = Image.new('RGB', size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                u = (t - t0) / max(1e-9, t1 - t0)
                d.line([(0, y), (w, y)], fill=tuple(int(c0[k] + (c1[k] - c0[k]) * u) for k in range(3)))
                break
    return img


def rounded_mask(size, radius, scale=4):
    """A hard-edged (two-level) mask of a rounded rectangle filling size."""
    w, h = size
    big = Image.new('L', (w * scale, h * scale), 0)
    ImageDraw.Draw(big).rounded_rectangle([0, 0, w * scale - 1, h * scale - 1], radius * scale, fill=255)
    return big.resize(size, Image.Resampling.BOX).point(lambda v: 255 if v >= 128 else 0)


# --- the studio mark ----------------------------------------------------------------------------

def v_shape(W, H):
    """The studio's "V" filling a W x H square: two strokes meeting at the foot, the right one longer,
    in an orange gradient. Returns the RGBA fill (alpha = the V) and its mask."""
    v = Image.new('L', (W, H), 0)
    dv = ImageDraw.Draw(v)
    t = 0.17  # stroke thickness as a share of the width
    top, bottom = 0.18 * H, 0.80 * H
    lx, rx, mx = 0.18 * W, 0.84 * W, 0.50 * W
    dv.polygon([(lx, top), (lx + t * W, top), (mx + 0.02 * W, bottom - 0.16 * H), (mx, bottom),
                (mx - 0.07 * W, bottom)], fill=255)
    dv.polygon([(rx - t * W * 0.8, top - 0.06 * H), (rx + 0.02 * W, top - 0.06 * H), (mx + 0.07 * W, bottom),
                (mx - 0.07 * W, bottom), (mx - 0.04 * W, bottom - 0.1 * H)], fill=255)
    fill = vgrad((W, H), [(0, (255, 214, 110)), (0.45, ORANGE), (1, (196, 70, 0))]).convert('RGBA')
    fill.putalpha(v)
    return fill, v


def v_mark(size, scale=8):
    """The studio's "V" on a dark rounded tile, as an RGBA picture with hard edges (alpha 0 or 255)."""
    w, h = size
    W, H = w * scale, h * scale
    tile = vgrad((W, H), [(0, (54, 58, 70)), (0.5, (26, 28, 36)), (1, (10, 11, 14))]).convert('RGBA')
    d = ImageDraw.Draw(tile)
    r = max(2, min(w, h) // 5) * scale
    fill, v = v_shape(W, H)
    tile.alpha_composite(fill)
    # a thin orange rim just inside the tile's edge
    d.rounded_rectangle([scale // 2, scale // 2, W - 1 - scale // 2, H - 1 - scale // 2], r,
                        outline=(255, 128, 0, 255), width=max(1, scale * 2 // 3))
    small = tile.resize(size, Image.Resampling.LANCZOS)
    small.putalpha(rounded_mask(size, r // scale))
    return small


def icon_image(rgba, palette, bpp):
    """An RGBA picture (alpha 0 or 255) as icon pixel indices into palette plus its AND mask."""
    w, h = rgba.size
    px = rgba.load()
    idx, mask = [], []
    cache = {}
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if a < 128:
                idx.append(0)
                mask.append(1)
            else:
                c = (r, g, b)
                if c not in cache:
                    cache[c] = nearest(c, palette)
                idx.append(cache[c])
                mask.append(0)
    return idx, mask, (w, h), palette, bpp


def icon256(rgba):
    """A 256-entry palette for an RGBA picture (its opaque pixels), index 0 black."""
    solid = Image.new('RGB', rgba.size, (0, 0, 0))
    solid.paste(rgba.convert('RGB'), mask=rgba.split()[3])
    q = solid.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[: 3 * 255]
    colours = [(0, 0, 0)] + [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    colours += [(0, 0, 0)] * (256 - len(colours))
    return colours


# --- pointers -----------------------------------------------------------------------------------

def outlined(shape_rgba, out=32):
    """Shrinks a drawing made at 8x to out x out, makes its edge hard and puts a one-pixel black
    outline around it, so the pointer shows on black as well as on light backgrounds."""
    small = shape_rgba.resize((out, out), Image.Resampling.BOX)
    a = small.split()[3].point(lambda v: 255 if v >= 110 else 0)
    grown = a.filter(ImageFilter.MaxFilter(3))
    res = Image.new('RGBA', (out, out), (0, 0, 0, 0))
    black = Image.new('RGBA', (out, out), (0, 0, 0, 255))
    res.paste(black, mask=grown)
    solid = small.copy()
    solid.putalpha(255)
    res.paste(solid, mask=a)
    return res


def draw_hand(S=8):
    """Pointer A: a hand whose index finger points up and to the left, as layers from the back to
    the front; each part gets its own outline, which draws the gaps between the fingers."""
    W = 48 * S
    u = S * 1.12  # a little larger than the other pointers' units: the hand fills its square
    cx = 12 * u  # left edge of the index finger before turning
    skin, cuff = (255, 250, 238, 255), (255, 128, 0, 255)

    def layer(draw):
        img = Image.new('RGBA', (W, W), (0, 0, 0, 0))
        draw(ImageDraw.Draw(img))
        return img.rotate(28, resample=Image.Resampling.BICUBIC, center=(cx + 2.5 * u, 6 * u))

    layers = [
        # the three bent fingers: knuckles in a row to the right of the index finger
        layer(lambda d: d.rounded_rectangle([cx + 13 * u, 15 * u, cx + 17.5 * u, 22 * u], 2 * u, fill=skin)),
        layer(lambda d: d.rounded_rectangle([cx + 9 * u, 14 * u, cx + 13.5 * u, 22 * u], 2 * u, fill=skin)),
        layer(lambda d: d.rounded_rectangle([cx + 5 * u, 13.5 * u, cx + 9.5 * u, 22 * u], 2 * u, fill=skin)),
        # the back of the hand
        layer(lambda d: d.rounded_rectangle([cx, 19 * u, cx + 17.5 * u, 29 * u], 3.5 * u, fill=skin)),
        # the index finger
        layer(lambda d: d.rounded_rectangle([cx, 5 * u, cx + 5 * u, 24 * u], 1.8 * u, fill=skin)),
        # the thumb, along the left of the hand
        layer(lambda d: d.rounded_rectangle([cx - 3 * u, 18 * u, cx + 2 * u, 23 * u], 2.5 * u, fill=skin)),
        # the cuff
        layer(lambda d: (d.rounded_rectangle([cx + 0.5 * u, 28.5 * u, cx + 17 * u, 33 * u], u, fill=cuff),
                         d.line([(cx + 1 * u, 30 * u), (cx + 16.5 * u, 30 * u)], fill=(255, 190, 100, 255),
                                width=round(u)))),
    ]
    return layers


def hand_pointer():
    small = layered(draw_hand(), 48)
    a = small.split()[3]
    box = a.getbbox()
    res = Image.new('RGBA', (32, 32), (0, 0, 0, 0))
    res.paste(small, (-box[0], -box[1]))
    assert box[2] - box[0] <= 32 and box[3] - box[1] <= 32, box
    # the fingertip ends in the top-left pixel, the pointer's hot spot: close its corner in outline colour
    px = res.load()
    for x, y in ((0, 0), (1, 0), (0, 1)):
        if px[x, y][3] == 0:
            px[x, y] = (0, 0, 0, 255)
    return res


def _canvas(S=8, n=32):
    img = Image.new('RGBA', (n * S, n * S), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def magnifier(S=8):
    """Pointer B: a magnifying glass, its lens round the middle of the picture."""
    img, d = _canvas(S)
    u = S
    # handle first, under the ring
    d.line([(21 * u, 21 * u), (29 * u, 29 * u)], fill=(120, 56, 0, 255), width=int(5.6 * u))
    d.line([(21 * u, 21 * u), (29 * u, 29 * u)], fill=(255, 128, 0, 255), width=int(3.8 * u))
    d.line([(22 * u, 21.4 * u), (28.4 * u, 27.8 * u)], fill=(255, 190, 110, 255), width=int(1.1 * u))
    c, r = 13.5 * u, 10 * u
    d.ellipse([c - r, c - r, c + r, c + r], fill=(110, 114, 124, 255))
    r2 = 8.6 * u
    d.ellipse([c - r2, c - r2, c + r2, c + r2], fill=(210, 214, 222, 255))
    # the glass: a soft blue with a bright gleam at its upper left
    r3 = 7.4 * u
    glass = Image.new('RGBA', img.size, (0, 0, 0, 0))
    gd = ImageDraw.Draw(glass)
    for i in range(40, 0, -1):
        k = i / 40
        col = (int(120 + 110 * (1 - k)), int(170 + 70 * (1 - k)), int(230 + 25 * (1 - k)), 255)
        rr = r3 * k
        off = (1 - k) * 2.5 * u
        gd.ellipse([c - rr - off, c - rr - off, c + rr - off, c + rr - off], fill=col)
    m = Image.new('L', img.size, 0)
    ImageDraw.Draw(m).ellipse([c - r3, c - r3, c + r3, c + r3], fill=255)
    img.paste(glass, mask=m)
    d.arc([c - 5.6 * u, c - 5.6 * u, c + 5.6 * u, c + 5.6 * u], 190, 260, fill=(255, 255, 255, 255), width=int(1.3 * u))
    return img


def sheets(S=8):
    """Pointer C: two sheets of code, one copied from the other."""
    u = S
    back, d = _canvas(S)
    d.rectangle([4 * u, 3 * u, 19 * u, 22 * u], fill=(196, 198, 204, 255))
    for i, y in enumerate(range(7, 20, 3)):
        d.rectangle([7 * u, y * u, (16 - 3 * (i % 2)) * u, (y + 1) * u], fill=(128, 130, 138, 255))
    front, d = _canvas(S)
    d.polygon([(12 * u, 10 * u), (23 * u, 10 * u), (28 * u, 15 * u), (28 * u, 29 * u), (12 * u, 29 * u)],
              fill=(255, 255, 255, 255))
    d.polygon([(23 * u, 10 * u), (23 * u, 15 * u), (28 * u, 15 * u)], fill=(196, 198, 204, 255))
    for i, y in enumerate(range(17, 27, 3)):
        d.rectangle([15 * u, y * u, (25 - 4 * (i % 2)) * u, (y + 1) * u], fill=(255, 128, 0, 255))
    d.rectangle([15 * u, 13.5 * u, 20 * u, 14.5 * u], fill=(255, 128, 0, 255))
    return [back, front]


def choose_list(S=8):
    """Pointer D: a small drop-down list with an arrow on its lit row; the arrow's tip is the middle."""
    u = S
    panel, d = _canvas(S)
    d.rectangle([2 * u, 4 * u, 27 * u, 27 * u], fill=(255, 255, 255, 255))
    d.rectangle([2 * u, 4 * u, 27 * u, 9 * u], fill=(24, 28, 46, 255))
    d.polygon([(21 * u, 5.5 * u), (26 * u, 5.5 * u), (23.5 * u, 8 * u)], fill=(255, 128, 0, 255))
    for i, y in enumerate((11, 15.5, 20.5)):
        if i == 1:
            d.rectangle([2 * u, (y - 1) * u, 27 * u, (y + 3.5) * u], fill=(255, 128, 0, 255))
            d.rectangle([5 * u, (y + 0.8) * u, 18 * u, (y + 1.8) * u], fill=(255, 255, 255, 255))
        else:
            d.rectangle([5 * u, (y + 0.8) * u, (20 - 4 * (i == 2)) * u, (y + 1.8) * u], fill=(128, 130, 138, 255))
    arrow, d = _canvas(S)
    tip = (16 * u, 16 * u)
    d.polygon([tip, (16 * u, 29 * u), (19 * u, 26 * u), (21.5 * u, 31 * u), (24 * u, 30 * u),
               (21.5 * u, 25 * u), (25.5 * u, 25 * u)], fill=(255, 255, 255, 255))
    return [panel, arrow]


def exit_door(S=8):
    """Pointer E: an open door with an arrow going out of it."""
    u = S
    frame, d = _canvas(S)
    d.rectangle([3 * u, 2 * u, 19 * u, 30 * u], fill=(62, 64, 72, 255))
    d.rectangle([5 * u, 4 * u, 17 * u, 30 * u], fill=(255, 242, 214, 255))
    d.polygon([(5 * u, 4 * u), (12 * u, 7 * u), (12 * u, 31 * u), (5 * u, 30 * u)], fill=(160, 72, 0, 255))
    d.rectangle([9.5 * u, 17 * u, 11 * u, 19 * u], fill=(255, 226, 100, 255))
    arrow, d = _canvas(S)
    d.polygon([(13 * u, 14 * u), (23 * u, 14 * u), (23 * u, 9.5 * u), (31 * u, 16.5 * u), (23 * u, 23.5 * u),
               (23 * u, 19 * u), (13 * u, 19 * u)], fill=(255, 128, 0, 255))
    d.line([(14 * u, 15 * u), (24 * u, 15 * u)], fill=(255, 190, 110, 255), width=u)
    return [frame, arrow]


def layered(layers, out):
    """Each layer is outlined on its own, then they are stacked, so an upper part keeps its own edge."""
    res = Image.new('RGBA', (out, out), (0, 0, 0, 0))
    for layer in layers:
        res.alpha_composite(outlined(layer, out))
    return res


# --- faces and the bulb -------------------------------------------------------------------------

def face(smiling, S=8, out=32):
    n = 32 * S
    img = Image.new('RGBA', (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    u = S
    d.ellipse([1 * u, 1 * u, 31 * u, 31 * u], fill=(60, 36, 0, 255))
    glow = vgrad((n, n), [(0, (255, 240, 120)), (0.55, (255, 208, 40)), (1, (240, 150, 0))]).convert('RGBA')
    m = Image.new('L', (n, n), 0)
    ImageDraw.Draw(m).ellipse([2.3 * u, 2.3 * u, 29.7 * u, 29.7 * u], fill=255)
    img.paste(glow, mask=m)
    gleam = Image.new('RGBA', (n, n), (0, 0, 0, 0))
    ImageDraw.Draw(gleam).ellipse([8 * u, 4.2 * u, 17 * u, 8.8 * u], fill=(255, 255, 235, 140))
    img.alpha_composite(gleam)
    eye = (70, 40, 0, 255)
    if smiling:
        d.ellipse([10 * u, 10 * u, 13.6 * u, 15 * u], fill=eye)
        d.ellipse([18.4 * u, 10 * u, 22 * u, 15 * u], fill=eye)
        d.arc([8 * u, 9 * u, 24 * u, 24.5 * u], 25, 155, fill=eye, width=int(2.2 * u))
        cheeks = Image.new('RGBA', (n, n), (0, 0, 0, 0))
        cd = ImageDraw.Draw(cheeks)
        cd.ellipse([5.5 * u, 17 * u, 9.5 * u, 20 * u], fill=(255, 120, 50, 150))
        cd.ellipse([22.5 * u, 17 * u, 26.5 * u, 20 * u], fill=(255, 120, 50, 150))
        img.alpha_composite(cheeks)
    else:
        d.ellipse([10 * u, 11 * u, 13.6 * u, 15.5 * u], fill=eye)
        d.ellipse([18.4 * u, 11 * u, 22 * u, 15.5 * u], fill=eye)
        d.line([(8.5 * u, 9.5 * u), (13.5 * u, 8 * u)], fill=eye, width=int(1.6 * u))
        d.line([(18.5 * u, 8 * u), (23.5 * u, 9.5 * u)], fill=eye, width=int(1.6 * u))
        d.arc([9 * u, 20 * u, 23 * u, 31 * u], 205, 335, fill=eye, width=int(2.2 * u))
    return img.resize((out, out), Image.Resampling.LANCZOS)


def bulb(S=8):
    n = 32 * S
    img = Image.new('RGBA', (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    u = S
    # rays
    for ang in (-150, -115, -90, -65, -30, 0, 180):
        a = math.radians(ang)
        cx, cy = 16 * u, 12 * u
        d.line([(cx + math.cos(a) * 11.5 * u, cy + math.sin(a) * 11.5 * u),
                (cx + math.cos(a) * 14.5 * u, cy + math.sin(a) * 14.5 * u)], fill=(255, 150, 20, 255), width=int(1.6 * u))
    # glass: a ball narrowing to the neck
    d.ellipse([7 * u, 3 * u, 25 * u, 21 * u], fill=(120, 80, 0, 255))
    d.polygon([(10 * u, 17 * u), (22 * u, 17 * u), (20 * u, 24 * u), (12 * u, 24 * u)], fill=(120, 80, 0, 255))
    glass = Image.new('RGBA', (n, n), (0, 0, 0, 0))
    gd = ImageDraw.Draw(glass)
    for i in range(40, 0, -1):
        k = i / 40
        col = (255, int(200 + 55 * (1 - k)), int(40 + 200 * (1 - k) ** 2), 255)
        rr = 8 * u * k
        gd.ellipse([16 * u - rr - (1 - k) * 2 * u, 12 * u - rr - (1 - k) * 2 * u,
                    16 * u + rr - (1 - k) * 2 * u, 12 * u + rr - (1 - k) * 2 * u], fill=col)
    m = Image.new('L', (n, n), 0)
    md = ImageDraw.Draw(m)
    md.ellipse([8.2 * u, 4.2 * u, 23.8 * u, 19.8 * u], fill=255)
    md.polygon([(11.2 * u, 17 * u), (20.8 * u, 17 * u), (19 * u, 23 * u), (13 * u, 23 * u)], fill=255)
    base = Image.new('RGBA', (n, n), (255, 210, 40, 255))
    img.paste(base, mask=m)
    img.paste(glass, mask=Image.composite(m, Image.new('L', (n, n), 0), m))
    # filament
    d.line([(13.5 * u, 22 * u), (13.5 * u, 15 * u), (15 * u, 13 * u), (16 * u, 15 * u), (17 * u, 13 * u),
            (18.5 * u, 15 * u), (18.5 * u, 22 * u)], fill=(220, 110, 0, 255), width=int(0.9 * u), joint='curve')
    # screw base and tip
    d.rounded_rectangle([11.5 * u, 23 * u, 20.5 * u, 28.5 * u], 1.5 * u, fill=(150, 154, 164, 255))
    for y in (24.5, 26.5):
        d.line([(12 * u, y * u), (20 * u, (y + 0.8) * u)], fill=(90, 92, 100, 255), width=int(0.8 * u))
    d.rounded_rectangle([13.5 * u, 28 * u, 18.5 * u, 30.5 * u], 1.2 * u, fill=(70, 72, 80, 255))
    return img.resize((32, 32), Image.Resampling.LANCZOS)


def sheets16(S=8):
    u = S
    back, d = _canvas(S, 16)
    d.rectangle([1 * u, 1 * u, 9 * u, 11 * u], fill=(196, 198, 204, 255))
    d.rectangle([3 * u, 4 * u, 7 * u, 5 * u], fill=(128, 130, 138, 255))
    front, d = _canvas(S, 16)
    d.polygon([(6 * u, 5 * u), (12 * u, 5 * u), (15 * u, 8 * u), (15 * u, 15 * u), (6 * u, 15 * u)],
              fill=(255, 255, 255, 255))
    d.rectangle([8 * u, 9 * u, 13 * u, 10 * u], fill=(255, 128, 0, 255))
    d.rectangle([8 * u, 12 * u, 11 * u, 13 * u], fill=(255, 128, 0, 255))
    return [back, front]


def choose_list16(S=8):
    u = S
    panel, d = _canvas(S, 16)
    d.rectangle([1 * u, 1 * u, 14 * u, 13 * u], fill=(255, 255, 255, 255))
    d.rectangle([1 * u, 1 * u, 14 * u, 4 * u], fill=(24, 28, 46, 255))
    d.rectangle([11 * u, 2 * u, 13 * u, 3 * u], fill=(255, 128, 0, 255))
    d.rectangle([1 * u, 6 * u, 14 * u, 9 * u], fill=(255, 128, 0, 255))
    d.rectangle([3 * u, 10 * u, 9 * u, 11 * u], fill=(128, 130, 138, 255))
    arrow, d = _canvas(S, 16)
    d.polygon([(8 * u, 8 * u), (8 * u, 15 * u), (10 * u, 13.5 * u), (11.5 * u, 16 * u), (12.6 * u, 15.2 * u),
               (11.4 * u, 13 * u), (13.5 * u, 13 * u)], fill=(255, 255, 255, 255))
    return [panel, arrow]


def exit_door16(S=8):
    u = S
    frame, d = _canvas(S, 16)
    d.rectangle([1 * u, 1 * u, 9 * u, 15 * u], fill=(62, 64, 72, 255))
    d.rectangle([2 * u, 2 * u, 8 * u, 15 * u], fill=(255, 242, 214, 255))
    d.polygon([(2 * u, 2 * u), (6 * u, 3.5 * u), (6 * u, 16 * u), (2 * u, 15 * u)], fill=(160, 72, 0, 255))
    arrow, d = _canvas(S, 16)
    d.polygon([(7 * u, 7 * u), (11 * u, 7 * u), (11 * u, 4.5 * u), (15.5 * u, 8.5 * u), (11 * u, 12.5 * u),
               (11 * u, 10 * u), (7 * u, 10 * u)], fill=(255, 128, 0, 255))
    return [frame, arrow]


def to_icon16(rgba):
    """Maps an RGBA pointer picture onto the shared 16 colours, as the icon file will hold it."""
    idx, mask, size, pal, bpp = icon_image(rgba, ICON16, 4)
    out = Image.new('RGBA', size)
    out.putdata([(0, 0, 0, 0) if m else pal[i] + (255,) for i, m in zip(idx, mask)])
    return out


# --- the main window ----------------------------------------------------------------------------

# Places of the main window's controls (left, top, width, height), as the window lays them out.
SELECTOR_TOPS = (23, 48, 72, 96, 120, 144, 168)
SELECTOR = (16, 137, 20)
CODE_VIEW = (171, 24, 217, 175)
COPY_BOX = (10, 196, 61, 24)
PREVIEW_BOX = (70, 196, 60, 25)
MORE_BOX = (192, 200, 106, 19)
PICK_LABEL = (365, 11, 24, 12)
EXIT_LABEL = (363, 209, 25, 13)
TRANSPARENT_PIXELS = 366
BG_KEEP = (ORANGE, (226, 228, 234), (120, 60, 0), (0, 0, 0), (6, 6, 8), (150, 154, 166), (14, 15, 20))


def emblem_mask(size, box):
    """The small "V" of the title strip, cut out of the background (it shows the window colour)."""
    m = Image.new('L', size, 0)
    d = ImageDraw.Draw(m)
    x, y, w, h = box
    d.polygon([(x, y), (x + 3, y), (x + w // 2, y + h - 4), (x + w // 2, y + h - 1)], fill=255)
    d.polygon([(x + w - 1, y), (x + w - 4, y), (x + w // 2, y + h - 4), (x + w // 2, y + h - 1)], fill=255)
    return m


def background():
    W, H = 400, 231  # what the window shows; the picture has one more column and row
    img = vgrad((W, H), [(0, (34, 37, 47)), (0.12, (24, 26, 34)), (1, (9, 10, 13))])
    d = ImageDraw.Draw(img)
    # a faint diagonal sheen across the upper right
    sheen = Image.new('L', (W, H), 0)
    ImageDraw.Draw(sheen).polygon([(240, 0), (330, 0), (190, H), (100, H)], fill=14)
    img.paste(Image.new('RGB', (W, H), (255, 255, 255)), mask=sheen.filter(ImageFilter.GaussianBlur(18)))
    d = ImageDraw.Draw(img)

    # the title strip
    d.rectangle([0, 0, W - 1, 20], fill=(14, 15, 20))
    for x in range(W):
        t = 1 - abs(x - 200) / 200
        d.point((x, 21), fill=(int(90 + 165 * t), int(45 + 83 * t), 0))
    d.line([(0, 22), (W - 1, 22)], fill=(6, 6, 8))

    # the outer frame: a dark line with an orange one inside it
    d.rectangle([0, 0, W - 1, H - 1], outline=(60, 30, 0))
    d.rectangle([1, 1, W - 2, H - 2], outline=(4, 4, 6))

    # the selector panel, with an orange mark in front of each selector
    x0, w, h = SELECTOR
    d.rounded_rectangle([5, 18 + 1, 161, 192], 5, fill=(18, 20, 27), outline=(58, 44, 30))
    for top in SELECTOR_TOPS:
        cy = top + h // 2
        d.polygon([(8, cy - 1), (10, cy - 3), (12, cy - 1), (12, cy), (10, cy + 2), (8, cy)], fill=ORANGE)
        d.line([(x0 - 1, top - 1), (x0 + w, top - 1)], fill=(36, 38, 48))
        d.line([(x0 - 1, top + h), (x0 + w, top + h)], fill=(6, 6, 8))

    # a dim orange glow round the code view, joined to the tab of the colour-picker label
    cx, cy, cw, ch = CODE_VIEW
    d.rectangle([cx - 2, cy - 2, cx + cw + 1, cy + ch], outline=(52, 28, 4))
    d.rectangle([cx - 1, cy - 1, cx + cw, cy + ch - 1], outline=(120, 60, 0))
    px, py, pw, ph = PICK_LABEL
    d.rectangle([px - 2, py - 2, px + pw + 1, cy - 1], outline=(120, 60, 0), fill=(0, 0, 0))

    # the exit label sits in a small orange frame of its own
    ex, ey, ew, eh = EXIT_LABEL
    d.rectangle([ex - 2, ey - 2, ex + ew + 1, ey + eh + 1], outline=(120, 60, 0), fill=(0, 0, 0))

    # the buttons' places: a dark sunken bed under each, so they look set into the panel
    for bx, by, bw, bh in (COPY_BOX, PREVIEW_BOX, MORE_BOX):
        d.rectangle([bx - 1, by - 1, bx + bw, by + bh], fill=(6, 6, 8))
    d.rectangle([COPY_BOX[0] - 1, COPY_BOX[1] - 1, PREVIEW_BOX[0] + PREVIEW_BOX[2], PREVIEW_BOX[1] + PREVIEW_BOX[3]],
                outline=(58, 44, 30))

    # the product name over the code view, the category caption over the selectors
    f13 = font(13)
    name_left = 'Vantrel'
    name_right = '网页精品特效'
    x = cx
    d.text((x, 2), name_left, font=f13, fill=ORANGE)
    x += text_width(name_left, f13) + 1
    d.text((x, 2), name_right, font=f13, fill=(226, 228, 234))
    assert x + text_width(name_right, f13) < px - 6
    d.text((40, 3), '特效分类', font=font(12), fill=(150, 154, 166))

    # small print in the free corner right of the more-effects button
    d.text((305, 204), 'V1.0', font=font(10), fill=(96, 100, 112))
    # a short run of dots between the preview and the more-effects buttons
    for i in range(5):
        xx = 143 + i * 8
        d.point([(xx, 209), (xx + 1, 209), (xx, 210), (xx + 1, 210)], fill=(90 + i * 30, 45 + i * 15, 0))

    # transparent: the emblem and a hairline along the foot of the window, adding up to 366 pixels
    mask = emblem_mask((W, H), (18, 4, 15, 14))
    used = sum(1 for v in mask.getdata() if v)
    rest = TRANSPARENT_PIXELS - used
    assert 150 < rest < 380, rest
    start = (W - rest) // 2
    ImageDraw.Draw(mask).line([(start, 226), (start + rest - 1, 226)], fill=255)
    for hx in (start - 3, start + rest + 2):
        d.point((hx, 226), fill=(120, 60, 0))

    # the picture is one pixel wider and higher than the window: repeat the last column and row
    full = Image.new('RGB', (W + 1, H + 1))
    full.paste(img, (0, 0))
    full.paste(img.crop((W - 1, 0, W, H)), (W, 0))
    full.paste(full.crop((0, H - 1, W + 1, H)), (0, H))
    fmask = Image.new('L', (W + 1, H + 1), 0)
    fmask.paste(mask, (0, 0))
    return keyed(full, 128, fmask, key=(192, 192, 192), keep=BG_KEEP, focus=(((0, 0, W, 23), 40),))


BUTTON_KEEP = (ORANGE, (0, 0, 0), (255, 255, 255), (120, 60, 0), (24, 12, 0))


def button_face(size, caption, lit, arrow=False):
    """A picture button of the main window: dark with an orange rim, or lit orange under the pointer.
    Returns the RGB picture and the mask of its transparent corners."""
    w, h = size
    if lit:
        img = vgrad(size, [(0, (255, 200, 110)), (0.5, (255, 150, 30)), (1, (214, 92, 0))])
        rim, text, shine = (255, 226, 170), (24, 12, 0), (255, 236, 200)
    else:
        img = vgrad(size, [(0, (52, 56, 68)), (0.5, (30, 32, 41)), (1, (12, 13, 17))])
        rim, text, shine = (120, 60, 0), ORANGE, (78, 82, 96)
    d = ImageDraw.Draw(img)
    r = 3 if h > 18 else h // 2
    d.rounded_rectangle([0, 0, w - 1, h - 1], r, outline=rim)
    d.line([(r, 1), (w - 1 - r, 1)], fill=shine)
    f = font(12)
    if arrow:
        tw = text_width(caption, f)
        left = (w - (tw + 9)) // 2
        draw_centred(d, (left, 0, left + tw - 1, h - 1), caption, f, text)
        ax, ay = left + tw + 4, h // 2
        for k in (0, 4):
            d.line([(ax + k, ay - 3), (ax + k + 3, ay), (ax + k, ay + 3)], fill=text)
    else:
        draw_centred(d, (0, 0, w - 1, h - 1), caption, f, text)
    corners = Image.eval(rounded_mask(size, r), lambda v: 255 - v)
    return img, corners


def write_button(path, size, caption, lit, arrow=False, transparent=False):
    img, corners = button_face(size, caption, lit, arrow)
    if transparent:
        write_gif(path, keyed(img, 16, corners, keep=BUTTON_KEEP), transparent=15)
    else:
        black = Image.new('RGB', size, (0, 0, 0))
        img.paste(black, mask=corners)
        write_gif(path, to_palette(img, 16, keep=BUTTON_KEEP))


# --- the logo, the splash and the launcher ------------------------------------------------------

def intro_logo():
    """The studio's logo, 117 x 110: the V over the studio's name on a dark rounded tile."""
    w, h = 117, 110
    S = 4
    big = vgrad((w * S, h * S), [(0, (58, 62, 76)), (0.45, (26, 28, 36)), (1, (8, 9, 12))]).convert('RGBA')
    d = ImageDraw.Draw(big)
    # a soft orange glow behind the V
    glow = Image.new('L', big.size, 0)
    ImageDraw.Draw(glow).ellipse([30 * S, 4 * S, 87 * S, 60 * S], fill=90)
    glow = glow.filter(ImageFilter.GaussianBlur(10 * S))
    big.paste(Image.new('RGBA', big.size, (255, 110, 0, 255)), mask=glow)
    mark, vonly = v_shape(60 * S, 60 * S)
    shadow = Image.new('RGBA', mark.size, (0, 0, 0, 255))
    big.paste(shadow, (int(28.5 * S) + 2 * S, 2 * S + 2 * S), vonly.filter(ImageFilter.GaussianBlur(2 * S)))
    big.alpha_composite(mark, (int(28.5 * S), 2 * S))
    d = ImageDraw.Draw(big)
    r = 14 * S
    d.rounded_rectangle([0, 0, w * S - 1, h * S - 1], r, outline=(255, 128, 0, 255), width=S)
    d.rounded_rectangle([2 * S, 2 * S, (w - 2) * S - 1, (h - 2) * S - 1], r - 2 * S, outline=(70, 40, 10, 255), width=S)
    small = big.resize((w, h), Image.Resampling.LANCZOS).convert('RGB')
    d = ImageDraw.Draw(small)
    f = font(18)
    draw_centred(d, (0, 62, w - 1, 82), 'Vantrel', f, (236, 238, 244))
    d.line([(22, 86), (94, 86)], fill=(120, 60, 0))
    d.line([(40, 86), (76, 86)], fill=ORANGE)
    draw_centred(d, (0, 89, w - 1, 103), '网页精品特效', font(12), (255, 160, 60))
    outside = Image.eval(rounded_mask((w, h), 14), lambda v: 255 - v)
    return small, outside


def rainbow(t):
    r, g, b = colorsys.hsv_to_rgb(t % 1.0, 0.85, 1.0)
    return int(r * 255), int(g * 255), int(b * 255)


def splash_background():
    """366 x 331, placed one pixel up and left of the splash window, whose 365 x 328 it covers but for
    the last two rows. A white field in a rainbow frame, the site's address along the foot."""
    W, H = 366, 331
    S = 2
    big = Image.new('RGB', (W * S, H * S), (255, 255, 255))
    # the frame runs inside the part the window shows: x 1..365, y 1..328 of the picture
    x0, y0, x1, y1 = 5, 5, 361, 324
    cx, cy = (x0 + x1) / 2 * S, (y0 + y1) / 2 * S
    hue = Image.new('RGB', big.size)
    hp = hue.load()
    for y in range(H * S):
        for x in range(W * S):
            hp[x, y] = rainbow(math.atan2(y - cy, x - cx) / (2 * math.pi))
    band = Image.new('L', big.size, 0)
    bd = ImageDraw.Draw(band)
    bd.rounded_rectangle([x0 * S, y0 * S, x1 * S + S - 1, y1 * S + S - 1], 14 * S, fill=255)
    bd.rounded_rectangle([(x0 + 6) * S, (y0 + 6) * S, (x1 - 6) * S + S - 1, (y1 - 6) * S + S - 1], 9 * S, fill=0)
    big.paste(hue, mask=band)
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([(x0 + 8) * S, (y0 + 8) * S, (x1 - 8) * S + S - 1, (y1 - 8) * S + S - 1], 7 * S,
                        outline=(226, 228, 234), width=S)
    img = big.resize((W, H), Image.Resampling.LANCZOS)
    d = ImageDraw.Draw(img)
    # the site's address along the foot, between two short rules
    f = font(12)
    addr = 'www.vantrel.example'
    tw = text_width(addr, f)
    ax = (W - tw) // 2
    d.text((ax, 296), addr, font=f, fill=(96, 100, 112))
    for xa, xb in ((ax - 40, ax - 8), (ax + tw + 8, ax + tw + 40)):
        d.line([(xa, 304), (xb, 304)], fill=(255, 160, 60))
    return img


def welcome_strip():
    w, h = 173, 25
    img = Image.new('RGB', (w, h), (255, 255, 255))
    d = ImageDraw.Draw(img)
    f = font(13)
    parts = [('欢迎使用', (70, 74, 86)), ('Vantrel', ORANGE), ('网页精品特效', (70, 74, 86))]
    widths = [text_width(t, f) for t, _ in parts]
    total = sum(widths)
    assert total <= w - 1, total
    x = (w - total) // 2
    for (t, c), tw in zip(parts, widths):
        b = d.textbbox((0, 0), t, font=f)
        d.text((x - b[0], 2), t, font=f, fill=c)
        x += tw
    for px in range(w):
        t = 1 - abs(px - w / 2) / (w / 2)
        c = tuple(int(255 + (ORANGE[k] - 255) * t) for k in range(3))
        d.point((px, 21), fill=c)
    return img


# --- writing it all -----------------------------------------------------------------------------

def _icon16_images(layers32, layers16):
    return [icon_image(to_icon16(layered(layers32, 32)), ICON16, 4),
            icon_image(to_icon16(layered(layers16, 16)), ICON16, 4)]


def make(by_dir):
    art = os.path.join(os.path.dirname(os.path.abspath(by_dir)), 'art')
    hover = os.path.join(by_dir, '软件')
    os.makedirs(art, exist_ok=True)
    os.makedirs(hover, exist_ok=True)
    j = lambda name: os.path.join(art, name)

    # main window
    write_gif(j('background.gif'), background(), transparent=127)
    logo, outside = intro_logo()
    write_gif(j('intro.gif'), keyed(logo, 256, outside, keep=(ORANGE,)), transparent=255)
    write_button(j('copy.gif'), (59, 22), '复制代码', False)
    write_button(j('preview.gif'), (57, 21), '浏览特效', False)
    write_button(j('more.gif'), (104, 17), '得到更多的特效', False, arrow=True, transparent=True)
    # the hover pictures of the data folder: the normal ones look like the built-in buttons
    write_button(os.path.join(hover, '3.gif'), (59, 22), '复制代码', False)
    write_button(os.path.join(hover, '8.gif'), (59, 22), '复制代码', True)
    write_button(os.path.join(hover, '4.gif'), (57, 21), '浏览特效', False)
    write_button(os.path.join(hover, '7.gif'), (57, 21), '浏览特效', True)
    write_button(os.path.join(hover, '9.gif'), (104, 17), '得到更多的特效', False, arrow=True, transparent=True)
    write_button(os.path.join(hover, '11.gif'), (104, 17), '得到更多的特效', True, arrow=True, transparent=True)

    # window icon and pointers
    write_icon(j('icon.ico'), [icon_image(to_icon16(v_mark((32, 32))), ICON16, 4)])
    write_icon(j('pointer_a.cur'), [icon_image(to_icon16(hand_pointer()), ICON16, 4)], cursor_hotspot=(0, 0))
    glass = outlined(magnifier())
    write_icon(j('pointer_b.ico'), [icon_image(glass, icon256(glass), 8)])
    write_icon(j('pointer_c.ico'), _icon16_images(sheets(), sheets16()))
    write_icon(j('pointer_d.ico'), _icon16_images(choose_list(), choose_list16()))
    write_icon(j('pointer_e.ico'), _icon16_images(exit_door(), exit_door16()))

    # notices and the about window
    face(False).save(j('frown.png'))
    face(True).save(j('smile.png'))
    bulb().save(j('bulb.png'))

    # splash and launcher
    # PNG, not GIF: the splash is the first window, and Qt decodes a PNG in a fraction of the time.
    to_palette(splash_background(), 256, keep=((255, 255, 255),)).save(j('splash_background.png'))
    to_palette(welcome_strip(), 256, keep=(ORANGE, (255, 255, 255))).save(j('welcome.png'))
    small = v_mark((35, 35))
    flat = Image.new('RGB', small.size, (255, 255, 255))
    flat.paste(small.convert('RGB'), mask=small.split()[3])
    corners = small.split()[3].point(lambda v: 0 if v >= 128 else 255)
    write_gif(j('launcher_logo.gif'), keyed(flat, 256, corners, keep=(ORANGE,)), transparent=255)
