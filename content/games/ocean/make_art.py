# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""face.svg and lcd.svg of the deep-sea treasure handheld, drawn by content/make_art.py."""

import math

from artkit.fine import arc_band, capsule, ellipse, lead_one, lettering, seven_segments
from artkit.lcd import INK, lcd_document
from artkit.plain_face import handheld
from artkit.shapes import circle, moved, poly
from artkit.svg import fmt

W, H = 2400, 1440
LX, LY, LW, LH = 620, 250, 1160, 780          # the LCD window in face pixels
WATER = 150                                   # the sea surface, LCD coordinates
PALETTE = {"shell_top": "#2f6fa8", "shell_bottom": "#123a63", "shell_edge": "#0b2440",
           "plate": ("#e6eef2", "#c3d2db", "#a6bac6"), "plate_edge": "#5f7a8c", "title": "#15456f",
           "print": "#183a55", "cap": "#f0f3f5", "cap_down": "#9aa6ae", "pad": "#f0a322", "pad_down": "#a86a0c",
           "pad_ring": "#15456f"}

# where the diver stands at positions 1 to 5 (feet), and how he leans
DIVER = {1: (318, 470, 0), 2: (440, 700, 0), 3: (600, 712, 0), 4: (760, 700, 0), 5: (905, 500, 0)}
CHEST = (1000, 420, 140, 92)                  # x, y, width, height of the printed chest


def at(x, y):
    return LX + x, LY + y


# --- figures ---------------------------------------------------------------------------------------------

def diver_body(step=0):
    """Helmet, tank, suit and legs of a diver standing on 0,0 and facing right, without arms."""
    stride = 10 if step else 0
    return [arc_band(4, -86, 9, 21, 0, 360, steps=24),           # helmet with its window
            poly((-8, -70), (14, -70), (12, -64), (-6, -64)),   # collar
            poly((-20, -100), (-8, -100), (-8, -52), (-22, -52)),  # air tank
            poly((-12, -66), (16, -66), (18, -34), (-14, -34)),
            capsule((-6, -36), (-10 - stride, -6), 8), capsule((8, -36), (12 + stride, -6), 8),
            poly((-22 - stride, -8), (-2 - stride, -8), (0 - stride, 0), (-24 - stride, 0)),
            poly((2 + stride, -8), (24 + stride, -8), (28 + stride, 0), (0 + stride, 0))]


def diver_arms(pose):
    """Arms of the diver: 'walk', 'up' (on the rope), 'down', 'reach'."""
    shoulder = (6, -62)
    if pose == "up":
        return [capsule(shoulder, (16, -96), 5.5), capsule((-4, -62), (-10, -96), 5.5)]
    if pose == "down":
        return [capsule(shoulder, (14, -36), 5.5), capsule((-4, -62), (-10, -38), 5.5)]
    return [capsule(shoulder, (26, -48), 5.5), capsule((-4, -62), (-16, -44), 5.5)]


def diver(pose="walk", step=0):
    return diver_body(step) + diver_arms(pose)


def bag():
    """A sack of gold hanging from 0,0."""
    return [poly((-6, 0), (6, 0), (4, 6), (14, 16), (16, 30), (8, 38), (-8, 38), (-16, 30), (-14, 16), (-4, 6)),
            capsule((-8, -2), (8, -2), 3)]


def reserve_diver():
    """Head and shoulders of a diver waiting in the boat."""
    return [arc_band(0, -28, 7, 17, 0, 360, steps=24), poly((-20, -12), (20, -12), (24, 6), (-24, 6))]


def tentacle_piece(p, q, r0, r1, bend):
    """One piece of a tentacle: a tapered, slightly curved blob from p to q."""
    (x1, y1), (x2, y2) = p, q
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2
    nx, ny = -(y2 - y1), x2 - x1
    length = math.hypot(nx, ny) or 1
    c = (mx + nx / length * bend, my + ny / length * bend)
    pts = []
    for i in range(9):
        t = i / 8
        ax = (1 - t) ** 2 * x1 + 2 * (1 - t) * t * c[0] + t * t * x2
        ay = (1 - t) ** 2 * y1 + 2 * (1 - t) * t * c[1] + t * t * y2
        pts.append((ax, ay, r0 + (r1 - r0) * t))
    shapes = [capsule((pts[i][0], pts[i][1]), (pts[i + 1][0], pts[i + 1][1]), pts[i][2], pts[i + 1][2])
              for i in range(len(pts) - 1)]
    return shapes


