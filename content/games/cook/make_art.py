# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""face.svg and lcd.svg of the cook handheld (LK-GAME-03), drawn by content/make_art.py."""


from artkit.glossy_face import arrow, handheld, pad_button, pill_button, pin_button
from artkit.lcd import bell, check_inside, colon, lcd_document, lead_one, lettering, seven_segments
from artkit.shapes import arc_band, capsule, disc, ellipse, limbs, moved, poly
from artkit.svg import fmt, text

W, H = 2400, 1440
WINDOW = LX, LY, LW, LH = 600, 250, 1200, 800
SEGMENTS = 73
COLUMNS = [250, 480, 710, 940]                # where the pan catches the food of column 0..3
FOOD_Y = [600, 500, 400, 302, 208]             # food heights 0 (in the pan) to 4 (top)
FLOOR = 772
COOK_OFFSET = -132                             # the cook stands left of his pan
PALETTE = {"shell_top": "#f0a640", "shell_bottom": "#b8651a", "shell_edge": "#7a3f0c",
           "plate": ("#fbf3e2", "#f0e0bd", "#dcc698"), "plate_edge": "#9c7b45", "title": "#b24a12",
           "print": "#5b3512", "bezel": "#2c2823", "cap": "#fff6e4", "cap_down": "#b7ab94",
           "pad": "#e0641e", "pad_down": "#94400f"}


def at(x, y):
    return LX + x, LY + y


def put(shapes, x, y, **kw):
    """Shapes given in LCD coordinates placed onto the face."""
    return moved(shapes, LX + x, LY + y, **kw)


# --- figures (own coordinates) ----------------------------------------------------------------------------

def cook_body():
    """The cook without his arms, feet on 0,0, facing right."""
    return (disc(0, -188, 23)                                              # head
            + disc(-16, -244, 17) + disc(4, -256, 19) + disc(20, -240, 15)  # puffed hat
            + poly((-26, -246), (26, -246), (24, -208), (-24, -208))          # hat band
            + poly((18, -196), (30, -188), (18, -182))                        # nose
            + poly((-28, -160), (26, -160), (34, -86), (-34, -86))           # jacket
            + poly((-22, -120), (30, -120), (36, -70), (-30, -70))           # apron
            + capsule((-14, -84), (-20, -14), 12) + capsule((14, -84), (20, -14), 12)
            + poly((-40, -16), (-8, -16), (-6, 0), (-44, 0)) + poly((8, -16), (38, -16), (46, 0), (6, 0)))


HANDLE_END = (-80, 6)                          # where the cook holds his pan, from the pan's middle


def pan(angle):
    """A pan at 0,0 (its middle), handle to the left, turned by angle."""
    shape = (poly((-54, -8), (54, -8), (48, 8), (36, 14), (-36, 14), (-48, 8)) + capsule((-50, 0), HANDLE_END, 6))
    return moved(shape, angle=angle)


def cook_arm(column, tossing):
    """The arm and pan of the cook at a column; the pan middle sits under the column, the arm starts just clear of
    the jacket (lit together, arm and body must not overlap)."""
    x = COLUMNS[column]
    body_x = x + COOK_OFFSET
    shoulder = (body_x + 45, FLOOR - 146)
    pan_x, pan_y, angle = (x + 4, FLOOR - 160, -16) if tossing else (x, FLOOR - 124, 0)
    hand = moved([[HANDLE_END]], pan_x, pan_y, angle)[0][0]
    elbow = ((shoulder[0] + hand[0]) / 2 - 4, max(shoulder[1], hand[1]) + 16)
    arm = limbs([shoulder, elbow, hand], 10) + disc(hand[0], hand[1], 11)
    return moved(arm, LX, LY) + put(pan(angle), pan_x, pan_y)


def sausage():
    return capsule((-34, 0), (34, 0), 15) + capsule((34, 0), (46, -4), 4) + capsule((-34, 0), (-46, -4), 4)


def fish():
    return (ellipse(-6, 0, 36, 17) + poly((24, 0), (50, -18), (44, 0), (50, 18))
            + poly((-12, -14), (6, -24), (12, -12)))


def steak():
    return (poly((-40, -10), (-28, -24), (0, -26), (26, -20), (42, -4), (36, 16), (10, 24), (-20, 22), (-40, 10))
            + capsule((22, -14), (30, 4), 6))


