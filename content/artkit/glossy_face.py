# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The glossy device body of the cook and egg handhelds: a shell with a highlight, a brushed plate, the LCD
window with its scenery under a glare, and buttons the game lays out itself (pills, pads with arrows, a reset pin)."""

from functools import partial

from artkit import parts
from artkit.shapes import moved, poly
from artkit.svg import document, fmt, text

pill_button = partial(parts.pill_button, finish=parts.GLOSSY)
pin_button = partial(parts.pin_button, finish=parts.GLOSSY)
pad_button = partial(parts.pad_button, finish=parts.GLOSSY)


def arrow(angle, size):
    """A block arrow pointing at angle degrees (0 = right), centred on 0,0."""
    s = size
    return moved(poly((s * 0.62, 0), (s * 0.02, -s * 0.52), (s * 0.02, -s * 0.2), (-s * 0.6, -s * 0.2),
                      (-s * 0.6, s * 0.2), (s * 0.02, s * 0.2), (s * 0.02, s * 0.52)), angle=angle)


def handheld(width, height, window, c, scenery, title, model, buttons):
    """The device: shell, printed plate, title and brand, the LCD window with its scenery, and `buttons`
    (ready SVG with their labels)."""
    lx, ly, lw, lh = window
    body = ['<defs>' + parts.shell_gradients(c) +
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