def tentacle(points, r0, r1, bend):
    """Pieces along the points, tapering from r0 to r1. Each piece stops short of the joint by its own
    radius and a little more, so neighbouring pieces never touch: lit together they read as one arm with
    the fine gaps of an LCD, instead of light seams where one piece's soft edge falls on the other."""
    pieces = []
    n = len(points) - 1
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[i + 1]
        d = math.hypot(x2 - x1, y2 - y1)
        ra = r0 + (r1 - r0) * i / n
        rb = r0 + (r1 - r0) * (i + 1) / n
        ux, uy = (x2 - x1) / d, (y2 - y1) / d
        a, b = ra + 4, rb + 4
        pieces.append(tentacle_piece((x1 + ux * a, y1 + uy * a), (x2 - ux * b, y2 - uy * b), ra, rb,
                                     bend if i % 2 == 0 else -bend))
    return pieces


def octopus():
    """The head of the octopus, fixed scenery of the playfield."""
    return [ellipse(600, 292, 98, 80)]


# --- the LCD segments ------------------------------------------------------------------------------------

def lcd_segments():
    segs = {}
    segs[0] = lettering("AM", *at(642, 32), 28)
    segs[1] = lettering("PM", *at(642, 90), 28)
    dy, dw, dh, dt = LY + 22, 68, 122, 15
    segs[2] = lead_one(LX + 712, dy, dh, dt)
    left = LX + 736
    for digit, x in ((3, left), (10, left + 118), (17, left + 206)):
        for i, figure in enumerate(seven_segments(x, dy, dw, dh, dt)):
            segs[digit + i] = figure
    segs[24] = circle(LX + 829, LY + 60, 7) + circle(LX + 824, LY + 106, 7)
    # alarm: the bell, and its ringing waves
    bell = [poly((-6, 0), (6, 0), (14, 10), (18, 36), (26, 44), (-26, 44), (-18, 36), (-14, 10)), circle(0, 50, 6),
            capsule((0, -12), (0, 0), 4)]
    segs[25] = moved(bell, *at(1092, 38))
    segs[26] = (moved([arc_band(0, 0, 36, 44, 150, 210), arc_band(0, 0, 36, 44, -30, 30)], *at(1092, 64)) +
                moved([arc_band(0, 0, 50, 58, 155, 205), arc_band(0, 0, 50, 58, -25, 25)], *at(1092, 64)))
    segs[27] = lettering("GAME A", *at(400, 30), 30)
    segs[28] = lettering("GAME B", *at(400, 82), 30)
    # the octopus head
    segs[29] = moved(octopus(), LX, LY)
    # the boat: two reserves sitting, the diver standing on deck, his two arm poses for emptying the bag
    segs[30] = moved(reserve_diver(), *at(78, 122))
    segs[31] = moved(reserve_diver(), *at(132, 122))
    boat = dict(x=LX + 262, y=LY + 124, scale=0.92, mirror=True)
    segs[32] = moved(diver_body(), **boat)
    segs[34] = moved([capsule((30, -62), (32, -34), 5.5)], **boat)
    segs[33] = moved([capsule((30, -64), (52, -80), 5.5)] + moved(bag(), 62, -76, angle=-120), **boat)
    # the diver along the way and his bag of gold
    for k, (x, y, lean) in DIVER.items():
        pose = "up" if k == 1 else "walk"
        figure = diver_body(step=k % 2) + [capsule((-4, -62), (-16, -44), 5.5)] if k == 5 else diver(pose, k % 2)
        segs[34 + k] = moved(figure, *at(x, y), angle=lean)
        segs[39 + k] = moved(bag(), *at(x - 46, y - 50))
    # at the treasure: reach, grab frames
    x5, y5, _ = DIVER[5]
    # (its arms begin clear of the body, which is lit with them)
    segs[45] = moved([capsule((30, -60), (50, -64), 5.5), capsule((50, -64), (76, -56), 5)], *at(x5, y5))
    segs[46] = moved([capsule((30, -58), (52, -52), 5.5), capsule((52, -52), (78, -34), 5)], *at(x5, y5))
    segs[47] = moved([capsule((30, -66), (40, -92), 5.5), capsule((40, -92), (48, -112), 5)] +
                     moved(bag(), 50, -116), *at(x5, y5))
    # the lost diver, held up between tentacles 3 and 4, and his struggling arms and legs, clear of the tentacles
    # that are lit with him
    hold = dict(x=LX + 670, y=LY + 516, angle=-14, scale=1.0)
    segs[48] = moved([arc_band(0, -30, 9, 21, 0, 360, steps=24), poly((-16, -10), (14, -10), (16, 22), (-14, 22)),
                      poly((-28, -26), (-16, -26), (-16, 14), (-30, 14))], **hold)
    segs[49] = moved([capsule((26, -6), (32, -34), 5.5), capsule((-40, -8), (-44, -32), 5.5),
                      capsule((-8, 38), (-22, 62), 7.5), capsule((8, 38), (24, 60), 7.5)], **hold)
    segs[50] = moved([capsule((26, 0), (38, 10), 5.5), capsule((-40, -2), (-48, 10), 5.5),
                      capsule((-4, 38), (-6, 66), 7.5), capsule((6, 38), (12, 66), 7.5)], **hold)
    # the tentacles, root first; tentacles 1 and 2 share their root
    # (each starts just outside the head, which is lit with them)
    segs[51] = moved(tentacle([(529, 358), (482, 394)], 17, 15, 3), LX, LY)
    t1 = tentacle([(482, 394), (428, 400), (368, 406)], 15, 8, 5)
    t2 = tentacle([(482, 394), (466, 460), (452, 526), (442, 592)], 15, 7, 6)
    t3 = tentacle([(600, 372), (602, 430), (598, 488), (604, 544), (604, 600)], 17, 7, 6)
    t4 = tentacle([(652, 362), (688, 420), (714, 476), (736, 532), (750, 586)], 17, 7, -6)
    t5 = tentacle([(692, 320), (762, 350), (826, 386), (876, 420)], 16, 8, -5)
    for first, pieces in ((52, t1), (54, t2), (57, t3), (61, t4), (65, t5)):
        for i, piece in enumerate(pieces):
            segs[first + i] = moved(piece, LX, LY)
    return segs


