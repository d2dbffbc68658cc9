# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""face.svg and lcd.svg of the fire-rescue handheld, drawn by content/make_art.py."""

import math

from artkit.fine import arc_band, capsule, ellipse, lead_one, lettering, seven_segments
from artkit.lcd import lcd_document
from artkit.plain_face import handheld
from artkit.shapes import circle, moved, poly
from artkit.svg import fmt

W, H = 2400, 1440
LX, LY, LW, LH = 620, 250, 1160, 780          # the LCD window in face pixels
GROUND = 760                                  # ground line, LCD coordinates
FIREMEN_X = [288, 616, 924]                   # left, middle, right catching positions
BOUNCE_Y = 622                                # a jumper resting on the stretcher
PALETTE = {"shell_top": "#d6463a", "shell_bottom": "#8f1d16", "shell_edge": "#5e110c",
           "plate": ("#f1e3bf", "#d9c18c", "#c2a669"), "plate_edge": "#8c7442", "title": "#a3231a",
           "print": "#5a3a14", "cap": "#e9dfc9", "cap_down": "#a89f8c", "pad": "#c72f24", "pad_down": "#7e1812",
           "pad_ring": "#a3231a"}


def at(x, y):
    return LX + x, LY + y


# --- figures (own coordinates, centred or standing on 0,0) -------------------------------------------------

def jumper():
    return (circle(0, -25, 10)
            + capsule((0, -13), (0, 8), 8.5)
            + capsule((0, -9), (-21, -24), 4.5) + capsule((0, -9), (21, -22), 4.5)
            + capsule((-2, 8), (-13, 29), 5.5) + capsule((2, 8), (14, 27), 5.5))


def fireman():
    """Standing on 0,0, facing right, hands at (56, -92)."""
    return (circle(0, -126, 15)
            + poly(*[(19 * math.cos(math.pi + math.pi * i / 12), -134 + 17 * math.sin(math.pi + math.pi * i / 12))
                     for i in range(13)])                                     # helmet dome
            + poly((-30, -136), (26, -136), (30, -130), (-26, -128))          # brim
            + poly((-21, -132), (-28, -132), (-30, -112), (-20, -114))        # neck flap
            + poly((-20, -110), (16, -110), (19, -58), (-19, -58))            # coat
            + capsule((6, -102), (32, -80), 8) + capsule((32, -80), (56, -92), 7)
            + capsule((-10, -60), (-22, -10), 10) + capsule((10, -60), (22, -10), 10)
            + poly((-34, -14), (-10, -14), (-8, 0), (-38, 0)) + poly((10, -14), (34, -14), (38, 0), (8, 0)))


def firemen_pair():
    """Two firemen and their stretcher, standing on 0,0, centred."""
    shapes = moved(fireman(), -90, 0) + moved(fireman(), 90, 0, mirror=True)
    stretcher = (capsule((-40, -92), (40, -92), 7)
                 + poly((-36, -94), (36, -94), (30, -80), (0, -74), (-30, -80)))
    return shapes + stretcher


def fallen_jumper():
    """Lying on the ground at 0,0, with little stars over the head; small enough to lie between the
    firemen's boots, since the demonstration may bring them over it."""
    body = (circle(-44, -12, 11)
            + capsule((-30, -10), (6, -8), 9)
            + capsule((-24, -14), (-40, -34), 4.5) + capsule((-20, -6), (-10, 8), 4.5)
            + capsule((6, -8), (36, -18), 5.5) + capsule((6, -6), (40, -2), 5.5))
    star = poly(*[((9 if i % 2 == 0 else 3.5) * math.cos(math.pi * i / 4 - math.pi / 2),
                   (9 if i % 2 == 0 else 3.5) * math.sin(math.pi * i / 4 - math.pi / 2)) for i in range(8)])
    return body + moved(star, -40, -44) + moved(star, -14, -40)


def flame():
    return (poly((-20, 0), (-25, -20), (-13, -44), (-6, -30), (1, -64), (10, -36), (18, -50), (25, -18), (20, 0))
            + ellipse(0, -6, 20, 8))


