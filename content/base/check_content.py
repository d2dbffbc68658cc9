#!/usr/bin/env python3
"""Checks the sources of Base.lkp and Deutsch.lkp against what the program asks of them.

- every picture and sound of the program's picture table (shell/picture_table.cpp) and the five cursors are
  members of Base.lkp, pictures at three times their layout size (cursors at their own size);
- Deutsch.lkp replaces only members that Base.lkp has, at the same size, and has both flags;
- both string tables have their header, every interface key the pages look up, the same keys as each other,
  texts that fit where the pages draw them, and the German table is Windows-1252, not UTF-8.

Exit code 0 when all holds; otherwise every problem is printed and the exit code is 1.
Usage: check_content.py [REPO_ROOT]
"""

import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else \
    os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BASE = os.path.join(ROOT, "content", "base")
GERMAN = os.path.join(ROOT, "content", "german")
CURSORS = [24, 32, 48, 64, 96]

# The keys the interface pages look up; instruction and game-name keys come with the games.
REQUIRED_KEYS = (
    ["SOn", "SOff", "SGraphicsSettings", "SVideoMode", "SColorDepth", "SBit", "SFullscreen", "SFastest", "SFast",
     "SNormal", "SHighQuality", "SCustom", "SVolume", "SSoundInGame", "SSoundInMenu",
     "SGameA", "SGameB", "STime", "SAlarm", "SReset", "SLeft", "SRight", "SUpLeft", "SUpRight", "SDownLeft",
     "SDownRight", "SGameAB", "SUp", "SDown", "SFire",
     "SShowFramePerSecond", "SHighQualityImageScale", "SSyncEveryFrame", "SSystemTime", "SCheatMode",
     "SGodMode", "SAutomaticMode",
     "SGameName", "SGameModel", "SGameSeries", "SGameManufacturer", "SGameYear", "SGameSimilarTo",
     "SGamePhotographer", "SGameProgrammer", "SInstructionNotFound"]
    + [f"SCredits{i}" for i in range(1, 15)])

# Text lines of the settings pages are 448 units wide, 10 units a character.
LINE_CHARS = 44
SCREEN_CHARS = 64
# The volume label ends before the slider track, which starts 16 + 256 units from the right edge.
VOLUME_CHARS = (640 - 16 - 256 - 192) // 10
# A shortcut text as long as the longest the settings file can hold ("Shift+Ctrl+Alt+" and a key name).
LONG_SHORTCUT = "Shift+Ctrl+Alt+Page Down"

problems = []


def fail(message):
    problems.append(message)


def strip_comment(line):
    """The line without its ";" comment; a ";" inside double quotes is text."""
    quoted = False
    for i, ch in enumerate(line):
        if ch == '"':
            quoted = not quoted
        elif ch == ";" and not quoted:
            return line[:i]
    return line


def read_manifest(path):
    """{member: {field: value}} of a package manifest, members in order."""
    members = {}
    depth = 0
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = strip_comment(raw).strip()
            if not line:
                continue
            if line.startswith("group "):
                depth += 1
                if depth == 2:
                    current = line[6:].strip()
                    members[current] = {}
            elif line == "end":
                depth -= 1
            elif "=" in line and depth == 2:
                key, value = (part.strip() for part in line.split("=", 1))
                members[current][key] = value.strip('"')
    return members


def picture_table():
    """(name, width, height) of every row of the program's picture table, and the sound names."""
    with open(os.path.join(ROOT, "shell", "picture_table.cpp"), encoding="utf-8") as f:
        source = f.read()
    pictures = [(m.group(1), int(m.group(2)), int(m.group(3))) for m in
                re.finditer(r'\{"([^"]+\.bmp)",\s*&\w+,\s*-?\d+,\s*-?\d+,\s*(\d+),\s*(\d+)\}', source)]
    sounds = re.findall(r'\{"([^"]+\.wav)",\s*&\w+\}', source)
    return pictures, sounds


def check_size(where, fields, width, height):
    got = (int(fields.get("Width", 0)), int(fields.get("Height", 0)))
    if got != (width, height):
        fail(f"{where}: drawn at {got[0]} x {got[1]}, expected {width} x {height}")


def check_manifests():
    base = read_manifest(os.path.join(BASE, "package.lkm"))
    german = read_manifest(os.path.join(GERMAN, "package.lkm"))
    pictures, sounds = picture_table()
    if len(pictures) != 63:
        fail(f"shell/picture_table.cpp: found {len(pictures)} picture rows, expected 63")
    for name, width, height in pictures:
        if name.startswith("Mouses/"):
            continue
        if name not in base:
            fail(f"Base.lkp: member {name} is missing")
        elif base[name].get("From") in ("svg", "font"):
            check_size(f"Base.lkp {name}", base[name], 3 * width, 3 * height)
    for size in CURSORS:
        name = f"Mouses/MouseCursor{size}.bmp"
        if name not in base:
            fail(f"Base.lkp: member {name} is missing")
        else:
            check_size(f"Base.lkp {name}", base[name], size, size)
    for name in sounds:
        if name not in base:
            fail(f"Base.lkp: member {name} is missing")
    for package, members in (("Base.lkp", base), ("Deutsch.lkp", german)):
        if "Strings.txt" not in members:
            fail(f"{package}: member Strings.txt is missing")
        for flag in ("Flag1.bmp", "Flag2.bmp"):
            if flag not in members:
                fail(f"{package}: member {flag} is missing")
            else:
                check_size(f"{package} {flag}", members[flag], 3 * 144, 3 * 96)
        for name, fields in members.items():
            source = fields.get("File")
            folder = BASE if members is base else GERMAN
            if source and not os.path.isfile(os.path.join(folder, source)):
                fail(f"{package} {name}: source {source} does not exist")
    for name, fields in german.items():
        if name in ("Strings.txt", "Flag1.bmp", "Flag2.bmp"):
            continue
        if name not in base:
            fail(f"Deutsch.lkp: {name} replaces nothing in Base.lkp")
        elif (fields.get("Width"), fields.get("Height")) != (base[name].get("Width"), base[name].get("Height")):
            fail(f"Deutsch.lkp {name}: size differs from Base.lkp")


