# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The drawing kit of the bundled art: every art script of content/ draws with it.

- `svg`: numbers, text and the SVG document.
- `shapes`: figures (lists of polygons and circles) and how they are built, turned and placed.
- `lcd`: the LCD segments' ink, digits, lettering and the lcd.svg document.
- `fine`: the finer-drawn look of the fire and ocean handhelds (rounder ends, thinner letters).
- `parts`: what both device bodies are made of: shell colours and the buttons, in a body's finish.
- `plain_face`, `glossy_face`: the two device bodies (fire and ocean; cook and egg).
- `ttf_metrics`: glyph widths read from a TrueType font, for labels that must fit.

The scripts run through content/make_art.py, which puts content/ on the import path.
"""
