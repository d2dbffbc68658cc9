"""Drawing kit shared by the cook and egg handhelds: LCD silhouettes, digits, lettering and the device body.

A figure is a list of polygons (lists of points) in its own coordinates; `moved` turns, scales, mirrors and
places it. Every polygon becomes its own <path>, so parts that overlap never punch holes into each other.
The egg art imports this file from here.
"""

import math

# Near-black on purpose: high-quality scaling ANDs every segment pixel with the face underneath, so a lighter
# ink would come out in the colours of the scenery behind it.
INK = "#0d0f0e"


def fmt(v):
    s = f"{v:.1f}"
    return "0" if s in ("0.0", "-0.0") else (s[:-2] if s.endswith(".0") else s)


# --- primitives: each returns a list of polygons ----------------------------------------------------------

def poly(*points):
    return [[tuple(p) for p in points]]


def ellipse(cx, cy, rx, ry, angle=0.0, steps=28):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return [pts]


def circle(cx, cy, r, steps=24):
    return ellipse(cx, cy, r, r, steps=steps)


def egg_shape(cx, cy, r, angle=0.0):
    """An egg, narrow end up before turning; r is half its width."""
    pts = []
    for i in range(32):
        t = 2 * math.pi * i / 32
        x, y = r * math.cos(t), -1.25 * r * math.sin(t)
        x *= 1 + y / (1.25 * r) * 0.16          # narrower at the top, broader at the bottom
        pts.append((x, y))
    return moved([pts], cx, cy, angle)


def capsule(p, q, r, r2=None):
    """A thick line from p to q with round ends; r2 tapers it towards q."""
    r2 = r if r2 is None else r2
    (x1, y1), (x2, y2) = p, q
    a = math.atan2(y2 - y1, x2 - x1)
    pts = [(x1 + r * math.cos(a + math.pi / 2 + math.pi * i / 10), y1 + r * math.sin(a + math.pi / 2 + math.pi * i / 10))
           for i in range(11)]
    pts += [(x2 + r2 * math.cos(a - math.pi / 2 + math.pi * i / 10), y2 + r2 * math.sin(a - math.pi / 2 + math.pi * i / 10))
            for i in range(11)]
    return [pts]


def limbs(points, r):
    """A thick polyline: capsules joined at the corners."""
    out = []
    for i in range(len(points) - 1):
        out += capsule(points[i], points[i + 1], r)
    return out


