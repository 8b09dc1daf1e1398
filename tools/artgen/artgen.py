#!/usr/bin/python3
"""Draws the editor's nine images into a folder (default: resources/img of the repository)
and, with --preview, a composite of the editor at its defaults."""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__

from background import build as build_background
from knobs import CAPS, knob_strip
from layout import FILES
from preview import composite
from switches import LAMPS, switch_strip


def save(image, path):
    image.save(path, optimize=True)
    print(f"wrote {path} ({image.width} x {image.height})")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources", "img"))
    parser.add_argument("--preview", help="also write the composite to this file")
    parser.add_argument("--ss", type=int, default=4, help="samples per pixel along each axis")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    for colour in CAPS:
        save(knob_strip(colour, args.ss), os.path.join(args.out, FILES[colour]))
    for kind in LAMPS:
        save(switch_strip(kind, args.ss), os.path.join(args.out, FILES[kind]))
    save(build_background(args.ss), os.path.join(args.out, FILES["background"]))
    if args.preview:
        save(composite(args.out), args.preview)


if __name__ == "__main__":
    main()
