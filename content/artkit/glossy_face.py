"""The glossy device body of the cook and egg handhelds: a shell with a highlight, a brushed plate, the LCD
window with its scenery under a glare, and buttons the game lays out itself (pills, pads with arrows, a reset pin)."""

from artkit.shapes import moved, paths, poly
from artkit.svg import document, fmt, text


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
    return document(width, height, "\n".join(body))