def lcd_svg():
    # the octopus's eyes are white, the segments' transparent colour, so the screen shows through them
    eyes = "".join(f'<circle cx="{fmt(LX + x)}" cy="{fmt(LY + 296)}" r="17" fill="#ffffff"/>'
                   f'<circle cx="{fmt(LX + x + 4)}" cy="{fmt(LY + 300)}" r="8" fill="{INK}"/>' for x in (562, 638))
    return lcd_document(W, H, lcd_segments(), 68, extra={29: eyes})


# --- the face --------------------------------------------------------------------------------------------

def scenery():
    """Sky and sea, the boat with its line, the sea floor, the rock with the chest, weed and fish."""
    ox, oy = LX, LY
    out = [f'<rect x="{ox}" y="{oy + WATER}" width="{LW}" height="{LH - WATER}" fill="#a9cfd3" opacity="0.5"/>']
    # waves on the surface
    wave = " ".join(f"q20,-14 40,0" for _ in range(LW // 40))
    out.append(f'<path d="M{ox},{oy + WATER} {wave} L{ox + LW},{oy + WATER + 14} L{ox},{oy + WATER + 14} Z" '
               f'fill="#7fb3bd" opacity="0.55"/>')
    # the boat hull and the diving line
    out.append(f'<path d="M{ox + 20},{oy + 122} L{ox + 340},{oy + 122} L{ox + 306},{oy + 176} L{ox + 52},{oy + 176} Z" '
               f'fill="#b07b4f" opacity="0.8"/>')
    out.append(f'<rect x="{ox + 20}" y="{oy + 118}" width="320" height="10" fill="#7d5232" opacity="0.85"/>')
    out.append(f'<path d="M{ox + 300},{oy + 170} C{ox + 312},{oy + 300} {ox + 290},{oy + 420} {ox + 304},{oy + 660}" '
               f'fill="none" stroke="#8a7a5c" stroke-width="5" stroke-dasharray="14 8" opacity="0.8"/>')
    # sea floor: a valley under the octopus, rising to the rock on the right
    out.append(f'<path d="M{ox},{oy + 680} C{ox + 200},{oy + 660} {ox + 330},{oy + 700} {ox + 440},{oy + 702} '
               f'C{ox + 560},{oy + 716} {ox + 700},{oy + 712} {ox + 800},{oy + 700} '
               f'C{ox + 850},{oy + 690} {ox + 840},{oy + 520} {ox + 870},{oy + 504} '
               f'L{ox + 1160},{oy + 504} L{ox + 1160},{oy + 780} L{ox},{oy + 780} Z" fill="#d9c79a" opacity="0.8"/>')
    out.append(f'<path d="M{ox + 850},{oy + 780} L{ox + 860},{oy + 540} C{ox + 880},{oy + 500} {ox + 1100},{oy + 500} '
               f'{ox + 1160},{oy + 508} L{ox + 1160},{oy + 780} Z" fill="#a99f8a" opacity="0.55"/>')
    # the chest of gold
    cx, cy, cw, ch = CHEST
    out.append(f'<rect x="{ox + cx}" y="{oy + cy + 30}" width="{cw}" height="{ch - 30}" fill="#b8875a" opacity="0.9"/>')
    out.append(f'<path d="M{ox + cx},{oy + cy + 30} C{ox + cx},{oy + cy - 6} {ox + cx + cw},{oy + cy - 6} '
               f'{ox + cx + cw},{oy + cy + 30} Z" fill="#9c6d42" opacity="0.9"/>')
    for gx in range(cx + 14, cx + cw - 10, 22):
        out.append(f'<circle cx="{ox + gx}" cy="{oy + cy + 30}" r="10" fill="#e9c85a" opacity="0.95"/>')
    out.append(f'<rect x="{ox + cx + cw / 2 - 9}" y="{oy + cy + 40}" width="18" height="20" fill="#e9c85a"/>')
    # weed, shells and fish, kept pale so the segments stand out
    for wx, wy, h in ((30, 690, 120), (70, 684, 80), (520, 716, 60), (690, 716, 70), (1120, 512, 60)):
        out.append(f'<path d="M{ox + wx},{oy + wy} c-18,-{h / 3:.0f} 18,-{h / 2:.0f} 0,-{h:.0f} '
                   f'c24,{h / 3:.0f} -8,{h / 2:.0f} 6,{h:.0f} Z" fill="#6f9c6f" opacity="0.6"/>')
    for fx, fy in ((160, 300), (980, 250), (1060, 320)):
        out.append(f'<path d="M{ox + fx},{oy + fy} q22,-16 44,0 l14,-10 l0,20 l-14,-10 q-22,16 -44,0 Z" '
                   f'fill="#6e95a8" opacity="0.55"/>')
    for bx, by, r in ((255, 40, 0), (330, 330, 6), (338, 306, 4), (520, 200, 5), (530, 180, 3)):
        if r:
            out.append(f'<circle cx="{ox + bx}" cy="{oy + by}" r="{r}" fill="none" stroke="#6e95a8" '
                       f'stroke-width="2" opacity="0.7"/>')
    return "".join(out)


def face_svg():
    return handheld(W, H, (LX, LY, LW, LH), "DEEP TREASURE", "LK-GAME-02", PALETTE, scenery())
