# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The SVG sources of the interface pictures and the two package manifests, drawn by content/make_art.py.

The English pictures go to base/, the German ones (same member names, German labels) to german/. Every
picture is drawn at three times its size in layout units, so that it stays sharp on a 1920 pixel wide
screen. Run content/make_art.py again after changing a label or the look; the SVGs it writes are committed.
"""

import os
from xml.sax.saxutils import escape

from artkit.scripts import load_beside
from artkit.ttf_metrics import FontMetrics

intro = load_beside(__file__, "intro.py")
manifests = load_beside(__file__, "manifests.py")

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
LABEL_FONT = FontMetrics(os.path.join(FONT_DIR, "DejaVuSansCondensed-Bold.ttf"))
LABEL_FAMILY = "DejaVu Sans Condensed"
SCALE = 3

# Colours of the interface: a dark blue-slate with one warm accent.
SLATE_TOP = "#43577A"
SLATE_MID = "#2F3F5A"
SLATE_LOW = "#1D2739"
SLATE_EDGE = "#6C81A5"
HOT_TOP = "#5E7CAB"
HOT_MID = "#41608F"
HOT_LOW = "#2A3F60"
AMBER = "#F3A33A"
AMBER_LIGHT = "#FFD488"
TEXT = "#E6ECF6"
TEXT_HOT = "#FFF4D8"
SHADOW = "#070B12"

# Member name, English label, German label.
BUTTONS = [
    ("Yes", "Yes", "Ja"),
    ("No", "No", "Nein"),
    ("Credits", "Credits", "Mitwirkende"),
    ("Exit", "Exit", "Beenden"),
    ("Settings", "Settings", "Einstellungen"),
    ("Random", "Random", "Zufall"),
    ("Play", "Play", "Spielen"),
    ("Information", "Info", "Info"),
    ("Instruction", "Instructions", "Anleitung"),
    ("View", "View", "Ansicht"),
    ("Back", "Back", "Zurück"),
    ("GameA", "Game A", "Spiel A"),
    ("GameB", "Game B", "Spiel B"),
    ("Pause", "Pause", "Pause"),
    ("Accept", "Accept", "Übernehmen"),
    ("Graphics", "Graphics", "Grafik"),
    ("Sound", "Sound", "Ton"),
    ("Controls", "Controls", "Steuerung"),
    ("Advanced", "Advanced", "Erweitert"),
    ("Languages", "Languages", "Sprachen"),
]
PAUSED = ("Paused", "Pausiert")

CAPTIONS = [
    ("SelectGame", "Select a Game", "Spiel wählen"),
    ("ExitGame", "Quit Lumatik?", "Lumatik beenden?"),
    ("Settings", "Settings", "Einstellungen"),
    ("SelectLanguage", "Language", "Sprache"),
    ("GameLoading", "Loading the Game", "Spiel wird geladen"),
    ("Information", "Information", "Information"),
    ("Instruction", "Instructions", "Anleitung"),
    ("HallOfFame", "Credits", "Mitwirkende"),
]
PLEASE_WAIT = ("Please wait\u2026", "Bitte warten\u2026")
INTRO_TEXT = {
    "en": ("Pocket LCD Game Simulator", "Press Enter or click to start"),
    "de": ("Simulator für LCD-Taschenspiele", "Eingabetaste drücken oder klicken"),
}

# Members in the order of the program's picture table (the cursors first, then the table's rows).
CURSOR_SIZES = [24, 32, 48, 64, 96]


def fit_size(text, size, width):
    """The largest font size up to size at which text is at most width wide."""
    measured = LABEL_FONT.width(text, size)
    return size if measured <= width else size * width / measured


def label(x, y_middle, text, size, fill, shadow=True, glow=None):
    """Centred bold text whose capitals sit in the middle of y_middle."""
    baseline = y_middle + 0.36 * size
    parts = []
    attrs = (f'x="{x:.1f}" text-anchor="middle" font-family="{LABEL_FAMILY}" font-weight="bold" '
             f'font-size="{size:.1f}"')
    content = escape(text)
    if glow:
        parts.append(f'<text {attrs} y="{baseline:.1f}" fill="{glow}" opacity="0.8" '
                     f'filter="url(#textglow)">{content}</text>')
    if shadow:
        offset = size * 0.05
        parts.append(f'<text {attrs} y="{baseline + offset:.1f}" fill="{SHADOW}" opacity="0.75">{content}</text>')
    parts.append(f'<text {attrs} y="{baseline:.1f}" fill="{fill}">{content}</text>')
    return "\n".join(parts)


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>\n{defs}\n</defs>\n{body}\n</svg>\n')


def gradient(name, stops, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    inner = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{name}" x1="0" y1="0" x2="{x2}" y2="{y2}">{inner}</linearGradient>'


BLUR_DEFS = ('<filter id="glow" x="-30%" y="-40%" width="160%" height="180%">'
             '<feGaussianBlur stdDeviation="9"/></filter>'
             '<filter id="textglow" x="-20%" y="-50%" width="140%" height="200%">'
             '<feGaussianBlur stdDeviation="6"/></filter>')


def button(text, hot, latched=False):
    w, h = 128 * SCALE, 64 * SCALE
    x, y, bw, bh, r = 15, 17, w - 30, h - 34, 42
    if latched:
        face = gradient("face", [(0, "#FFC566"), (0.5, "#F0962C"), (1, "#B8621A")])
        edge, ink, glow_colour = AMBER_LIGHT, "#2A1704", AMBER
    elif hot:
        face = gradient("face", [(0, HOT_TOP), (0.5, HOT_MID), (1, HOT_LOW)])
        edge, ink, glow_colour = AMBER_LIGHT, TEXT_HOT, AMBER
    else:
        face = gradient("face", [(0, SLATE_TOP), (0.5, SLATE_MID), (1, SLATE_LOW)])
        edge, ink, glow_colour = SLATE_EDGE, TEXT, None
    body = [f'<rect width="{w}" height="{h}" fill="#000000"/>']
    if glow_colour:
        body.append(f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="{r}" fill="{glow_colour}" '
                    f'opacity="0.75" filter="url(#glow)"/>')
    stroke = 6 if (hot or latched) else 4
    body.append(f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="{r}" fill="url(#face)" '
                f'stroke="{edge}" stroke-width="{stroke}"/>')
    body.append(f'<rect x="{x + 14}" y="{y + 8}" width="{bw - 28}" height="{bh * 0.4:.0f}" rx="{r - 12}" '
                f'fill="#FFFFFF" opacity="{0.16 if (hot or latched) else 0.09}"/>')
    accent_opacity = 1.0 if (hot or latched) else 0.55
    accent = "#FFF1C9" if latched else AMBER
    body.append(f'<rect x="{w / 2 - 44}" y="{y + bh - 16}" width="88" height="6" rx="3" fill="{accent}" '
                f'opacity="{accent_opacity}"/>')
    size = fit_size(text, 64, bw - 56)
    glow = None
    if hot and not latched:
        glow = AMBER
    body.append(label(w / 2, y + bh / 2 - 3, text, size, ink, shadow=not latched, glow=glow))
    return svg(w, h, "\n".join(body), face + BLUR_DEFS)


def caption(text, height_units=64, size=84):
    w, h = 640 * SCALE, height_units * SCALE
    plate_h = h - 48 if height_units == 64 else h - 24
    plate_y = (h - plate_h) / 2
    text_w = LABEL_FONT.width(text, size)
    plate_w = max(720, text_w + 260)
    plate_x = (w - plate_w) / 2
    defs = (gradient("face", [(0, SLATE_TOP), (0.55, SLATE_MID), (1, SLATE_LOW)])
            + gradient("lineLeft", [(0, "#000000"), (1, AMBER)], vertical=False)
            + gradient("lineRight", [(0, AMBER), (1, "#000000")], vertical=False)
            + BLUR_DEFS)
    mid = h / 2
    body = [f'<rect width="{w}" height="{h}" fill="#000000"/>',
            # The left 80 units stay black: the game number is written there on an opaque black ground.
            f'<rect x="{max(260, plate_x - 420):.0f}" y="{mid - 3:.0f}" width="{plate_x - max(260, plate_x - 420):.0f}" '
            f'height="6" fill="url(#lineLeft)"/>',
            f'<rect x="{plate_x + plate_w:.0f}" y="{mid - 3:.0f}" width="{min(420, w - 260 - plate_x - plate_w):.0f}" '
            f'height="6" fill="url(#lineRight)"/>',
            f'<rect x="{plate_x:.0f}" y="{plate_y:.0f}" width="{plate_w:.0f}" height="{plate_h:.0f}" '
            f'rx="{plate_h / 2:.0f}" fill="url(#face)" stroke="{SLATE_EDGE}" stroke-width="4"/>',
            f'<rect x="{plate_x + plate_h / 2:.0f}" y="{plate_y + 8:.0f}" width="{plate_w - plate_h:.0f}" '
            f'height="{plate_h * 0.38:.0f}" rx="{plate_h * 0.19:.0f}" fill="#FFFFFF" opacity="0.08"/>',
            f'<circle cx="{plate_x + plate_h / 2:.0f}" cy="{mid:.0f}" r="{plate_h * 0.09:.1f}" fill="{AMBER}"/>',
            f'<circle cx="{plate_x + plate_w - plate_h / 2:.0f}" cy="{mid:.0f}" r="{plate_h * 0.09:.1f}" '
            f'fill="{AMBER}"/>',
            label(w / 2, mid, text, size, TEXT)]
    return svg(w, h, "\n".join(body), defs)


def please_wait(text):
    w, h = 640 * SCALE, 32 * SCALE
    size = 54
    body = [f'<rect width="{w}" height="{h}" fill="#000000"/>',
            label(w / 2, h / 2, text, size, "#C9D4E6")]
    return svg(w, h, "\n".join(body), BLUR_DEFS)


def progress():
    """LCD-like blocks from the left edge; the loading page shows a growing part from the left."""
    w, h = 640 * SCALE, 32 * SCALE
    pitch, block = 16 * SCALE, 13 * SCALE
    body = [f'<rect width="{w}" height="{h}" fill="#000000"/>',
            f'<rect x="0" y="18" width="{w}" height="60" fill="#0E1521"/>']
    blocks = w // pitch
    for i in range(blocks):
        t = i / (blocks - 1)
        # From deep orange at the left to a light gold at the right.
        r = 230 + int(25 * t)
        g = int(110 + 110 * t)
        b = int(30 + 80 * t)
        colour = f"#{r:02X}{g:02X}{b:02X}"
        x = i * pitch + (pitch - block) // 2
        body.append(f'<rect x="{x}" y="24" width="{block}" height="48" rx="8" fill="{colour}"/>')
        body.append(f'<rect x="{x + 4}" y="28" width="{block - 8}" height="14" rx="6" fill="#FFFFFF" '
                    f'opacity="0.35"/>')
    return svg(w, h, "\n".join(body))


def slider():
    w, h = 256 * SCALE, 24 * SCALE
    margin, thumb = 8 * SCALE, 16 * SCALE
    left, right = margin + thumb // 2, w - margin - thumb // 2
    defs = gradient("ramp", [(0, "#243249"), (1, "#3C5274")], vertical=False) + \
        gradient("groove", [(0, "#0C121C"), (1, "#24324A")])
    body = [f'<rect width="{w}" height="{h}" fill="#000000"/>',
            f'<polygon points="{left},{h - 14} {right},{h - 14} {right},10" fill="url(#ramp)"/>',
            f'<rect x="{left - 12}" y="{h / 2 - 9:.0f}" width="{right - left + 24}" height="18" rx="9" '
            f'fill="url(#groove)" stroke="{SLATE_EDGE}" stroke-width="3"/>']
    for k in range(5):
        x = left + (right - left) * k / 4
        body.append(f'<rect x="{x - 2:.0f}" y="{h - 10}" width="4" height="8" fill="{SLATE_EDGE}"/>')
    return svg(w, h, "\n".join(body), defs)


def slider_thumb(hot):
    w, h = 16 * SCALE, 32 * SCALE
    if hot:
        face = gradient("face", [(0, "#FFE2A6"), (0.5, "#FFB347"), (1, "#E07D1C")])
        edge = "#FFF6E0"
    else:
        face = gradient("face", [(0, "#F2B865"), (0.5, "#D98A2C"), (1, "#9C5718")])
        edge = "#F7CF8E"
    body = [f'<rect width="{w}" height="{h}" fill="#000000"/>',
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="12" fill="url(#face)" '
            f'stroke="{edge}" stroke-width="{4 if hot else 3}"/>']
    for k in (-1, 0, 1):
        body.append(f'<rect x="14" y="{h / 2 + 12 * k - 2:.0f}" width="{w - 28}" height="4" rx="2" '
                    f'fill="#5A2E08" opacity="0.7"/>')
    return svg(w, h, "\n".join(body), face)


def arrow(direction, hot):
    w, h = 16 * SCALE, 128 * SCALE
    if hot:
        face = gradient("face", [(0, HOT_TOP), (1, HOT_LOW)], vertical=False)
        edge, ink = AMBER_LIGHT, AMBER_LIGHT
    else:
        face = gradient("face", [(0, SLATE_TOP), (1, SLATE_LOW)], vertical=False)
        edge, ink = SLATE_EDGE, TEXT
    mid = h / 2
    if direction == "left":
        points = f"33,{mid - 30} 13,{mid} 33,{mid + 30}"
    else:
        points = f"15,{mid - 30} 35,{mid} 15,{mid + 30}"
    body = [f'<rect width="{w}" height="{h}" fill="#000000"/>',
            f'<rect x="3" y="6" width="{w - 6}" height="{h - 12}" rx="20" fill="url(#face)" '
            f'stroke="{edge}" stroke-width="{5 if hot else 3}"/>',
            f'<polyline points="{points}" fill="none" stroke="{ink}" stroke-width="{8 if hot else 6}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>']
    return svg(w, h, "\n".join(body), face)


def cursor(size):
    """An arrow on magenta, drawn without smoothing so that no pink fringe shows around it."""
    u = size / 24.0
    points = [(1, 1), (1, 19), (5.5, 15), (8.5, 22), (11.5, 20.7), (8.6, 14), (14.5, 14)]
    path = " ".join(f"{x * u:.2f},{y * u:.2f}" for x, y in points)
    stroke = max(1.0, 1.2 * u)
    body = [f'<rect width="{size}" height="{size}" fill="#FF00FF"/>',
            f'<polygon points="{path}" fill="#FFF3D6" stroke="#141B26" stroke-width="{stroke:.2f}" '
            f'stroke-linejoin="miter" shape-rendering="crispEdges"/>']
    if size >= 48:
        # A warm spark near the tip; too small to read on the two smallest cursors.
        body.append(f'<polygon points="{2.6 * u:.2f},{4.6 * u:.2f} {2.6 * u:.2f},{9 * u:.2f} '
                    f'{5.6 * u:.2f},{7.2 * u:.2f}" fill="{AMBER}" shape-rendering="crispEdges"/>')
    return svg(size, size, "\n".join(body))


def flag(kind, hot):
    w, h = 144 * SCALE, 96 * SCALE
    x, y, fw, fh = 24, 18, w - 48, h - 36
    body = [f'<rect width="{w}" height="{h}" fill="#000000"/>']
    clip = f'<clipPath id="cut"><rect x="{x}" y="{y}" width="{fw}" height="{fh}" rx="18"/></clipPath>'
    if hot:
        body.append(f'<rect x="{x}" y="{y}" width="{fw}" height="{fh}" rx="18" fill="{AMBER}" opacity="0.9" '
                    f'filter="url(#glow)"/>')
    inner = []
    if kind == "de":
        colours = ["#161616", "#D42A2A", "#F4C430"]
        for k, c in enumerate(colours):
            inner.append(f'<rect x="{x}" y="{y + fh * k / 3:.1f}" width="{fw}" height="{fh / 3 + 1:.1f}" '
                         f'fill="{c}"/>')
    else:
        # A red cross on white.
        cx, cy = x + fw / 2, y + fh / 2
        inner.append(f'<rect x="{x}" y="{y}" width="{fw}" height="{fh}" fill="#F4F4F2"/>')
        inner.append(f'<rect x="{cx - 26}" y="{y}" width="52" height="{fh}" fill="#C8202E"/>')
        inner.append(f'<rect x="{x}" y="{cy - 26}" width="{fw}" height="52" fill="#C8202E"/>')
    # A soft sheen so the flag reads as a button, brighter when highlighted.
    inner.append(f'<rect x="{x}" y="{y}" width="{fw}" height="{fh}" fill="url(#sheen)"/>')
    body.append(f'<g clip-path="url(#cut)">{"".join(inner)}</g>')
    body.append(f'<rect x="{x}" y="{y}" width="{fw}" height="{fh}" rx="18" fill="none" '
                f'stroke="{AMBER_LIGHT if hot else SLATE_EDGE}" stroke-width="{7 if hot else 4}"/>')
    sheen = ('<linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1">'
             f'<stop offset="0" stop-color="#FFFFFF" stop-opacity="{0.28 if hot else 0.14}"/>'
             '<stop offset="0.6" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>')
    return svg(w, h, "\n".join(body), clip + sheen + BLUR_DEFS)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def localised_art(root, lang):
    """Buttons, captions and the please-wait line of one language: {member: (svg path, w, h)}."""
    pick = 1 if lang == "en" else 2
    members = {}
    for entry in CAPTIONS:
        path = f"captions/{entry[0].lower()}.svg"
        write(os.path.join(root, path), caption(entry[pick]))
        members[f"Captions/{entry[0]}.bmp"] = (path, 640, 64)
    write(os.path.join(root, "captions/pleasewait.svg"), please_wait(PLEASE_WAIT[pick - 1]))
    members["Captions/PleaseWait.bmp"] = ("captions/pleasewait.svg", 640, 32)
    for entry in BUTTONS:
        for hot in (0, 1):
            path = f"buttons/{entry[0].lower()}_{hot}.svg"
            write(os.path.join(root, path), button(entry[pick], hot == 1))
            members[f"Buttons/{entry[0]}_{hot}.bmp"] = (path, 128, 64)
    write(os.path.join(root, "buttons/paused.svg"), button(PAUSED[pick - 1], False, latched=True))
    members["Buttons/Paused.bmp"] = ("buttons/paused.svg", 128, 64)
    return members


def write_art(content):
    """Writes the pictures and manifests into base/ and german/ of the folder `content`."""
    here, german = os.path.join(content, "base"), os.path.join(content, "german")
    base_members = localised_art(here, "en")
    german_members = localised_art(german, "de")
    write(os.path.join(here, "intro.svg"), intro.intro(*INTRO_TEXT["en"]))
    write(os.path.join(german, "intro.svg"), intro.intro(*INTRO_TEXT["de"]))
    write(os.path.join(here, "progress.svg"), progress())
    write(os.path.join(here, "slider.svg"), slider())
    for hot in (0, 1):
        write(os.path.join(here, f"slider_thumb_{hot}.svg"), slider_thumb(hot == 1))
        write(os.path.join(here, f"arrows/left_{hot}.svg"), arrow("left", hot == 1))
        write(os.path.join(here, f"arrows/right_{hot}.svg"), arrow("right", hot == 1))
        write(os.path.join(here, f"flags/flag{hot + 1}.svg"), flag("en", hot == 1))
        write(os.path.join(german, f"flags/flag{hot + 1}.svg"), flag("de", hot == 1))
    for size in CURSOR_SIZES:
        write(os.path.join(here, f"cursors/cursor{size}.svg"), cursor(size))
    manifests.write_base(os.path.join(here, "package.lkm"), base_members)
    manifests.write_german(os.path.join(german, "package.lkm"), german_members)
