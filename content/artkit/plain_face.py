# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The plain device body of the fire and ocean handhelds: a shell with a brushed plate, the LCD window with its
scenery, and the seven buttons at fixed places (pills on both sides, a reset pin, two big round pads)."""

from functools import partial

from artkit import parts
from artkit.shapes import poly
from artkit.svg import document, fmt, text

pill_button = partial(parts.pill_button, finish=parts.PLAIN)
pin_button = partial(parts.pin_button, finish=parts.PLAIN)
pad_button = partial(parts.pad_button, finish=parts.PLAIN)


def arrow(direction, size):
    """A solid triangle pointing left (-1) or right (+1), centred on 0,0."""
    s = size
    return poly((direction * s * 0.6, 0), (-direction * s * 0.4, -s * 0.55), (-direction * s * 0.4, s * 0.55))


def handheld(width, height, window, title, model, c, scenery):
    """The whole device face: shell, printed plate, LCD window with its scenery, and the seven buttons.

    Buttons: 1 Game A, 2 Game B, 3 Time on the right; 4 Alarm and 5 the reset pin on the left; 6 Left and
    7 Right as the big pads below them.
    """
    lx, ly, lw, lh = window
    body = ['<defs>' + parts.shell_gradients(c) +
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
        body.append(pad_button(number, cx, 1020, 134, c["pad"], c["pad_down"], arrow(direction, 90)))
        body.append(text(cx, 1222, label, 34, ink, spacing=4))
    return document(width, height, "\n".join(body))
