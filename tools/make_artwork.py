#!/usr/bin/python3
"""Draws the pictures of the data folder by/, the built-in artwork and the desktop icons.

    /usr/bin/python3 tools/make_artwork.py [BYDIR]

Every module in tools/artwork/ has a make(by_dir) that writes its files; they run in
name order. Needs Debian's python3-pil. The output is committed, so building the
program does not need this script; run it again after changing a drawing.
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    by_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(HERE), 'by')
    os.makedirs(by_dir, exist_ok=True)
    folder = os.path.join(HERE, 'artwork')
    sys.path.insert(0, folder)
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.py') or name.startswith('_'):
            continue
        module_spec = importlib.util.spec_from_file_location(name[:-3], os.path.join(folder, name))
        mod = importlib.util.module_from_spec(module_spec)
        module_spec.loader.exec_module(mod)
        mod.make(by_dir)
        print('drew', name)


if __name__ == '__main__':
    main()
