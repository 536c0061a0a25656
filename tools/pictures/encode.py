#!/usr/bin/python3
"""Encodes PNG frames as one looping animated picture (WebP or GIF by the output's suffix).

    encode.py OUT.webp|OUT.gif FPS WIDTHxHEIGHT FRAME.png...

Every frame is scaled to WIDTHxHEIGHT first.
"""
import os
import sys

from PIL import Image


def main() -> int:
    out, fps, size, files = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    width, height = (int(n) for n in size.split("x"))
    frames = [Image.open(f).convert("RGB").resize((width, height), Image.Resampling.LANCZOS) for f in files]
    duration = round(1000 / fps)
    if out.endswith(".gif"):
        frames = [f.quantize(colors=128, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE) for f in frames]
        frames[0].save(out, save_all=True, append_images=frames[1:], duration=duration, loop=0, optimize=True)
    else:
        frames[0].save(out, save_all=True, append_images=frames[1:], duration=duration, loop=0,
                       quality=int(os.environ.get("WEBP_QUALITY", "60")), method=6, minimize_size=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
