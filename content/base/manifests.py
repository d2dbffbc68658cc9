# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The manifests of Base.lkp and Deutsch.lkp, written by make_art.py.

Members follow the order of the program's picture table, so a listing of the package reads like it.
"""

import os
import re


def build_games():
    """The game folders named by the build's game list, cmake/games.cmake, in its order."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "games.cmake")
    with open(path, encoding="utf-8") as f:
        return re.findall(r"^lumatik_game\(([a-z][a-z0-9]*)\s", f.read(), re.MULTILINE)


GAMES = build_games()
DEJAVU = "/usr/share/fonts/truetype/dejavu/"

# Button members in picture-table order ("Paused" is a single picture between Pause and Accept).
BUTTON_ORDER = ["Yes", "No", "Credits", "Exit", "Settings", "Random", "Play", "Information", "Instruction",
                "View", "Back", "GameA", "GameB", "Pause", "Paused", "Accept", "Graphics", "Sound",
                "Controls", "Advanced", "Languages"]
CAPTION_ORDER = ["SelectGame", "ExitGame", "Settings", "SelectLanguage", "GameLoading", "Information",
                 "Instruction", "HallOfFame", "PleaseWait"]

# Glyph cells are 10 x 24 layout units, so a fixed-pitch face fills them evenly. At size 40 every glyph
# with its outline keeps clear of the cell's edges: the text drawing takes ceil(w) columns, so at most
# screen sizes it also shows a column of the next cell.
FONTS = [
    # member, comment, ink, outline, paper
    ("Font_0.bmp", "normal text: light on the black colour key", "E4EAF4", "26344A", "000000"),
    ("Font_1.bmp", "highlighted text: warm yellow", "FFC94D", "5A3400", "000000"),
    ("Font_2.bmp", "the selected row of the game table: dark text on an amber bar, drawn opaque",
     "141B26", None, "F0A23A"),
]
FONT_FILE = DEJAVU + "DejaVuSansMono-Bold.ttf"

SOUNDS = [
    # The mouse enters a control: one soft, short blip.
    ("Sounds/Select.wav", "1568:14", 22),
    # A control acts: a quick rising two-note chirp.
    ("Sounds/Click.wav", "1319:18;0:6;1976:30", 30),
]


def svg_member(name, path, width, height):
    return [f"  group {name}",
            '    From = "svg"',
            f'    File = "{path}"',
            f"    Width = {width * 3}",
            f"    Height = {height * 3}",
            "    Packed = 1",
            "  end"]


def strings_member(lang):
    files = [f"strings.{lang}.txt"] + [f"../games/{g}/strings.{lang}.txt" for g in GAMES]
    return ["  group Strings.txt",
            '    From = "text"',
            f'    Files = "{";".join(files)}"',
            "  end"]


def localised_members(members):
    lines = []
    for caption in CAPTION_ORDER:
        name = f"Captions/{caption}.bmp"
        lines += svg_member(name, *members[name])
    for button in BUTTON_ORDER:
        looks = ["Buttons/Paused.bmp"] if button == "Paused" else [f"Buttons/{button}_{k}.bmp" for k in (0, 1)]
        for name in looks:
            lines += svg_member(name, *members[name])
    return lines


def flags():
    lines = []
    for k in (1, 2):
        lines += svg_member(f"Flag{k}.bmp", f"flags/flag{k}.svg", 144, 96)
    return lines


def write_base(path, members):
    lines = ["; Base.lkp: the interface pictures, fonts and sounds, and the English strings.",
             "; Written by make_art.py; edit the script, not this file.",
             'Kind = "base"', "", "group Members"]
    lines += strings_member("en")
    for size in [24, 32, 48, 64, 96]:
        # Loaded at its own size, magenta is its transparent colour: no scaling, no smoothing.
        lines += ["  group Mouses/MouseCursor%d.bmp" % size,
                  '    From = "svg"',
                  f'    File = "cursors/cursor{size}.svg"',
                  f"    Width = {size}",
                  f"    Height = {size}",
                  "    Packed = 1",
                  "  end"]
    for name, comment, ink, outline, paper in FONTS:
        lines += [f"  group {name}",
                  f"    ; {comment}",
                  '    From = "font"',
                  f'    Font = "{FONT_FILE}"',
                  "    Width = 480",
                  "    Height = 1008",
                  f'    Ink = "{ink}"']
        if outline:
            lines.append(f'    Outline = "{outline}"')
        lines += [f'    Paper = "{paper}"',
                  "    Size = 40",
                  "    Packed = 1",
                  "  end"]
    lines += svg_member("Slider.bmp", "slider.svg", 256, 24)
    lines += svg_member("SliderThumb_0.bmp", "slider_thumb_0.svg", 16, 32)
    lines += svg_member("SliderThumb_1.bmp", "slider_thumb_1.svg", 16, 32)
    captions = localised_members(members)
    # Progress.bmp sits between the captions and the buttons in the picture table.
    split = len(CAPTION_ORDER) * 7
    lines += captions[:split]
    lines += svg_member("Progress.bmp", "progress.svg", 640, 32)
    lines += captions[split:]
    lines += svg_member("Intro.bmp", "intro.svg", 640, 480)
    for side in ("Left", "Right"):
        for k in (0, 1):
            lines += svg_member(f"{side}_{k}.bmp", f"arrows/{side.lower()}_{k}.svg", 16, 128)
    lines += flags()
    for name, tones, volume in SOUNDS:
        lines += [f"  group {name}",
                  '    From = "tone"',
                  f'    Tones = "{tones}"',
                  f"    Volume = {volume}",
                  "    Packed = 1",
                  "  end"]
    lines.append("end")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_german(path, members):
    lines = ["; Deutsch.lkp: the German strings, the flags, and German captions, buttons and title picture",
             "; in place of the English ones (same member names). Written by ../base/make_art.py.",
             'Kind = "language"', "", "group Members"]
    lines += strings_member("de")
    lines += flags()
    lines += localised_members(members)
    lines += svg_member("Intro.bmp", "intro.svg", 640, 480)
    lines.append("end")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