def drumstick():
    return (ellipse(-12, 0, 30, 21) + capsule((12, 0), (40, 0), 7) + disc(44, -7, 7) + disc(44, 7, 7))


FOODS = [sausage, fish, steak, drumstick]
FOOD_TILT = [0, 28, 62, 104, 150]                 # the food turns over as it flies


def mouse(carrying=True):
    """A running mouse facing right, feet on 0,0; it carries a scrap of food."""
    shape = (ellipse(0, -18, 30, 17) + disc(28, -24, 13) + poly((36, -30), (54, -22), (36, -16))
             + disc(22, -40, 9) + limbs([(-28, -16), (-46, -8), (-62, -16)], 3.5)
             + capsule((-14, -6), (-20, 0), 5) + capsule((12, -6), (18, 0), 5))
    if carrying:
        shape += ellipse(58, -16, 12, 8, angle=20)
    return shape


def peeking_mouse():
    """A mouse looking out of its hole to the right, bottom on 0,0."""
    return (ellipse(-4, -20, 20, 17) + poly((8, -32), (34, -18), (8, -8)) + ellipse(-6, -40, 8, 12, angle=-20)
            + capsule((4, -4), (16, -2), 5) + capsule((-14, -4), (-2, -2), 5))


def miss_mark():
    """A small sitting mouse: one for every food the mice carried off."""
    return (ellipse(0, -14, 17, 14) + poly((10, -26), (30, -16), (10, -8)) + ellipse(2, -30, 6, 9, angle=-15)
            + limbs([(-16, -8), (-26, 0), (-36, -6)], 3))


def cat(grabbing):
    """The cat on its shelf, sitting on 0,0 and facing right; grabbing, it leans out with a paw."""
    if not grabbing:
        return (ellipse(0, -42, 30, 44) + disc(10, -104, 24) + poly((-6, -120), (-2, -146), (12, -124))
                + poly((16, -124), (30, -144), (32, -116)) + capsule((14, -6), (28, -4), 7)
                + capsule((-4, -4), (14, -2), 7) + limbs([(-26, -10), (-44, 6), (-48, 46)], 6))
    return (ellipse(10, -40, 40, 30, angle=-22) + disc(52, -82, 24) + poly((34, -96), (38, -124), (52, -104))
            + poly((56, -104), (72, -126), (76, -96)) + limbs([(38, -56), (62, -64), (92, -76)], 7)
            + capsule((92, -76), (130, -84), 7) + capsule((130, -84), (138, -86), 10)
            + limbs([(-20, -24), (-44, -4), (-50, 40)], 6)
            + capsule((-10, -6), (10, -2), 7))


# --- the LCD segments -------------------------------------------------------------------------------------

def lcd_segments():
    s = {}
    cat_x, shelf = 62, 466
    s[0] = put(cat(False), cat_x, shelf)
    s[1] = put(cat(True), cat_x, shelf)
    s[2] = put(lettering("AM", 0, 0, 26), 372, 44)
    s[3] = put(lettering("PM", 0, 0, 26), 372, 92)
    s[4] = put(lettering("GAME A", 0, 0, 28), 830, 38)
    s[5] = put(lettering("GAME B", 0, 0, 28), 830, 90)
    s[6] = put(bell(0, 0, 1.0), 296, 44)
    s[7] = (put(arc_band(0, 0, 50, 58, 200, 250), 296, 82) + put(arc_band(0, 0, 50, 58, 290, 340), 296, 82)
            + put(arc_band(0, 0, 66, 74, 205, 245), 296, 82) + put(arc_band(0, 0, 66, 74, 295, 335), 296, 82))
    dy, dh, dw, dt = 24, 124, 72, 16
    s[8] = put(lead_one(0, 0, dh, dt), 470, dy)
    s[9] = put(colon(0, 0, dh, dt), 592, dy)
    for first, left in ((31, 494), (38, 614), (45, 704)):
        for i, seg in enumerate(seven_segments(0, 0, dw, dh, dt)):
            s[first + i] = put(seg, left, dy)
    s[72] = put(lettering("MISS", 0, 0, 28), 1016, 26)
    for index, x in ((18, 1034), (17, 1090), (16, 1146)):
        s[index] = put(miss_mark(), x, 126)
    # the mouse: peeking from its hole, at the dropped food under each column, and home with its loot
    s[10] = put(peeking_mouse(), 36, FLOOR + 2)
    for k, x in enumerate(COLUMNS):
        s[11 + k] = put(mouse(), x - 16, FLOOR + 2, scale=0.9)   # between this cook's heels and the next one's toes
    s[15] = put(mouse(), 1090, FLOOR + 2, scale=0.9)
    for c, x in enumerate(COLUMNS):
        s[19 + c] = put(cook_body(), x + COOK_OFFSET, FLOOR)
        s[23 + c] = cook_arm(c, True)
        s[27 + c] = cook_arm(c, False)
        for h, y in enumerate(FOOD_Y):
            wobble = (-8, 6, 12, 6, 0)[h]
            s[52 + 5 * c + h] = put(FOODS[c](), x + wobble, y, angle=FOOD_TILT[h])
    check_inside(s, WINDOW)
    return s


