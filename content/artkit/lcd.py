# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The LCD segments: their ink, seven-segment digits and the marks beside them, block lettering, and lcd.svg."""

import math

from artkit.shapes import bounds, disc, limbs, moved, paths, poly
from artkit.svg import document

# The one ink of every handheld's segments. High-quality scaling ANDs each segment pixel with the face underneath
# (bit by bit), so any bit set in the ink comes out where the scenery has it too: a dark olive, a maroon or a
# green depending on what lies behind. Only black reads the same over every part of the scenery.
INK = "#000000"


def seven_segments(x, y, w, h, t, slant=0.1, gap=0.2):
    """Segments a..g of a digit cell at (x, y), w x h, strokes t thick and `gap` strokes apart, leaning right:
    seven figures."""
    g = t * gap
    half = t / 2
    m = y + h / 2

    def sk(px, py):
        return px + (y + h - py) * slant, py

    def horiz(cy, x0, x1):
        return [sk(x0 + g, cy), sk(x0 + g + half, cy - half), sk(x1 - g - half, cy - half), sk(x1 - g, cy),
                sk(x1 - g - half, cy + half), sk(x0 + g + half, cy + half)]

    def vert(cx, y0, y1):
        return [sk(cx, y0 + g), sk(cx + half, y0 + g + half), sk(cx + half, y1 - g - half), sk(cx, y1 - g),
                sk(cx - half, y1 - g - half), sk(cx - half, y0 + g + half)]

    left, right, top, bottom = x + half, x + w - half, y + half, y + h - half
    return [[horiz(top, left, right)], [vert(right, top, m)], [vert(right, m, bottom)], [horiz(bottom, left, right)],
            [vert(left, m, bottom)], [vert(left, top, m)], [horiz(m, left, right)]]


def lead_one(x, y, h, t, slant=0.1, inset=0.4):
    """The tall single bar of the leading '1', its ends `inset` strokes in from the cell's."""
    half = t / 2

    def sk(px, py):
        return px + (y + h - py) * slant, py
    y0, y1 = y + t * inset, y + h - t * inset
    return [[sk(x, y0), sk(x + half, y0 + half), sk(x + half, y1 - half), sk(x, y1), sk(x - half, y1 - half),
             sk(x - half, y0 + half)]]


def colon(x, y, h, t, slant=0.1):
    d = t * 0.62
    return [[(x + (y + h - cy) * slant + d * math.cos(2 * math.pi * i / 12) * 0.5 * 1.6,
              cy + d * math.sin(2 * math.pi * i / 12) * 0.5 * 1.6) for i in range(12)]
            for cy in (y + h * 0.3, y + h * 0.7)]


def letters(a_bar):
    """The block letters on a 4 x 6 grid, as strokes; a_bar is the height of the A's crossbar."""
    return {
        "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, a_bar), (4, a_bar)]],
        "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
        "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
        "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.4), (2.4, 3.4)]],
        "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
        "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
        "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
        "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    }


def lettering(text, x, y, height, weight=0.12, steps=10, a_bar=3.7):
    """Block letters `height` tall with their top-left at (x, y), strokes weight x height thick."""
    u = height / 6
    glyphs = letters(a_bar)
    out = []
    cx = x
    for ch in text:
        if ch == " ":
            cx += 3 * u
            continue
        for line in glyphs[ch]:
            out += limbs([(cx + px * u, y + py * u) for px, py in line], height * weight, steps)
        cx += 6 * u
    return out


def lettering_width(text, height):
    u = height / 6
    return sum(3 * u if ch == " " else 6 * u for ch in text) - 2 * u


def bell(cx, top, size=1.0, angle=0.0):
    """An alarm bell hanging from (cx, top), swung by angle degrees."""
    s = size
    shape = (poly((-5 * s, 5 * s), (5 * s, 5 * s), (13 * s, 13 * s), (17 * s, 38 * s), (25 * s, 46 * s),
                  (-25 * s, 46 * s), (-17 * s, 38 * s), (-13 * s, 13 * s))
             + disc(0, 52 * s, 6 * s) + disc(0, 4 * s, 6 * s))
    return moved(shape, cx, top, angle)


def lcd_document(width, height, segments, count, ink=INK, extra=None):
    """lcd.svg: one group seg-I per segment, in index order; extra[I] is more SVG inside group I."""
    assert sorted(segments) == list(range(count)), sorted(set(range(count)) ^ set(segments))
    extra = extra or {}
    body = "".join(f'<g id="seg-{i}">{paths(segments[i], ink)}{extra.get(i, "")}</g>\n' for i in range(count))
    return document(width, height, body)


def check_inside(segments, window, margin=6):
    """Every segment lies inside the LCD window, clear of its edge."""
    lx, ly, lw, lh = window
    for i, figure in segments.items():
        x0, y0, x1, y1 = bounds(figure)
        assert x0 >= lx + margin and y0 >= ly + margin and x1 <= lx + lw - margin and y1 <= ly + lh - margin, \
            f"segment {i} leaves the window: {x0:.0f},{y0:.0f} - {x1:.0f},{y1:.0f}"
