#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Draws every generated source of the bundled content: the interface pictures and the base and German manifests
(base/make_art.py), and each handheld's face.svg and lcd.svg (face_svg() and lcd_svg() of games/NAME/make_art.py).
The files it writes are committed; edit the scripts, not the files.

Usage: make_art.py              writes them into content/, over the committed files
       make_art.py --out DIR    writes them into DIR instead, at the same relative paths
       make_art.py --check      draws them into a temporary folder and compares them with the committed files;
                                exit status 1 and one line per file that differs or is missing
"""

import sys

sys.dont_write_bytecode = True  # the package folders stay free of caches: every file there is a build input

import argparse  # noqa: E402
import filecmp  # noqa: E402
import glob  # noqa: E402
import os  # noqa: E402
import tempfile  # noqa: E402

from artkit.scripts import load  # noqa: E402

CONTENT = os.path.dirname(os.path.abspath(__file__))


def write_all(out):
    """Runs every art script with `out` as the content folder."""
    load(os.path.join(CONTENT, "base", "make_art.py")).write_art(out)
    for script in sorted(glob.glob(os.path.join(CONTENT, "games", "*", "make_art.py"))):
        game = os.path.basename(os.path.dirname(script))
        folder = os.path.join(out, "games", game)
        os.makedirs(folder, exist_ok=True)
        art = load(script)
        for name, draw in (("face.svg", art.face_svg), ("lcd.svg", art.lcd_svg)):
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write(draw())


def differences(drawn):
    """The relative paths of the files under `drawn` that are not byte for byte the committed ones."""
    out = []
    for folder, _, files in os.walk(drawn):
        for name in files:
            relative = os.path.relpath(os.path.join(folder, name), drawn)
            committed = os.path.join(CONTENT, relative)
            if not os.path.isfile(committed):
                out.append(f"{relative}: drawn, but not in content/")
            elif not filecmp.cmp(os.path.join(folder, name), committed, shallow=False):
                out.append(f"{relative}: differs from the committed file")
    return sorted(out)


def main():
    parser = argparse.ArgumentParser(description="Draws the generated sources of the bundled content.")
    parser.add_argument("--out", help="write into this folder instead of content/")
    parser.add_argument("--check", action="store_true", help="compare a fresh drawing with the committed files")
    args = parser.parse_args()
    if not args.check:
        write_all(os.path.abspath(args.out) if args.out else CONTENT)
        return 0
    with tempfile.TemporaryDirectory(prefix="lumatik-art-") as drawn:
        write_all(drawn)
        count = sum(len(files) for _, _, files in os.walk(drawn))
        found = differences(drawn)
    for line in found:
        print(line)
    if count == 0:
        print("the art scripts drew nothing")
        return 1
    print(f"{count} files drawn, {len(found)} differ from content/")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