def bell():
    """A bell hanging from 0,0."""
    return (poly((-6, 4), (6, 4), (14, 14), (18, 40), (26, 48), (-26, 48), (-18, 40), (-14, 14))
            + circle(0, 54, 6))


# --- jumper path ---------------------------------------------------------------------------------------

def path_positions():
    """Centre and tilt of a jumper at every path position 1..23."""
    pos = {1: (152, 396, 0), 2: (152, 150, 0), 3: (202, 262, 60), 4: (236, 378, 120), 5: (262, 500, 200),
           6: (FIREMEN_X[0], BOUNCE_Y, 270)}
    x0, x1, x2 = FIREMEN_X
    for k, (x, y) in enumerate(arc_points(x0, x1, 265, 8)[1:-1], 1):     # 7..13: the long arc
        pos[6 + k] = (x, y, 270 + 45 * k)
    pos[14] = (x1, BOUNCE_Y, 270)
    for k, (x, y) in enumerate(arc_points(x1, x2, 335, 6)[1:-1], 1):     # 15..19: the shorter arc
        pos[14 + k] = (x, y, 270 + 60 * k)
    pos[20] = (x2, BOUNCE_Y, 270)
    pos[21], pos[22], pos[23] = (985, 505, 330), (1042, 440, 30), (1090, 505, 90)
    # The way down to a bounce point and the way up from it pass close by each other; jumpers there can be lit
    # together (and are, with every other one, while the time is set), so they are pushed apart to not touch.
    for p, dx, dy in ((5, -14, -10), (13, -12, 0), (15, 12, 0)):
        x, y, angle = pos[p]
        pos[p] = (x + dx, y + dy, angle)
    return pos


def arc_points(x_from, x_to, top, steps):
    """steps + 1 points evenly spaced along a bounce arc from one stretcher to the next, peaking at top."""
    curve = [(x_from + (x_to - x_from) * i / 1000, BOUNCE_Y - (BOUNCE_Y - top) * math.sin(math.pi * i / 1000))
             for i in range(1001)]
    run = [0.0]
    for (ax, ay), (bx, by) in zip(curve, curve[1:]):
        run.append(run[-1] + math.hypot(bx - ax, by - ay))
    points, i = [], 0
    for k in range(steps + 1):
        while i < 1000 and run[i] < run[-1] * k / steps:
            i += 1
        points.append(curve[i])
    return points


def jumper_segment_index(p):
    return {2: 44, 1: 45}.get(p, p + 43)


# --- the LCD segments ----------------------------------------------------------------------------------

def lcd_segments():
    segs = {}
    # the game marks, top right
    segs[0] = lettering("GAME A", *at(768, 30), 32)
    segs[1] = lettering("GAME B", *at(768, 84), 32)
    # AM, PM, lead one, colon and three digits
    segs[2] = lettering("AM", *at(330, 34), 28)
    segs[3] = lettering("PM", *at(330, 92), 28)
    dx, dy, dw, dh, dt = LX + 424, LY + 24, 68, 122, 15
    segs[4] = lead_one(LX + 400, dy, dh, dt)
    segs[5] = circle(LX + 517, LY + 62, 7) + circle(LX + 512, LY + 108, 7)
    for digit, left in ((13, dx), (20, dx + 118), (27, dx + 206)):
        for i, figure in enumerate(seven_segments(left, dy, dw, dh, dt)):
            segs[digit + i] = figure
    # miss label and marks, far right
    segs[6] = lettering("MISS", *at(1010, 28), 30)
    for index, x in ((10, 1020), (12, 1066), (11, 1112)):
        segs[index] = moved(jumper(), *at(x, 118), angle=20, scale=0.7)
    # alarm: hanger, bell at rest and bell swinging
    segs[7] = capsule(at(268, 22), at(268, 30), 4) + arc_band(*at(268, 22), 5, 11, 180, 360)
    segs[8] = moved(bell(), *at(268, 40))
    segs[9] = moved(bell(), *at(268, 40), angle=-28)
    # the four flames on the burning building
    for index, (x, y) in zip(range(34, 38), ((45, 155), (125, 245), (45, 335), (45, 515))):
        segs[index] = moved(flame(), *at(x, y))
    # fallen jumpers and firemen at the three catching positions
    for i, x in enumerate(FIREMEN_X):
        segs[38 + i] = moved(fallen_jumper(), *at(x, GROUND - 10), scale=0.82)
        segs[41 + i] = moved(firemen_pair(), *at(x, GROUND), scale=0.92)
    # the jumpers along their path
    for p, (x, y, angle) in path_positions().items():
        segs[jumper_segment_index(p)] = moved(jumper(), *at(x, y), angle=angle, scale=1.15)
    return segs


