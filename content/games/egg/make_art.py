# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""face.svg and lcd.svg of the egg-catching handheld (LK-GAME-04), drawn by content/make_art.py."""

import math

from artkit.glossy_face import arrow, handheld, pad_button, pill_button, pin_button
from artkit.lcd import bell, check_inside, colon, lcd_document, lead_one, lettering, seven_segments
from artkit.shapes import arc_band, capsule, disc, egg_shape, ellipse, limbs, moved, poly
from artkit.svg import fmt, text

W, H = 2400, 1440
WINDOW = LX, LY, LW, LH = 600, 250, 1200, 800
SEGMENTS = 74
GROUND = 772
CENTRE = 600
CHUTE_TOP = {0: 262, 2: 482}                   # left chutes: height at their outer end (x = CHUTE_X0)
CHUTE_X0, CHUTE_X1 = 150, 430                  # outer and inner end of a left chute
CHUTE_DROP = 118                               # how much a chute falls over its length
PALETTE = {"shell_top": "#6fae4a", "shell_bottom": "#3a6e24", "shell_edge": "#244a14",
           "plate": ("#fdf8e4", "#f4e9c2", "#e2d39e"), "plate_edge": "#8c8048", "title": "#3f7a22",
           "print": "#3d4a1c", "bezel": "#27291f", "cap": "#fffbea", "cap_down": "#b9b293",
           "pad": "#f2b31d", "pad_down": "#a5740a"}


def put(shapes, x, y, **kw):
    """Shapes placed at (x, y) of the LCD."""
    return moved(shapes, LX + x, LY + y, **kw)


def mirror_x(x, chute):
    """Chutes 1 and 3 are the right-hand mirror of 0 and 2."""
    return x if chute in (0, 2) else LW - x


def chute_y(chute, x):
    """Height of a chute's surface at the left-side x."""
    top = CHUTE_TOP[0 if chute in (0, 1) else 2]
    return top + (x - CHUTE_X0) * CHUTE_DROP / (CHUTE_X1 - CHUTE_X0)


def egg_position(chute, p):
    """Middle of the egg at position p (1..5) of a chute, and its turn as it rolls."""
    x = 180 + (p - 1) * 58
    y = chute_y(chute, x) - 30
    angle = 18 * p - 8
    return mirror_x(x, chute), y, angle if chute in (0, 2) else -angle


# --- figures (own coordinates) ----------------------------------------------------------------------------

def farmer():
    """The catcher without arms: feet on 0,0, straw hat, looking left (mirror it to look right)."""
    return (ellipse(0, -262, 62, 11) + poly((-32, -268), (-26, -296), (26, -296), (32, -268))  # straw hat
            + disc(0, -236, 26) + poly((-24, -240), (-40, -230), (-24, -222))                # head and nose
            + poly((-34, -206), (34, -206), (40, -110), (-40, -110))                           # shirt
            + poly((-38, -126), (38, -126), (44, -74), (-44, -74))                             # overalls
            + capsule((-20, -76), (-24, -14), 15) + capsule((20, -76), (24, -14), 15)
            + poly((-52, -18), (-12, -18), (-10, 0), (-56, 0)) + poly((12, -18), (50, -18), (54, 0), (10, 0)))


def basket():
    """A basket held by its rim, the rim middle on 0,0."""
    return (poly((-40, -4), (40, -4), (32, 30), (-32, 30)) + capsule((-44, -4), (44, -4), 6)
            + arc_band(0, -4, 25, 32, 180, 360))


def catcher_arm(position):
    """Arms and basket reaching to a chute end: 0 up-left, 1 up-right, 2 down-left, 3 down-right."""
    left = position in (0, 2)
    up = position in (0, 1)
    side = -1 if left else 1
    shoulder = (CENTRE + side * 50, GROUND - 194)   # just clear of the shirt: lit together, they must not overlap
    hand_x = CENTRE + side * 130
    hand_y = GROUND - (382 if up else 160)
    elbow = (CENTRE + side * 84, GROUND - (256 if up else 178))
    arms = limbs([shoulder, elbow, (hand_x, hand_y)], 12) + disc(hand_x, hand_y, 13)
    basket_x = hand_x + side * 26
    return moved(arms, LX, LY) + put(basket(), basket_x, hand_y + 6, angle=side * (14 if up else 6))


def rooster():
    """The half-miss figure: a crowing rooster on the barn's ridge, feet on 0,0, facing right."""
    return (ellipse(-6, -48, 36, 26, angle=-12) + disc(26, -86, 15) + poly((38, -92), (58, -88), (38, -80))
            + poly((18, -100), (22, -114), (28, -104), (32, -116), (36, -100)) + poly((34, -78), (40, -66), (30, -70))
            + poly((-36, -56), (-64, -102), (-48, -62), (-62, -84), (-40, -46)) + capsule((-4, -24), (-8, 0), 4)
            + capsule((8, -24), (10, 0), 4) + capsule((-8, 0), (-18, 0), 3) + capsule((10, 0), (20, 0), 3))


