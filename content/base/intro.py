# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The title picture: the program's name over a pocket LCD handheld of our own design (1920 x 1440)."""

from xml.sax.saxutils import escape

W, H = 1920, 1440
LIT = "#23281F"

# Seven-segment digit shapes: which of a..g are lit.
DIGITS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg",
          "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def segment_polygons(x, y, w, h, t):
    """Polygons of the seven segments of a digit in the box (x, y, w, h), stroke thickness t."""
    half = t / 2
    mid = y + h / 2

    def horizontal(yc):
        return [(x + t, yc), (x + t + half, yc - half), (x + w - t - half, yc - half), (x + w - t, yc),
                (x + w - t - half, yc + half), (x + t + half, yc + half)]

    def vertical(xc, y0, y1):
        return [(xc, y0 + half), (xc + half, y0 + t), (xc + half, y1 - t), (xc, y1 - half),
                (xc - half, y1 - t), (xc - half, y0 + t)]

    return {
        "a": horizontal(y + half), "g": horizontal(mid), "d": horizontal(y + h - half),
        "f": vertical(x + half, y, mid), "b": vertical(x + w - half, y, mid),
        "e": vertical(x + half, mid, y + h), "c": vertical(x + w - half, mid, y + h),
    }


def poly(points, fill, opacity=1.0):
    text = " ".join(f"{px:.1f},{py:.1f}" for px, py in points)
    return f'<polygon points="{text}" fill="{fill}" opacity="{opacity}"/>'


def digits(text, x, y, w, h, gap):
    out = []
    for ch in text:
        if ch == ":":
            out.append(f'<circle cx="{x + gap:.1f}" cy="{y + h * 0.3:.1f}" r="{w * 0.09:.1f}" fill="{LIT}"/>')
            out.append(f'<circle cx="{x + gap:.1f}" cy="{y + h * 0.7:.1f}" r="{w * 0.09:.1f}" fill="{LIT}"/>')
            x += 2 * gap
            continue
        shapes = segment_polygons(x, y, w, h, w * 0.24)
        for name, points in shapes.items():
            lit = name in DIGITS[ch]
            out.append(poly(points, LIT, 1.0 if lit else 0.07))
        x += w + gap
    return out


def figure(cx, base):
    """A little cook tossing a pancake, drawn as LCD shapes; the ghost poses are the unlit segments."""
    out = []
    ghost = 0.07
    # The pancake's path through the air: one position lit, the others unlit segments.
    for dx, dy, lit, turn in [(-50, -150, False, -20), (35, -170, True, 0), (115, -148, False, 20)]:
        out.append(f'<ellipse cx="{cx + dx}" cy="{base + dy}" rx="28" ry="10" fill="{LIT}" '
                   f'opacity="{1 if lit else ghost}" transform="rotate({turn} {cx + dx} {base + dy})"/>')
    # Hat, head, body, legs.
    out.append(f'<rect x="{cx - 20}" y="{base - 146}" width="40" height="30" rx="12" fill="{LIT}"/>')
    out.append(f'<circle cx="{cx}" cy="{base - 96}" r="22" fill="{LIT}"/>')
    out.append(f'<rect x="{cx - 26}" y="{base - 68}" width="52" height="62" rx="14" fill="{LIT}"/>')
    out.append(f'<rect x="{cx - 24}" y="{base - 10}" width="16" height="38" rx="6" fill="{LIT}"/>')
    out.append(f'<rect x="{cx + 8}" y="{base - 10}" width="16" height="38" rx="6" fill="{LIT}"/>')
    # Right arm raised with the pan; its lowered pose is a ghost.
    out.append(f'<rect x="{cx + 20}" y="{base - 66}" width="14" height="52" rx="7" fill="{LIT}" '
               f'transform="rotate(-135 {cx + 27} {base - 60})"/>')
    out.append(f'<rect x="{cx + 52}" y="{base - 104}" width="46" height="10" rx="5" fill="{LIT}"/>')
    out.append(f'<ellipse cx="{cx + 104}" cy="{base - 104}" rx="30" ry="9" fill="{LIT}"/>')
    out.append(f'<rect x="{cx + 20}" y="{base - 66}" width="14" height="52" rx="7" fill="{LIT}" '
               f'opacity="{ghost}" transform="rotate(-35 {cx + 27} {base - 60})"/>')
    # Left arm down at the side.
    out.append(f'<rect x="{cx - 34}" y="{base - 66}" width="14" height="52" rx="7" fill="{LIT}" '
               f'transform="rotate(20 {cx - 27} {base - 60})"/>')
    return out