def lcd_svg():
    return lcd_document(W, H, lcd_segments(), 67)


# --- the face ------------------------------------------------------------------------------------------

def scenery():
    """The printed picture behind the segments: burning house, smoke, ground and the ambulance."""
    out = []
    ox, oy = LX, LY

    def r(x, y, w, h, fill, extra=""):
        out.append(f'<rect x="{fmt(ox + x)}" y="{fmt(oy + y)}" width="{fmt(w)}" height="{fmt(h)}" fill="{fill}"{extra}/>')

    # smoke over the house
    for cx, cy, rr in ((60, 40, 50), (120, 26, 40), (20, 70, 36), (175, 46, 30)):
        out.append(f'<circle cx="{ox + cx}" cy="{oy + cy}" r="{rr}" fill="#9aa293" opacity="0.45"/>')
    # the house
    r(0, 60, 176, GROUND - 60, "#c79a83", ' opacity="0.75"')
    r(0, 60, 176, 10, "#9c6d5a", ' opacity="0.8"')
    for row in range(7):
        for x in (20, 100):
            y = 100 + 90 * row
            r(x, y, 52, 58, "#e9c58a", ' opacity="0.7"')
            r(x - 4, y + 56, 60, 6, "#9c6d5a", ' opacity="0.8"')
    # the town far behind, kept pale
    for bx, bw, bh in ((190, 70, 150), (262, 54, 110), (330, 90, 190), (430, 60, 120), (500, 84, 170),
                       (600, 66, 130), (680, 96, 200), (790, 58, 140), (860, 80, 180), (950, 70, 120)):
        r(bx, GROUND - bh, bw, bh, "#b4bda8", ' opacity="0.55"')
        for wy in range(GROUND - bh + 18, GROUND - 30, 34):
            r(bx + 12, wy, bw - 24, 8, "#c9d0bd", ' opacity="0.7"')
    # ground, kerb and grass tufts
    r(0, GROUND, LW, LH - GROUND, "#8d9b7c", ' opacity="0.55"')
    for gx in range(230, 1040, 75):
        out.append(f'<path d="M{ox + gx},{oy + GROUND} l8,-16 l6,16 l6,-12 l5,12 Z" fill="#7e8f6c" opacity="0.6"/>')
    # the ambulance, waiting with its back door open
    ax = 1070
    r(ax, 590, 90, 150, "#eef0ea", ' opacity="0.9"')
    r(ax, 590, 90, 150, "none", ' stroke="#7c857a" stroke-width="3"')
    r(ax, 650, 90, 14, "#d4756b", ' opacity="0.85"')
    r(ax + 4, 596, 34, 44, "#b8cbd3", ' opacity="0.9"')
    r(ax + 56, 600, 24, 18, "#d4756b", ' opacity="0.85"')
    for wx in (ax + 22, ax + 70):
        out.append(f'<circle cx="{ox + wx}" cy="{oy + 742}" r="17" fill="#5c625a" opacity="0.8"/>')
    return "".join(out)


def face_svg():
    return handheld(W, H, (LX, LY, LW, LH), "FIRE RESCUE", "LK-GAME-01", PALETTE, scenery())
