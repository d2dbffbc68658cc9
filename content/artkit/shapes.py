# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Figures: lists of primitives, each a polygon (a list of points) or a Circle, in the figure's own coordinates.

Every primitive function answers a figure, so figures join with `+`, and a list of figures is a figure too;
`moved` turns, scales, mirrors and places one. Each primitive becomes its own <path>, so parts that overlap never punch holes into each other.
Round parts are polygons with a given number of steps; the defaults are the bolder faces' look, and
artkit.fine holds the finer one.
"""

import math
from collections import namedtuple

from artkit.svg import fmt

Circle = namedtuple("Circle", "cx cy r")


def poly(*points):
    return [[tuple(p) for p in points]]


def circle(cx, cy, r):
    """A true circle (two arcs in the path)."""
    return [Circle(cx, cy, r)]


def ellipse(cx, cy, rx, ry, angle=0.0, steps=28):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return [pts]


def disc(cx, cy, r, steps=24):
    """A circle drawn as a polygon."""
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


def capsule(p, q, r, r2=None, steps=10):
    """A thick line from p to q with round ends of `steps` steps each; r2 tapers it towards q."""
    r2 = r if r2 is None else r2
    (x1, y1), (x2, y2) = p, q
    a = math.atan2(y2 - y1, x2 - x1)
    pts = [(x1 + r * math.cos(a + math.pi / 2 + math.pi * i / steps),
            y1 + r * math.sin(a + math.pi / 2 + math.pi * i / steps)) for i in range(steps + 1)]
    pts += [(x2 + r2 * math.cos(a - math.pi / 2 + math.pi * i / steps),
             y2 + r2 * math.sin(a - math.pi / 2 + math.pi * i / steps)) for i in range(steps + 1)]
    return [pts]


def limbs(points, r, steps=10):
    """A thick polyline: capsules joined at the corners."""
    out = []
    for i in range(len(points) - 1):
        out += capsule(points[i], points[i + 1], r, steps=steps)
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


def flat(figure):
    """The primitives of a figure whose parts may be figures themselves."""
    out = []
    for part in figure:
        if isinstance(part, Circle) or (part and isinstance(part[0], tuple) and not isinstance(part[0], Circle)):
            out.append(part)
        else:
            out += flat(part)
    return out


def moved(figure, x=0.0, y=0.0, angle=0.0, scale=1.0, mirror=False):
    """The figure mirrored (about x = 0), scaled, turned by angle degrees and moved to (x, y)."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def tr(px, py):
        if mirror:
            px = -px
        px, py = px * scale, py * scale
        return x + px * ca - py * sa, y + px * sa + py * ca

    out = []
    for part in flat(figure):
        if isinstance(part, Circle):
            out.append(Circle(*tr(part.cx, part.cy), part.r * scale))
        else:
            pts = [tr(px, py) for px, py in part]
            out.append(pts[::-1] if mirror else pts)
    return out


def bounds(figure):
    """Left, top, right and bottom of the figure."""
    xs, ys = [], []
    for part in flat(figure):
        if isinstance(part, Circle):
            xs += [part.cx - part.r, part.cx + part.r]
            ys += [part.cy - part.r, part.cy + part.r]
        else:
            xs += [p[0] for p in part]
            ys += [p[1] for p in part]
    return min(xs), min(ys), max(xs), max(ys)


def path_data(part):
    if isinstance(part, Circle):
        cx, cy, r = part
        return (f"M{fmt(cx - r)},{fmt(cy)} a{fmt(r)},{fmt(r)} 0 1,0 {fmt(2 * r)},0 "
                f"a{fmt(r)},{fmt(r)} 0 1,0 {fmt(-2 * r)},0 Z")
    return "M" + " L".join(f"{fmt(a)},{fmt(b)}" for a, b in part) + " Z"


def paths(figure, fill, extra=""):
    """One <path> per primitive of the figure."""
    return "".join(f'<path d="{path_data(p)}" fill="{fill}"{extra}/>' for p in flat(figure))
