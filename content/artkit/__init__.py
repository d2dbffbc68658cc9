"""The drawing kit of the bundled art: every art script of content/ draws with it.

- `svg`: numbers, path data and the SVG document.
- `shapes`: figures (lists of polygons and circles) and how they are built, turned and placed.
- `lcd`: the LCD segments' ink, digits, lettering and the lcd.svg document.
- `fine`: the finer-drawn look of the fire and ocean handhelds (rounder ends, thinner letters).
- `plain_face`, `glossy_face`: the two device bodies with their buttons.
- `ttf_metrics`: glyph widths read from a TrueType font, for labels that must fit.

The scripts run through content/make_art.py, which puts content/ on the import path.
"""
