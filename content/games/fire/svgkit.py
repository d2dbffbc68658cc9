"""Small drawing kit for the handheld faces and their LCD segments.

Shapes are lists of primitives in a figure's own coordinates; `place` turns them into SVG path data at a
position, angle and scale. Every primitive becomes its own <path>, so overlapping parts never cut holes
into each other. The ocean art imports this file too.
"""

import math

INK = "#1d2320"


def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


# --- primitives -------------------------------------------------------------------------------------------

def poly(*points):
    return ("poly", [tuple(p) for p in points])


def circle(cx, cy, r):
    return ("circle", (cx, cy), r)


def ellipse(cx, cy, rx, ry, steps=36):
    return poly(*[(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
                  for i in range(steps)])


def capsule(p, q, r, r2=None):
    """A thick line from p to q with round ends; r2 tapers it towards q."""
    r2 = r if r2 is None else r2
    (x1, y1), (x2, y2) = p, q
    a = math.atan2(y2 - y1, x2 - x1)
    pts = []
    for i in range(13):
        t = a + math.pi / 2 + math.pi * i / 12
        pts.append((x1 + r * math.cos(t), y1 + r * math.sin(t)))
    for i in range(13):
        t = a - math.pi / 2 + math.pi * i / 12
        pts.append((x2 + r2 * math.cos(t), y2 + r2 * math.sin(t)))
    return poly(*pts)


def polyline(points, r):
    """A thick polyline: capsules joined at the corners."""
    return [capsule(points[i], points[i + 1], r) for i in range(len(points) - 1)]


def arc_band(cx, cy, r_in, r_out, a0, a1, steps=16):
    """A ring sector between angles a0 and a1 (degrees, clockwise from the x axis in screen terms)."""
    outer = [(cx + r_out * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
              cy + r_out * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    inner = [(cx + r_in * math.cos(math.radians(a1 - (a1 - a0) * i / steps)),
              cy + r_in * math.sin(math.radians(a1 - (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return poly(*(outer + inner))


# --- placing ----------------------------------------------------------------------------------------------

def moved(shapes, x=0.0, y=0.0, angle=0.0, scale=1.0, mirror=False):
    """The shapes turned by angle (degrees), scaled, mirrored and moved to (x, y), still as primitives."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def tr(px, py):
        if mirror:
            px = -px
        px, py = px * scale, py * scale
        return x + px * ca - py * sa, y + px * sa + py * ca

    out = []
    for s in flatten(shapes):
        if s[0] == "poly":
            pts = [tr(*p) for p in s[1]]
            out.append(("poly", pts[::-1] if mirror else pts))
        else:
            out.append(("circle", tr(*s[1]), s[2] * scale))
    return out


def place(shapes, x=0.0, y=0.0, angle=0.0, scale=1.0, mirror=False):
    """Path data strings of the shapes, moved as `moved` does."""
    out = []
    for s in moved(shapes, x, y, angle, scale, mirror):
        if s[0] == "poly":
            out.append("M" + " L".join(f"{fmt(a)},{fmt(b)}" for a, b in s[1]) + " Z")
        else:
            (cx, cy), r = s[1], s[2]
            out.append(f"M{fmt(cx - r)},{fmt(cy)} a{fmt(r)},{fmt(r)} 0 1,0 {fmt(2 * r)},0 "
                       f"a{fmt(r)},{fmt(r)} 0 1,0 {fmt(-2 * r)},0 Z")
    return out


def flatten(shapes):
    if isinstance(shapes, tuple):
        return [shapes]
    out = []
    for s in shapes:
        out.extend(flatten(s))
    return out


def paths(ds, fill=INK, extra=""):
    return "".join(f'<path d="{d}" fill="{fill}"{extra}/>' for d in ds)


# --- seven-segment digits ---------------------------------------------------------------------------------

def seven_segments(x, y, w, h, t, slant=0.08):
    """The seven segments a..g of a digit cell at (x, y) of size w x h, as lists of points."""
    g = t * 0.18  # gap between neighbouring segments
    m = y + h / 2
    half = t / 2

    def sk(px, py):  # italic slant: top leans right
        return px + (y + h - py) * slant, py

    def horiz(cy, x0, x1):
        return [sk(x0 + g, cy), sk(x0 + g + half, cy - half), sk(x1 - g - half, cy - half), sk(x1 - g, cy),
                sk(x1 - g - half, cy + half), sk(x0 + g + half, cy + half)]

    def vert(cx, y0, y1):
        return [sk(cx, y0 + g), sk(cx + half, y0 + g + half), sk(cx + half, y1 - g - half), sk(cx, y1 - g),
                sk(cx - half, y1 - g - half), sk(cx - half, y0 + g + half)]

    left, right, top, bottom = x + half, x + w - half, y + half, y + h - half
    return [
        horiz(top, left, right),       # a
        vert(right, top, m),           # b
        vert(right, m, bottom),        # c
        horiz(bottom, left, right),    # d
        vert(left, m, bottom),         # e
        vert(left, top, m),            # f
        horiz(m, left, right),         # g
    ]


def lead_one(x, y, h, t, slant=0.08):
    """The single 'figure one' segment in front of the digits: one tall bar."""
    half = t / 2

    def sk(px, py):
        return px + (y + h - py) * slant, py
    return [sk(x, y + t * 0.3), sk(x + half, y + t * 0.3 + half), sk(x + half, y + h - t * 0.3 - half),
            sk(x, y + h - t * 0.3), sk(x - half, y + h - t * 0.3 - half), sk(x - half, y + t * 0.3 + half)]


def points_path(pts):
    return "M" + " L".join(f"{fmt(a)},{fmt(b)}" for a, b in pts) + " Z"


# --- a small block lettering for the LCD marks ------------------------------------------------------------

LETTERS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.4), (2.4, 3.4)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
}


def lettering(text, x, y, height, weight=0.11):
    """Shapes of text in the block letters, top-left at (x, y), letters `height` tall."""
    u = height / 6
    r = height * weight
    shapes = []
    cx = x
    for ch in text:
        if ch == " ":
            cx += 3 * u
            continue
        for line in LETTERS[ch]:
            shapes += polyline([(cx + px * u, y + py * u) for px, py in line], r)
        cx += 6 * u
    return shapes


def lettering_width(text, height):
    u = height / 6
    return sum(3 * u if ch == " " else 6 * u for ch in text) - 2 * u


# --- device buttons ---------------------------------------------------------------------------------------

def pill_button(number, x, y, w, h, cap, cap_dark, rim="#2a2a2a"):
    """A flat oblong button: a dark well, a raised cap (when-up) and a pushed-in cap (when-down)."""
    r = h / 2
    return (f'<g id="button-{number}">'
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{rim}"/>'
            f'<g class="when-up">'
            f'<rect x="{fmt(x + 5)}" y="{fmt(y + 3)}" width="{fmt(w - 10)}" height="{fmt(h - 12)}" rx="{fmt(r - 6)}" '
            f'fill="{cap}"/>'
            f'<rect x="{fmt(x + 14)}" y="{fmt(y + 8)}" width="{fmt(w - 28)}" height="{fmt(h * 0.22)}" '
            f'rx="{fmt(h * 0.11)}" fill="#ffffff" opacity="0.35"/>'
            f'</g>'
            f'<g class="when-down">'
            f'<rect x="{fmt(x + 7)}" y="{fmt(y + 9)}" width="{fmt(w - 14)}" height="{fmt(h - 14)}" rx="{fmt(r - 7)}" '
            f'fill="{cap_dark}"/>'
            f'</g></g>')


def round_button(number, cx, cy, r, cap, cap_dark, mark_shapes, rim="#262626"):
    """A large round button with a printed mark; pressed, the cap sinks and darkens."""
    up = paths(place(mark_shapes, cx, cy - 6), "#ffffff", ' opacity="0.75"')
    down = paths(place(mark_shapes, cx, cy + 4, scale=0.96), "#ffffff", ' opacity="0.5"')
    return (f'<g id="button-{number}">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{rim}"/>'
            f'<g class="when-up">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy - 6)}" r="{fmt(r - 12)}" fill="{cap}"/>'
            f'<ellipse cx="{fmt(cx - r * 0.25)}" cy="{fmt(cy - r * 0.42)}" rx="{fmt(r * 0.45)}" ry="{fmt(r * 0.22)}" '
            f'fill="#ffffff" opacity="0.28"/>{up}</g>'
            f'<g class="when-down">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy + 4)}" r="{fmt(r - 16)}" fill="{cap_dark}"/>{down}</g></g>')


def pin_button(number, cx, cy, r):
    """The recessed reset pin: a small hole with a pin head that sinks when pressed."""
    return (f'<g id="button-{number}">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="#1a1a1a"/>'
            f'<g class="when-up"><circle cx="{fmt(cx)}" cy="{fmt(cy - 2)}" r="{fmt(r * 0.55)}" fill="#8d8d8d"/>'
            f'<circle cx="{fmt(cx - r * 0.15)}" cy="{fmt(cy - r * 0.2)}" r="{fmt(r * 0.2)}" fill="#d0d0d0"/></g>'
            f'<g class="when-down"><circle cx="{fmt(cx)}" cy="{fmt(cy + 2)}" r="{fmt(r * 0.45)}" fill="#555555"/>'
            f'</g></g>')


def arrow(direction, size):
    """A solid triangle pointing left (-1) or right (+1), centred on 0,0."""
    s = size
    return [poly((direction * s * 0.6, 0), (-direction * s * 0.4, -s * 0.55), (-direction * s * 0.4, s * 0.55))]


def text(x, y, content, size, fill, anchor="middle", weight="bold", spacing=0, family="DejaVu Sans"):
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-size="{fmt(size)}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}" letter-spacing="{fmt(spacing)}">{content}</text>')


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def segment(index, shapes_or_paths, fill=INK):
    """One LCD segment as the element seg-INDEX; takes primitives or ready path data."""
    ds = shapes_or_paths if shapes_or_paths and isinstance(shapes_or_paths[0], str) else place(shapes_or_paths)
    return f'<g id="seg-{index}">{paths(ds, fill)}</g>\n'


def handheld(width, height, window, title, model, c, scenery):
    """The whole device face: shell, printed plate, LCD window with its scenery, and the seven buttons.

    Buttons: 1 Game A, 2 Game B, 3 Time on the right; 4 Alarm and 5 the reset pin on the left; 6 Left and
    7 Right as the big pads below them.
    """
    lx, ly, lw, lh = window
    plate = c["plate"]
    body = ['<defs>'
            '<linearGradient id="shell" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{c["shell_top"]}"/><stop offset="1" stop-color="{c["shell_bottom"]}"/>'
            '</linearGradient>'
            '<linearGradient id="plate" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{plate[0]}"/><stop offset="0.5" stop-color="{plate[1]}"/>'
            f'<stop offset="1" stop-color="{plate[2]}"/></linearGradient>'
            '<linearGradient id="lcd" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#dfe4d3"/><stop offset="1" stop-color="#cdd5c0"/></linearGradient>'
            '</defs>',
            f'<rect width="{width}" height="{height}" fill="#000000"/>',
            f'<rect x="24" y="24" width="{width - 48}" height="{height - 48}" rx="120" fill="url(#shell)"/>',
            f'<rect x="24" y="24" width="{width - 48}" height="{height - 48}" rx="120" fill="none" '
            f'stroke="{c["shell_edge"]}" stroke-width="8"/>',
            f'<rect x="80" y="80" width="{width - 160}" height="{height - 160}" rx="80" fill="url(#plate)"/>',
            f'<rect x="80" y="80" width="{width - 160}" height="{height - 160}" rx="80" fill="none" '
            f'stroke="{c["plate_edge"]}" stroke-width="4"/>']
    for y in range(100, height - 80, 16):  # brushed metal
        body.append(f'<line x1="100" y1="{y}" x2="{width - 100}" y2="{y}" stroke="#ffffff" stroke-width="2" '
                    f'opacity="0.08"/>')
    ink = c["print"]
    mid, right, left = width / 2, width - 320, 320
    body += [text(mid, ly - 72, title, 78, c["title"], spacing=10),
             text(240, 200, "Lumatik", 54, ink, family="DejaVu Serif"),
             text(240, 240, "POCKET", 28, ink, spacing=12),
             text(width - 240, 200, model, 34, ink, spacing=4),
             f'<rect x="{lx - 48}" y="{ly - 48}" width="{lw + 96}" height="{lh + 96}" rx="34" fill="#23211d"/>',
             f'<rect x="{lx - 14}" y="{ly - 14}" width="{lw + 28}" height="{lh + 28}" rx="12" fill="#4a4740"/>',
             f'<rect x="{lx}" y="{ly}" width="{lw}" height="{lh}" fill="url(#lcd)"/>',
             scenery,
             text(mid, ly + lh + 104, "LUMATIK WORKS", 32, ink, spacing=14)]
    for number, label, y in ((1, "GAME A", 330), (2, "GAME B", 500), (3, "TIME", 670)):
        body.append(text(right, y - 22, label, 34, ink, spacing=3))
        body.append(pill_button(number, right - 120, y, 240, 78, c["cap"], c["cap_down"]))
    body.append(text(left, 478, "ALARM", 34, ink, spacing=3))
    body.append(pill_button(4, left - 120, 500, 240, 78, c["cap"], c["cap_down"]))
    body.append(text(left, 650, "ACL", 28, ink, spacing=3))
    body.append(pin_button(5, left, 690, 24))
    for number, cx, direction, label in ((6, left, -1, "LEFT"), (7, right, 1, "RIGHT")):
        body.append(f'<circle cx="{cx}" cy="1020" r="158" fill="{c["pad_ring"]}" opacity="0.25"/>')
        body.append(round_button(number, cx, 1020, 134, c["pad"], c["pad_down"], arrow(direction, 90)))
        body.append(text(cx, 1222, label, 34, ink, spacing=4))
    return svg(width, height, "\n".join(body))
