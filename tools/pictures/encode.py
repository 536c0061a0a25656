#!/usr/bin/python3
"""Encodes PNG frames as one looping animated picture (WebP or GIF by the output's suffix).

    encode.py OUT.webp|OUT.gif FPS WIDTHxHEIGHT FRAME.png...
    encode.py OUT.gif FPS WIDTHxHEIGHT PICTURE.webp     (the same frames in another format)

Every frame is scaled to WIDTHxHEIGHT first. WEBP_QUALITY (0-100, default 60) sets the lossy
quality; WEBP_LOSSLESS=1 keeps every pixel, for a picture of a faint soft gradient, which lossy
coding cuts off with a hard edge and leaves in blocks after it has gone (at several times the size). An animated input gives all its frames, each
repeated for as many steps of 1/FPS seconds as it is shown.
"""
import os
import sys

from PIL import Image


def main() -> int:
    out, fps, size, files = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    width, height = (int(n) for n in size.split("x"))
    duration = round(1000 / fps)
    frames = []
    for f in files:
        with Image.open(f) as im:
            for n in range(getattr(im, "n_frames", 1)):
                im.seek(n)
                steps = max(1, round(im.info.get("duration", duration) / duration)) if im.is_animated else 1
                frame = im.convert("RGB").resize((width, height), Image.Resampling.LANCZOS)
                frames.extend([frame] * steps)
    if out.endswith(".gif"):
        frames = [f.quantize(colors=128, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE) for f in frames]
        frames[0].save(out, save_all=True, append_images=frames[1:], duration=duration, loop=0, optimize=True)
    else:
        lossless = os.environ.get("WEBP_LOSSLESS") == "1"
        frames[0].save(out, save_all=True, append_images=frames[1:], duration=duration, loop=0, lossless=lossless,
                       quality=int(os.environ.get("WEBP_QUALITY", "100" if lossless else "60")), method=6,
                       minimize_size=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
