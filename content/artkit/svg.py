# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Numbers, text and whole SVG documents."""


def fmt(v):
    """A coordinate with one decimal, without a trailing '.0' and without a negative zero."""
    s = f"{v:.1f}"
    return "0" if s in ("0.0", "-0.0") else (s[:-2] if s.endswith(".0") else s)


def text(x, y, content, size, fill, anchor="middle", weight="bold", spacing=0, family="DejaVu Sans", extra=""):
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-size="{fmt(size)}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}" letter-spacing="{fmt(spacing)}"{extra}>{content}</text>')


def document(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')