def intro(subtitle, prompt):
    defs = """
<radialGradient id="sky" cx="0.5" cy="0.55" r="0.75">
  <stop offset="0" stop-color="#2E4064"/><stop offset="0.55" stop-color="#182236"/><stop offset="1" stop-color="#080C14"/>
</radialGradient>
<linearGradient id="title" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#FFE7A3"/><stop offset="0.5" stop-color="#F7A93C"/><stop offset="1" stop-color="#C9621B"/>
</linearGradient>
<linearGradient id="shell" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#F4EAD4"/><stop offset="1" stop-color="#D3BF98"/>
</linearGradient>
<linearGradient id="lcd" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#CBD3B4"/><stop offset="1" stop-color="#A9B38F"/>
</linearGradient>
<radialGradient id="knob" cx="0.4" cy="0.35" r="0.7">
  <stop offset="0" stop-color="#FF9A6B"/><stop offset="0.6" stop-color="#E0532B"/><stop offset="1" stop-color="#9E3114"/>
</radialGradient>
<linearGradient id="pill" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#5C6B84"/><stop offset="1" stop-color="#2E394C"/>
</linearGradient>
<linearGradient id="glare" x1="0" y1="0" x2="0.35" y2="1">
  <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.22"/><stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0"/>
</linearGradient>
<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="26"/></filter>
<filter id="haze" x="-20%" y="-50%" width="140%" height="200%"><feGaussianBlur stdDeviation="14"/></filter>
"""
    body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
    # Warm specks of light in the background.
    for x, y, r, o in [(260, 300, 90, 0.10), (1650, 260, 120, 0.08), (1720, 1150, 80, 0.10),
                       (200, 1180, 140, 0.06), (1500, 520, 50, 0.10), (420, 640, 40, 0.12)]:
        body.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#F3A33A" opacity="{o}" filter="url(#soft)"/>')
    # Title.
    title_attrs = ('x="960" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="220" '
                   'letter-spacing="26"')
    body.append(f'<text {title_attrs} y="330" fill="#F39A2C" opacity="0.55" filter="url(#haze)">LUMATIK</text>')
    body.append(f'<text {title_attrs} y="342" fill="#05080D" opacity="0.7">LUMATIK</text>')
    body.append(f'<text {title_attrs} y="330" fill="url(#title)" stroke="#3B1F06" stroke-width="5">LUMATIK</text>')
    body.append('<rect x="610" y="372" width="700" height="6" rx="3" fill="#F3A33A" opacity="0.8"/>')
    body.append(f'<text x="960" y="450" text-anchor="middle" font-family="DejaVu Sans Condensed" '
                f'font-weight="bold" font-size="60" fill="#C9D4E6">{escape(subtitle)}</text>')

    # The handheld: shadow, shell, screen.
    bx, by, bw, bh = 430, 560, 1060, 640
    body.append(f'<ellipse cx="960" cy="{by + bh + 30}" rx="560" ry="60" fill="#000000" opacity="0.65" '
                f'filter="url(#soft)"/>')
    body.append(f'<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" rx="80" fill="url(#shell)" '
                f'stroke="#8C7650" stroke-width="6"/>')
    body.append(f'<rect x="{bx + 18}" y="{by + 16}" width="{bw - 36}" height="120" rx="60" fill="#FFFFFF" '
                f'opacity="0.25"/>')
    body.append(f'<rect x="{bx + 30}" y="{by + bh - 70}" width="{bw - 60}" height="40" rx="20" fill="#8C7650" '
                f'opacity="0.18"/>')
    sx, sy, sw, sh = 700, 610, 520, 400
    body.append(f'<rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" rx="30" fill="#363B45" '
                f'stroke="#1E2229" stroke-width="4"/>')
    lx, ly, lw, lh = sx + 30, sy + 30, sw - 60, sh - 60
    body.append(f'<rect x="{lx}" y="{ly}" width="{lw}" height="{lh}" rx="12" fill="url(#lcd)"/>')
    # Printed scenery of the LCD: a stove and a floor line.
    body.append(f'<rect x="{lx + 20}" y="{ly + lh - 34}" width="{lw - 40}" height="6" fill="#6E7760" opacity="0.6"/>')
    body.append(f'<rect x="{lx + lw - 110}" y="{ly + lh - 120}" width="80" height="86" rx="6" fill="none" '
                f'stroke="#6E7760" stroke-width="5" opacity="0.6"/>')
    body += digits("12:00", lx + 24, ly + 20, 40, 72, 14)
    body.append(f'<text x="{lx + lw - 24}" y="{ly + 48}" text-anchor="end" font-family="DejaVu Sans" '
                f'font-weight="bold" font-size="26" fill="{LIT}">GAME A</text>')
    body += figure(lx + lw / 2 - 40, ly + lh - 62)
    body.append(f'<rect x="{lx}" y="{ly}" width="{lw}" height="{lh}" rx="12" fill="url(#glare)"/>')

    # Round action buttons left and right of the screen.
    for cx in (565, 1355):
        body.append(f'<circle cx="{cx}" cy="940" r="74" fill="#8C7650" opacity="0.35"/>')
        body.append(f'<circle cx="{cx}" cy="934" r="64" fill="url(#knob)" stroke="#7A2810" stroke-width="4"/>')
    # Small pill buttons with their printed names, top right.
    for k, name in enumerate(["GAME A", "GAME B", "TIME"]):
        y = 648 + 62 * k
        body.append(f'<rect x="1290" y="{y}" width="120" height="30" rx="15" fill="url(#pill)" '
                    f'stroke="#1E2229" stroke-width="3"/>')
        body.append(f'<text x="1350" y="{y - 8}" text-anchor="middle" font-family="DejaVu Sans Condensed" '
                    f'font-weight="bold" font-size="20" fill="#7A6440">{name}</text>')
    # Speaker holes, top left.
    for row in range(3):
        for col in range(4):
            body.append(f'<circle cx="{520 + 30 * col}" cy="{660 + 30 * row}" r="8" fill="#8C7650" opacity="0.7"/>')
    body.append('<text x="960" y="1100" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
                'font-size="46" letter-spacing="14" fill="#8C7650">LUMATIK</text>')
    body.append('<text x="960" y="1140" text-anchor="middle" font-family="DejaVu Sans Condensed" '
                'font-weight="bold" font-size="26" letter-spacing="10" fill="#A8946C">POCKET SERIES</text>')

    body.append(f'<text x="960" y="1350" text-anchor="middle" font-family="DejaVu Sans Condensed" '
                f'font-weight="bold" font-size="56" fill="#FFC94D">{escape(prompt)}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f"<defs>{defs}</defs>\n" + "\n".join(body) + "\n</svg>\n")