def chick():
    """A hatched chick walking left, feet on 0,0."""
    return (ellipse(0, -22, 20, 16) + disc(-16, -40, 12) + poly((-26, -44), (-40, -40), (-26, -36))
            + poly((10, -30), (26, -38), (18, -22)) + capsule((-4, -8), (-8, 0), 3) + capsule((6, -8), (8, 0), 3))


def shell_halves():
    """The base of a break scene: the two empty shell halves on the ground, 0,0 between them."""
    cup = [[(-18, 0), (-19, -10), (-14, -20), (-8, -12), (-2, -22), (4, -12), (10, -22), (15, -13), (19, -10),
            (18, 0), (10, 6), (-10, 6)]]
    return moved(cup, -50, -6, angle=-30) + moved(cup, 52, -6, angle=34)


def splat():
    """A freshly broken egg: the white spread flat on the ground and the yolk standing in it, 0,0 its middle."""
    white = [[(-34, 0), (-30, -6), (-18, -8), (-10, -12), (4, -9), (16, -12), (28, -7), (35, -2), (30, 4),
              (10, 6), (-12, 6), (-28, 5)]]
    return white + ellipse(0, -12, 14, 11)


def cracked_egg():
    """The miss mark: an egg whose top half is lifted off along a zigzag crack."""
    bottom = [[(-17, 0), (-10, -7), (-4, 0), (3, -7), (10, 0), (17, -6), (18, 4), (12, 16), (0, 21), (-12, 16),
               (-18, 4)]]
    top = [[(-15, -10), (-9, -17), (-3, -10), (4, -17), (10, -10), (15, -15), (12, -28), (0, -36), (-12, -28)]]
    return bottom + moved(top, 2, -4, angle=-14)


# --- the LCD segments -------------------------------------------------------------------------------------

def lcd_segments():
    s = {}
    s[0] = put(lettering("AM", 0, 0, 26), 382, 44)
    s[44] = put(lettering("PM", 0, 0, 26), 382, 92)
    s[41] = put(lettering("GAME A", 0, 0, 28), 830, 38)
    s[42] = put(lettering("GAME B", 0, 0, 28), 830, 90)
    bx, by = 282, 40                                             # the bell swings from (bx, by)
    s[5] = put(bell(0, 0, 1.0), bx, by)                          # pose 1 hangs still and rings to the left,
    s[6] = put(bell(0, 0, 1.0, angle=-18), bx, by)               # pose 2 swings right and rings there
    s[7] = (put(arc_band(0, 0, 44, 51, 150, 205), bx, by + 30)
            + put(arc_band(0, 0, 58, 65, 156, 199), bx, by + 30))
    s[8] = (put(arc_band(0, 0, 44, 51, -25, 30), bx + 6, by + 36)
            + put(arc_band(0, 0, 58, 65, -19, 24), bx + 6, by + 36))
    dy, dh, dw, dt = 24, 124, 72, 16
    s[43] = put(lead_one(0, 0, dh, dt), 470, dy)
    s[20] = put(colon(0, 0, dh, dt), 592, dy)
    for first, left in ((46, 494), (53, 614), (60, 704)):
        for i, seg in enumerate(seven_segments(0, 0, dw, dh, dt)):
            s[first + i] = put(seg, left, dy)
    s[73] = put(lettering("MISS", 0, 0, 28), 1016, 26)
    for index, x in ((9, 1034), (10, 1090), (11, 1146)):
        s[index] = put(cracked_egg(), x, 118)
    s[45] = put(rooster(), CENTRE - 4, 318)
    s[67] = put(farmer(), CENTRE, GROUND)
    s[68] = put(farmer(), CENTRE, GROUND, mirror=True)
    for position, index in enumerate((3, 4, 1, 2)):              # arm segments by catcher position
        s[index] = catcher_arm(position)
    for chute, first in ((2, 21), (3, 26), (0, 31), (1, 36)):
        for p in range(1, 6):
            x, y, angle = egg_position(chute, p)
            s[first + p - 1] = egg_shape(LX + x, LY + y, 20, angle)
    # break scenes: the egg lands under the chute ends and the chick walks off to the outside
    for side, (egg_index, base_index, first) in enumerate(((69, 71, 12), (70, 72, 16))):
        x0 = 400 if side == 0 else LW - 400
        s[egg_index] = put(splat(), x0, GROUND - 2, mirror=side == 1)
        s[base_index] = put(shell_halves(), x0, GROUND - 4, mirror=side == 1)
        for k in range(4):
            x = x0 - 112 - 66 * k if side == 0 else x0 + 112 + 66 * k
            s[first + k] = put(chick(), x, GROUND, mirror=side == 1)
    check_inside(s, WINDOW)
    return s