def read_strings(path, language):
    """(header lines, {key: text}) of a Strings.txt source, read as the program reads it."""
    with open(path, "rb") as f:
        data = f.read()
    if language == "de":
        try:
            data.decode("utf-8")
            if any(b >= 0x80 for b in data):
                fail(f"{path}: written in UTF-8; the program reads Windows-1252")
        except UnicodeDecodeError:
            pass
    text = data.decode("cp1252")
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    section = next((i for i, line in enumerate(lines) if line.upper() == "[STRINGS]"), None)
    if section is None:
        fail(f"{path}: no [STRINGS] line")
        return [], {}
    entries = {}
    for line in lines[section + 1:]:
        if not line.strip():
            continue
        if "=" not in line:
            fail(f"{path}: line without '=': {line!r}")
            continue
        key, value = (part.strip() for part in line.split("=", 1))
        if len(value) < 2 or value[0] != '"' or value[-1] != '"':
            fail(f"{path}: {key}: the text is not in double quotes")
        if key in entries:
            fail(f"{path}: {key} is given twice")
        entries[key] = value[1:-1]
    return lines[:section], entries


def check_header(path, header, name):
    found = {}
    for line in header:
        for word in ("NAME", "LOCALE", "INDEX"):
            if line.upper().startswith(word):
                found[word] = line.split("=", 1)[1].strip() if "=" in line else ""
    if found.get("NAME") != f'"{name}"':
        fail(f"{path}: NAME should be \"{name}\", is {found.get('NAME')}")
    try:
        int(found.get("LOCALE", ""), 16)
        int(found.get("INDEX", ""), 10)
    except ValueError:
        fail(f"{path}: LOCALE (hexadecimal) and INDEX (decimal) must both be numbers")


def check_fit(path, entries):
    def too_long(key, text, limit):
        if len(text) > limit:
            fail(f"{path}: {key} gives a line of {len(text)} characters, more than the {limit} that fit")

    presets = ["SFastest", "SFast", "SNormal", "SHighQuality", "SCustom"]
    on_off = max(len(entries.get("SOn", "")), len(entries.get("SOff", "")))
    for preset in presets:
        too_long("SGraphicsSettings", entries.get("SGraphicsSettings", "") + entries.get(preset, ""), LINE_CHARS)
    too_long("SVideoMode", entries.get("SVideoMode", "") + "1920x1440", LINE_CHARS)
    too_long("SColorDepth", entries.get("SColorDepth", "") + "32" + entries.get("SBit", ""), LINE_CHARS)
    too_long("SVolume", entries.get("SVolume", ""), VOLUME_CHARS)
    for key in ["SFullscreen", "SSoundInGame", "SSoundInMenu", "SShowFramePerSecond", "SHighQualityImageScale",
                "SSyncEveryFrame", "SSystemTime", "SCheatMode", "SGodMode", "SAutomaticMode"]:
        too_long(key, entries.get(key, "") + "x" * on_off, LINE_CHARS)
    for key in ["SGameA", "SGameB", "STime", "SAlarm", "SReset", "SLeft", "SRight", "SUpLeft", "SUpRight",
                "SDownLeft", "SDownRight", "SGameAB", "SUp", "SDown", "SFire"]:
        too_long(key, entries.get(key, "") + LONG_SHORTCUT, LINE_CHARS)
    for i in range(1, 15):
        key = f"SCredits{i}"
        too_long(key, entries.get(key, "").removeprefix("~"), SCREEN_CHARS)
    too_long("SInstructionNotFound", entries.get("SInstructionNotFound", ""), SCREEN_CHARS)


def check_strings():
    tables = {}
    for language, folder, name in (("en", BASE, "English"), ("de", GERMAN, "Deutsch")):
        path = os.path.join(folder, f"strings.{language}.txt")
        header, entries = read_strings(path, language)
        check_header(path, header, name)
        for key in REQUIRED_KEYS:
            if key not in entries:
                fail(f"{path}: key {key} is missing")
        check_fit(path, entries)
        tables[language] = entries
    only_en = sorted(set(tables["en"]) - set(tables["de"]))
    only_de = sorted(set(tables["de"]) - set(tables["en"]))
    if only_en:
        fail(f"strings.de.txt lacks {', '.join(only_en)}")
    if only_de:
        fail(f"strings.en.txt lacks {', '.join(only_de)}")


def main():
    check_manifests()
    check_strings()
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s) in the base and German package sources")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