def arc_band(cx, cy, r_in, r_out, a0, a1, steps=14):
    """A ring sector between angles a0 and a1 in degrees (screen terms: clockwise from +x)."""
    outer = [(cx + r_out * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
              cy + r_out * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    inner = [(cx + r_in * math.cos(math.radians(a1 - (a1 - a0) * i / steps)),
              cy + r_in * math.sin(math.radians(a1 - (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return [outer + inner]


def star(cx, cy, r_out, r_in, points=5, angle=-90.0):
    return [[(cx + (r_out if i % 2 == 0 else r_in) * math.cos(math.radians(angle + 180 * i / points)),
              cy + (r_out if i % 2 == 0 else r_in) * math.sin(math.radians(angle + 180 * i / points)))
             for i in range(2 * points)]]


def moved(shapes, x=0.0, y=0.0, angle=0.0, scale=1.0, mirror=False):
    """The polygons mirrored (about x = 0), scaled, turned by angle degrees and moved to (x, y)."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    out = []
    for pts in shapes:
        moved_pts = []
        for px, py in pts:
            if mirror:
                px = -px
            px, py = px * scale, py * scale
            moved_pts.append((x + px * ca - py * sa, y + px * sa + py * ca))
        out.append(moved_pts[::-1] if mirror else moved_pts)
    return out


def path_data(pts):
    return "M" + " L".join(f"{fmt(a)},{fmt(b)}" for a, b in pts) + " Z"


def paths(shapes, fill=INK, extra=""):
    return "".join(f'<path d="{path_data(p)}" fill="{fill}"{extra}/>' for p in shapes)


def bounds(shapes):
    xs = [p[0] for s in shapes for p in s]
    ys = [p[1] for s in shapes for p in s]
    return min(xs), min(ys), max(xs), max(ys)


# --- seven-segment digits and the marks beside them -------------------------------------------------------

def seven_segments(x, y, w, h, t, slant=0.1):
    """Segments a..g of a digit cell at (x, y), w x h, strokes t thick, leaning right."""
    g = t * 0.2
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


def lead_one(x, y, h, t, slant=0.1):
    """The tall single bar of the leading '1'."""
    half = t / 2

    def sk(px, py):
        return px + (y + h - py) * slant, py
    y0, y1 = y + t * 0.4, y + h - t * 0.4
    return [[sk(x, y0), sk(x + half, y0 + half), sk(x + half, y1 - half), sk(x, y1), sk(x - half, y1 - half),
             sk(x - half, y0 + half)]]


def colon(x, y, h, t, slant=0.1):
    d = t * 0.62
    return [[(x + (y + h - cy) * slant + d * math.cos(2 * math.pi * i / 12) * 0.5 * 1.6,
              cy + d * math.sin(2 * math.pi * i / 12) * 0.5 * 1.6) for i in range(12)]
            for cy in (y + h * 0.3, y + h * 0.7)]


LETTERS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.7), (4, 3.7)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.4), (2.4, 3.4)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
}


def lettering(text, x, y, height, weight=0.12):
    """Block letters with their top-left at (x, y)."""
    u = height / 6
    out = []
    cx = x
    for ch in text:
        if ch == " ":
            cx += 3 * u
            continue
        for line in LETTERS[ch]:
            out += limbs([(cx + px * u, y + py * u) for px, py in line], height * weight)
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
             + circle(0, 52 * s, 6 * s) + circle(0, 4 * s, 6 * s))
    return moved(shape, cx, top, angle)


# --- SVG documents --------------------------------------------------------------------------------------

def text(x, y, content, size, fill, anchor="middle", weight="bold", spacing=0, family="DejaVu Sans", extra=""):
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-size="{fmt(size)}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}" letter-spacing="{fmt(spacing)}"{extra}>{content}</text>')


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def lcd_document(width, height, segments, count):
    """lcd.svg: one group seg-I per segment, in index order."""
    assert sorted(segments) == list(range(count)), "every segment drawn exactly once"
    body = "".join(f'<g id="seg-{i}">{paths(segments[i])}</g>\n' for i in range(count))
    return svg(width, height, body)


def check_inside(segments, window, margin=6):
    """Every segment lies inside the LCD window, clear of its edge."""
    lx, ly, lw, lh = window
    for i, shapes in segments.items():
        x0, y0, x1, y1 = bounds(shapes)
        assert x0 >= lx + margin and y0 >= ly + margin and x1 <= lx + lw - margin and y1 <= ly + lh - margin, \
            f"segment {i} leaves the window: {x0:.0f},{y0:.0f} - {x1:.0f},{y1:.0f}"


# --- device buttons -------------------------------------------------------------------------------------

def pill_button(number, x, y, w, h, cap, cap_down, rim="#2b2622"):
    """An oblong button in its well; pressed, the cap sinks and darkens."""
    r = h / 2
    return (f'<g id="button-{number}">'
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{rim}"/>'
            f'<g class="when-up">'
            f'<rect x="{fmt(x + 5)}" y="{fmt(y + 3)}" width="{fmt(w - 10)}" height="{fmt(h - 12)}" rx="{fmt(r - 6)}" '
            f'fill="{cap}"/>'
            f'<rect x="{fmt(x + 16)}" y="{fmt(y + 9)}" width="{fmt(w - 32)}" height="{fmt(h * 0.2)}" '
            f'rx="{fmt(h * 0.1)}" fill="#ffffff" opacity="0.4"/></g>'
            f'<g class="when-down">'
            f'<rect x="{fmt(x + 7)}" y="{fmt(y + 9)}" width="{fmt(w - 14)}" height="{fmt(h - 14)}" rx="{fmt(r - 7)}" '
            f'fill="{cap_down}"/></g></g>')


def pad_button(number, cx, cy, r, cap, cap_down, mark, rim="#2b2622"):
    """A big round movement button with a printed arrow `mark` (polygons centred on 0,0)."""
    mark_up = paths(moved(mark, cx, cy - 7), "#ffffff", ' opacity="0.8"')
    mark_down = paths(moved(mark, cx, cy + 4, scale=0.95), "#ffffff", ' opacity="0.5"')
    return (f'<g id="button-{number}">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{rim}"/>'
            f'<g class="when-up">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy - 7)}" r="{fmt(r - 12)}" fill="{cap}"/>'
            f'<ellipse cx="{fmt(cx - r * 0.22)}" cy="{fmt(cy - r * 0.45)}" rx="{fmt(r * 0.46)}" ry="{fmt(r * 0.22)}" '
            f'fill="#ffffff" opacity="0.3"/>{mark_up}</g>'
            f'<g class="when-down">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy + 4)}" r="{fmt(r - 17)}" fill="{cap_down}"/>{mark_down}</g></g>')


def pin_button(number, cx, cy, r):
    """The recessed ACL pin: a hole with a pin head that sinks when pressed."""
    return (f'<g id="button-{number}">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="#17140f"/>'
            f'<g class="when-up"><circle cx="{fmt(cx)}" cy="{fmt(cy - 2)}" r="{fmt(r * 0.56)}" fill="#9a948a"/>'
            f'<circle cx="{fmt(cx - r * 0.16)}" cy="{fmt(cy - r * 0.22)}" r="{fmt(r * 0.2)}" fill="#dcd6cc"/></g>'
            f'<g class="when-down"><circle cx="{fmt(cx)}" cy="{fmt(cy + 2)}" r="{fmt(r * 0.44)}" fill="#5a554d"/>'
            f'</g></g>')


def arrow(angle, size):
    """A block arrow pointing at angle degrees (0 = right), centred on 0,0."""
    s = size
    return moved(poly((s * 0.62, 0), (s * 0.02, -s * 0.52), (s * 0.02, -s * 0.2), (-s * 0.6, -s * 0.2),
                      (-s * 0.6, s * 0.2), (s * 0.02, s * 0.2), (s * 0.02, s * 0.52)), angle=angle)


def handheld(width, height, window, c, scenery, title, model, buttons):
    """The device: shell, printed plate, title and brand, the LCD window with its scenery, and `buttons`
    (ready SVG with their labels)."""
    lx, ly, lw, lh = window
    plate = c["plate"]
    body = ['<defs>'
            '<linearGradient id="shell" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{c["shell_top"]}"/><stop offset="1" stop-color="{c["shell_bottom"]}"/>'
            '</linearGradient>'
            '<linearGradient id="plate" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{plate[0]}"/><stop offset="0.5" stop-color="{plate[1]}"/>'
            f'<stop offset="1" stop-color="{plate[2]}"/></linearGradient>'
            '<linearGradient id="lcd" x1="0" y1="0" x2="0.3" y2="1">'
            '<stop offset="0" stop-color="#e3e7d6"/><stop offset="1" stop-color="#cfd6c2"/></linearGradient>'
            '<linearGradient id="glare" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.18"/>'
            '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
            '</defs>',
            f'<rect width="{width}" height="{height}" fill="#000000"/>',
            f'<rect x="20" y="20" width="{width - 40}" height="{height - 40}" rx="130" fill="url(#shell)"/>',
            f'<rect x="20" y="20" width="{width - 40}" height="{height - 40}" rx="130" fill="none" '
            f'stroke="{c["shell_edge"]}" stroke-width="10"/>',
            f'<rect x="30" y="30" width="{width - 60}" height="{height - 60}" rx="122" fill="none" '
            f'stroke="#ffffff" stroke-width="4" opacity="0.25"/>',
            f'<rect x="84" y="84" width="{width - 168}" height="{height - 168}" rx="84" fill="url(#plate)"/>',
            f'<rect x="84" y="84" width="{width - 168}" height="{height - 168}" rx="84" fill="none" '
            f'stroke="{c["plate_edge"]}" stroke-width="5"/>']
    for y in range(104, height - 90, 14):  # brushed finish of the plate
        body.append(f'<line x1="110" y1="{y}" x2="{width - 110}" y2="{y}" stroke="#ffffff" stroke-width="2" '
                    f'opacity="0.07"/>')
    ink = c["print"]
    mid = width / 2
    body += [text(mid, ly - 76, title, 76, c["title"], spacing=12),
             f'<rect x="{lx - 52}" y="{ly - 52}" width="{lw + 104}" height="{lh + 104}" rx="36" fill="{c["bezel"]}"/>',
             f'<rect x="{lx - 16}" y="{ly - 16}" width="{lw + 32}" height="{lh + 32}" rx="12" fill="#47443d"/>',
             f'<rect x="{lx}" y="{ly}" width="{lw}" height="{lh}" fill="url(#lcd)"/>',
             scenery,
             f'<rect x="{lx}" y="{ly}" width="{lw}" height="{lh}" fill="url(#glare)"/>',
             text(mid, ly + lh + 110, "LUMATIK WORKS", 34, ink, spacing=16),
             text(250, 196, "Lumatik", 56, ink, family="DejaVu Serif", extra=' font-style="italic"'),
             text(250, 236, "POCKET", 28, ink, spacing=14),
             text(width - 250, 200, model, 34, ink, spacing=4),
             buttons]
    return svg(width, height, "\n".join(body))