# --- the face -----------------------------------------------------------------------------------------------

def scenery():
    """The printed farmyard: barn with its ridge, hens on their nests at the chutes' tops, the chutes, grass."""
    out = []

    def shape(d, fill, opacity):
        out.append(f'<path d="{d}" fill="{fill}" opacity="{opacity}"/>')

    def xy(x, y):
        return f"{fmt(LX + x)},{fmt(LY + y)}"

    # barn behind the catcher, its ridge under the rooster
    shape(f"M{xy(470, 420)} L{xy(CENTRE, 322)} L{xy(730, 420)} L{xy(730, GROUND)} L{xy(470, GROUND)} Z",
          "#c6cdb4", 0.7)
    shape(f"M{xy(456, 428)} L{xy(CENTRE, 316)} L{xy(744, 428)} L{xy(734, 436)} L{xy(CENTRE, 332)} "
          f"L{xy(466, 436)} Z", "#9ea68c", 0.8)
    shape(f"M{xy(556, 560)} h88 v{GROUND - 560} h-88 Z", "#aab296", 0.6)
    # ground and grass
    shape(f"M{xy(0, GROUND)} H{fmt(LX + LW)} V{fmt(LY + LH)} H{fmt(LX)} Z", "#a8b393", 0.7)
    for gx in range(20, LW, 64):
        shape(f"M{xy(gx, GROUND)} l8,-18 l6,18 l7,-13 l5,13 Z", "#8f9c78", 0.7)
    # the chutes and the hens that lay onto them
    for chute in range(4):
        x0, x1 = mirror_x(CHUTE_X0, chute), mirror_x(CHUTE_X1, chute)
        y0, y1 = chute_y(chute, CHUTE_X0), chute_y(chute, CHUTE_X1)
        shape(f"M{xy(x0, y0)} L{xy(x1, y1)} L{xy(x1, y1 + 12)} L{xy(x0, y0 + 12)} Z", "#8e977c", 0.85)
        shape(f"M{xy(x0, y0 + 12)} L{xy(x0, y0 + 44)} L{xy(x0 + (6 if chute in (0, 2) else -6), y0 + 44)} "
              f"L{xy(x0 + (6 if chute in (0, 2) else -6), y0 + 12)} Z", "#8e977c", 0.8)
        hx = mirror_x(78, chute)
        nest_y = y0 + 8
        shape(f"M{xy(hx - 62, nest_y - 14)} Q{xy(hx, nest_y + 34)} {xy(hx + 62, nest_y - 14)} Z", "#b2a983", 0.8)
        hen = moved(ellipse(0, -30, 40, 28) + disc(30, -62, 15) + poly((42, -66), (58, -60), (42, -54))
                    + poly((24, -76), (30, -88), (36, -76)) + poly((-36, -40), (-62, -66), (-44, -22)),
                    LX + hx, LY + nest_y - 10, mirror=chute in (1, 3))
        for pts in hen:
            shape("M" + " L".join(f"{fmt(a)},{fmt(b)}" for a, b in pts) + " Z", "#b9c0a6", 0.9)
    return "".join(out)


def buttons(c):
    ink = c["print"]
    right, left = W - 310, 310
    out = []
    for number, label, y in ((1, "GAME A", 300), (2, "GAME B", 430), (3, "TIME", 560)):
        out.append(text(right, y - 18, label, 32, ink, spacing=3))
        out.append(pill_button(number, right - 110, y, 220, 70, c["cap"], c["cap_down"]))
    out.append(text(left, 412, "ALARM", 32, ink, spacing=3))
    out.append(pill_button(4, left - 110, 430, 220, 70, c["cap"], c["cap_down"]))
    out.append(text(left, 548, "ACL", 28, ink, spacing=3))
    out.append(pin_button(5, left, 588, 22))
    pads = ((10, left, 810, -135), (12, left, 1130, 135), (11, right, 810, -45), (13, right, 1130, 45))
    for number, cx, cy, angle in pads:
        out.append(f'<circle cx="{cx}" cy="{cy}" r="132" fill="{c["pad"]}" opacity="0.22"/>')
        out.append(pad_button(number, cx, cy, 112, c["pad"], c["pad_down"], arrow(angle, 78)))
    return "\n".join(out)


def face_svg():
    return handheld(W, H, WINDOW, PALETTE, scenery(), "HEN HOUSE", "LK-GAME-04", buttons(PALETTE))


def lcd_svg():
    return lcd_document(W, H, lcd_segments(), SEGMENTS)
