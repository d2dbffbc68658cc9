# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The parts both device bodies are made of: the shell and plate colours, and the buttons in the body's finish (a
pill in its well, a big round pad with a printed mark, the recessed reset pin). Each button is the element
button-N, its raised look of class when-up and its pressed look of class when-down."""

from collections import namedtuple

from artkit.shapes import moved, paths
from artkit.svg import fmt

# How a body's buttons are finished: the wells' colour; a pill's shine (inset x and y, height and corner as parts
# of the pill's height, opacity); a pad's well, how far its cap stands up and sinks in, its shine (centre left and
# up, radii, as parts of the pad's radius; opacity), its mark's opacity and size when pressed; the reset pin's
# colours and sizes (hole, head, glint, pressed head).
Finish = namedtuple("Finish", "rim shine pad_rim lift sink pad_shine mark_opacity mark_pressed pin")

PLAIN = Finish(rim="#2a2a2a", shine=(14, 8, 0.22, 0.11, 0.35), pad_rim="#262626", lift=6, sink=16,
               pad_shine=(0.25, 0.42, 0.45, 0.22, 0.28), mark_opacity=0.75, mark_pressed=0.96,
               pin=("#1a1a1a", 0.55, "#8d8d8d", 0.15, 0.2, "#d0d0d0", 0.45, "#555555"))
GLOSSY = Finish(rim="#2b2622", shine=(16, 9, 0.2, 0.1, 0.4), pad_rim="#2b2622", lift=7, sink=17,
                pad_shine=(0.22, 0.45, 0.46, 0.22, 0.3), mark_opacity=0.8, mark_pressed=0.95,
                pin=("#17140f", 0.56, "#9a948a", 0.16, 0.22, "#dcd6cc", 0.44, "#5a554d"))


def shell_gradients(c):
    """The gradients "shell" (top to bottom) and "plate" (corner to corner) in the palette c, for the <defs>."""
    plate = c["plate"]
    return ('<linearGradient id="shell" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{c["shell_top"]}"/><stop offset="1" stop-color="{c["shell_bottom"]}"/>'
            '</linearGradient>'
            '<linearGradient id="plate" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{plate[0]}"/><stop offset="0.5" stop-color="{plate[1]}"/>'
            f'<stop offset="1" stop-color="{plate[2]}"/></linearGradient>')


def pill_button(number, x, y, w, h, cap, cap_down, finish):
    """An oblong button in its well; pressed, the cap sinks and darkens."""
    r = h / 2
    sx, sy, sh, sr, so = finish.shine
    return (f'<g id="button-{number}">'
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{finish.rim}"/>'
            f'<g class="when-up">'
            f'<rect x="{fmt(x + 5)}" y="{fmt(y + 3)}" width="{fmt(w - 10)}" height="{fmt(h - 12)}" rx="{fmt(r - 6)}" '
            f'fill="{cap}"/>'
            f'<rect x="{fmt(x + sx)}" y="{fmt(y + sy)}" width="{fmt(w - 2 * sx)}" height="{fmt(h * sh)}" '
            f'rx="{fmt(h * sr)}" fill="#ffffff" opacity="{so}"/></g>'
            f'<g class="when-down">'
            f'<rect x="{fmt(x + 7)}" y="{fmt(y + 9)}" width="{fmt(w - 14)}" height="{fmt(h - 14)}" rx="{fmt(r - 7)}" '
            f'fill="{cap_down}"/></g></g>')


def pad_button(number, cx, cy, r, cap, cap_down, mark, finish):
    """A big round button with a printed `mark` (a figure centred on 0,0); pressed, the cap sinks and darkens."""
    lift = finish.lift
    dx, dy, rx, ry, opacity = finish.pad_shine
    mark_up = paths(moved(mark, cx, cy - lift), "#ffffff", f' opacity="{finish.mark_opacity}"')
    mark_down = paths(moved(mark, cx, cy + 4, scale=finish.mark_pressed), "#ffffff", ' opacity="0.5"')
    return (f'<g id="button-{number}">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{finish.pad_rim}"/>'
            f'<g class="when-up">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy - lift)}" r="{fmt(r - 12)}" fill="{cap}"/>'
            f'<ellipse cx="{fmt(cx - r * dx)}" cy="{fmt(cy - r * dy)}" rx="{fmt(r * rx)}" ry="{fmt(r * ry)}" '
            f'fill="#ffffff" opacity="{opacity}"/>{mark_up}</g>'
            f'<g class="when-down">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy + 4)}" r="{fmt(r - finish.sink)}" fill="{cap_down}"/>{mark_down}</g></g>')


def pin_button(number, cx, cy, r, finish):
    """The recessed reset pin: a hole with a pin head that sinks when pressed."""
    hole, head, head_colour, gx, gy, glint, pressed, pressed_colour = finish.pin
    return (f'<g id="button-{number}">'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{hole}"/>'
            f'<g class="when-up"><circle cx="{fmt(cx)}" cy="{fmt(cy - 2)}" r="{fmt(r * head)}" fill="{head_colour}"/>'
            f'<circle cx="{fmt(cx - r * gx)}" cy="{fmt(cy - r * gy)}" r="{fmt(r * 0.2)}" fill="{glint}"/></g>'
            f'<g class="when-down"><circle cx="{fmt(cx)}" cy="{fmt(cy + 2)}" r="{fmt(r * pressed)}" '
            f'fill="{pressed_colour}"/></g></g>')