# --- the face -----------------------------------------------------------------------------------------------

def scenery():
    """The printed kitchen behind the segments: tiled wall, the cat's shelf, mouse holes, a window, the floor."""
    out = []

    def rect(x, y, w, h, fill, extra=""):
        out.append(f'<rect x="{fmt(LX + x)}" y="{fmt(LY + y)}" width="{fmt(w)}" height="{fmt(h)}" fill="{fill}"{extra}/>')

    for row, y in enumerate(range(480, FLOOR - 20, 46)):      # wall tiles behind the cooks
        for x in range(0 if row % 2 == 0 else -40, LW, 80):
            rect(max(x, 0) + 2, y + 2, min(76, LW - max(x, 0) - 4, x + 76 - max(x, 0)), 42, "#c3cdbb", ' opacity="0.45"')
    rect(0, FLOOR - 20, LW, 14, "#a9b39e", ' opacity="0.6"')   # skirting board
    for i, x in enumerate(range(0, LW, 60)):                    # floor boards
        rect(x, FLOOR - 6, 58, LH - FLOOR + 6, "#b3bba5" if i % 2 else "#bfc6b1", ' opacity="0.7"')
    for hx in (40, 1150):                                       # mouse holes
        out.append(f'<path d="M{fmt(LX + hx - 34)},{fmt(LY + FLOOR - 6)} v-30 a34,34 0 0 1 68,0 v30 Z" '
                   f'fill="#7d8572" opacity="0.55"/>')
    rect(0, 466, 178, 12, "#9aa48e", ' opacity="0.8"')          # the cat's shelf
    for bx in (30, 148):
        out.append(f'<path d="M{fmt(LX + bx)},{fmt(LY + 478)} l0,40 l-14,0 Z" fill="#9aa48e" opacity="0.8"/>')
    rect(1010, 190, 170, 190, "#c9d7d8", ' opacity="0.6"')      # window with its cross
    rect(1010, 190, 170, 190, "none", ' stroke="#97a495" stroke-width="8" opacity="0.7"')
    rect(1091, 190, 8, 190, "#97a495", ' opacity="0.7"')
    rect(1010, 281, 170, 8, "#97a495", ' opacity="0.7"')
    return "".join(out)


def buttons(c):
    ink = c["print"]
    right, left = W - 310, 310
    out = []
    for number, label, y in ((1, "GAME A", 330), (2, "GAME B", 486), (3, "TIME", 642)):
        out.append(text(right, y - 20, label, 34, ink, spacing=3))
        out.append(pill_button(number, right - 116, y, 232, 76, c["cap"], c["cap_down"]))
    out.append(text(left, 466, "ALARM", 34, ink, spacing=3))
    out.append(pill_button(4, left - 116, 486, 232, 76, c["cap"], c["cap_down"]))
    out.append(text(left, 622, "ACL", 28, ink, spacing=3))
    out.append(pin_button(5, left, 662, 24))
    for number, cx, angle, label in ((6, left, 180, "LEFT"), (7, right, 0, "RIGHT")):
        out.append(f'<circle cx="{cx}" cy="1030" r="160" fill="{c["pad"]}" opacity="0.22"/>')
        out.append(pad_button(number, cx, 1030, 134, c["pad"], c["pad_down"], arrow(angle, 92)))
        out.append(text(cx, 1232, label, 34, ink, spacing=4))
    return "\n".join(out)


def face_svg():
    return handheld(W, H, WINDOW, PALETTE, scenery(), "CHEF'S TOSS", "LK-GAME-03", buttons(PALETTE))


def lcd_svg():
    return lcd_document(W, H, lcd_segments(), SEGMENTS)
