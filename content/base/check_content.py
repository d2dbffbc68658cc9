#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Checks the sources of Base.lkp and Deutsch.lkp against what the program asks of them.

- every picture and sound of the program's picture table (shell/picture_table.cpp) and the five cursors are
  members of Base.lkp, pictures at three times their layout size (cursors at their own size);
- Deutsch.lkp replaces only members that Base.lkp has, at the same size, and has both flags;
- both string tables have their header, every interface key the pages look up, the same keys as each other,
  texts that fit where the pages draw them, and the German table is Windows-1252, not UTF-8;
- every game's instructions, in both languages, fit the instruction page, name each button of the device with
  its default key in brackets ("GAME A (key A)", "LINKS (Pfeil links)"), and name the same keys in both.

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
     "SGamePhotographer", "SGameProgrammer", "SInstructionNotFound", "SMoreBelow", "SLegendHowTo"]
    + [f"SCredits{i}" for i in range(1, 15)]
    + ["SLcdLook", "SLcdPlain", "SLcdReal", "SShownOn"]
    + ["SRecordsGameA", "SRecordsGameB", "SNoRecords", "SBestGameA", "SBestGameB"])

# The fixed key names of config/shortcut.cpp by key code; the tables name each as "SKey<name>", and the
# modifiers as SKeyShift, SKeyCtrl and SKeyAlt.
FIXED_KEY_NAMES = {8: "BkSp", 9: "Tab", 13: "Enter", 27: "Esc", 32: "Space", 33: "PgUp", 34: "PgDn", 35: "End",
                   36: "Home", 37: "Left", 38: "Up", 39: "Right", 40: "Down", 45: "Ins", 46: "Del"}
MODIFIERS = [(0x2000, "Shift"), (0x4000, "Ctrl"), (0x8000, "Alt")]
REQUIRED_KEYS += [f"SKey{name}" for name in list(FIXED_KEY_NAMES.values()) + [m for _, m in MODIFIERS]]

# Text lines of the settings pages are 448 units wide, 10 units a character.
LINE_CHARS = 44
SCREEN_CHARS = 64
# The volume label ends before the slider track, which starts 16 + 256 units from the right edge.
VOLUME_CHARS = (640 - 16 - 256 - 192) // 10
# Key names from the platform (keys outside the fixed table) are allowed this many characters.
PLATFORM_KEY_CHARS = len("Page Down")
# The instruction page: at most twenty lines of one string each.
INSTRUCTION_LINES = 20

# The buttons of a device by their number in a game manifest: the setting of config/configuration.h that
# holds their key, and the name the instructions give them in each language (the face's label where it has one).
DEVICE_BUTTONS = {
    1: ("GameA", "GAME A", "GAME A"),
    2: ("GameB", "GAME B", "GAME B"),
    3: ("Time", "TIME", "TIME"),
    4: ("Alarm", "ALARM", "ALARM"),
    5: ("Reset", "ACL", "ACL"),
    6: ("Left", "LEFT", "LINKS"),
    7: ("Right", "RIGHT", "RECHTS"),
    10: ("UpLeft", "up-left", "oben links"),
    11: ("UpRight", "up-right", "oben rechts"),
    12: ("DownLeft", "down-left", "unten links"),
    13: ("DownRight", "down-right", "unten rechts"),
}
# How the instructions write a key of one letter or digit without modifiers: "key A", "Taste A".
SINGLE_KEY_WORD = {"en": "key", "de": "Taste"}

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
    too_long("SVideoMode", entries.get("SVideoMode", "") + "1920x1440" + entries.get("SShownOn", "") + "3840x2160",
             LINE_CHARS)
    too_long("SColorDepth", entries.get("SColorDepth", "") + "32" + entries.get("SBit", ""), LINE_CHARS)
    too_long("SVolume", entries.get("SVolume", ""), VOLUME_CHARS)
    for look in ["SLcdPlain", "SLcdReal"]:
        too_long("SLcdLook", entries.get("SLcdLook", "") + entries.get(look, ""), LINE_CHARS)
    for key in ["SFullscreen", "SSoundInGame", "SSoundInMenu", "SShowFramePerSecond", "SHighQualityImageScale",
                "SSyncEveryFrame", "SSystemTime", "SCheatMode", "SGodMode", "SAutomaticMode"]:
        too_long(key, entries.get(key, "") + "x" * on_off, LINE_CHARS)
    # The longest shortcut the controls page can show: every modifier and the longest key name.
    longest_name = max([PLATFORM_KEY_CHARS] + [len(entries.get(f"SKey{n}", "")) for n in FIXED_KEY_NAMES.values()])
    long_shortcut = "".join(entries.get(f"SKey{m}", m) + "+" for _, m in MODIFIERS) + "x" * longest_name
    for key in ["SGameA", "SGameB", "STime", "SAlarm", "SReset", "SLeft", "SRight", "SUpLeft", "SUpRight",
                "SDownLeft", "SDownRight", "SGameAB", "SUp", "SDown", "SFire"]:
        too_long(key, entries.get(key, "") + long_shortcut, LINE_CHARS)
    for i in range(1, 15):
        key = f"SCredits{i}"
        too_long(key, entries.get(key, "").removeprefix("~"), SCREEN_CHARS)
    too_long("SInstructionNotFound", entries.get("SInstructionNotFound", ""), SCREEN_CHARS)
    too_long("SNoRecords", entries.get("SNoRecords", ""), SCREEN_CHARS)
    # A records table's heading is one half of a line; the best score line takes up to five digits.
    for key in ("SRecordsGameA", "SRecordsGameB"):
        too_long(key, entries.get(key, ""), SCREEN_CHARS // 2 - 8)
    for key in ("SBestGameA", "SBestGameB"):
        too_long(key, entries.get(key, "") + "99999", SCREEN_CHARS)
    too_long("SMoreBelow", entries.get("SMoreBelow", ""), SCREEN_CHARS)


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
        # The game page's key legend puts the device's button labels into these fields.
        for field in ("{hours}", "{minutes}", "{time}", "{gameA}", "{gameB}"):
            if field not in entries.get("SLegendHowTo", field):
                fail(f"{path}: SLegendHowTo lacks {field}")
        tables[language] = entries
    only_en = sorted(set(tables["en"]) - set(tables["de"]))
    only_de = sorted(set(tables["de"]) - set(tables["en"]))
    if only_en:
        fail(f"strings.de.txt lacks {', '.join(only_en)}")
    if only_de:
        fail(f"strings.en.txt lacks {', '.join(only_de)}")


def default_shortcuts():
    """{setting: shortcut value} of the defaults in config/configuration.h ("TShortCut LeftShortCut = 37;")."""
    with open(os.path.join(ROOT, "config", "configuration.h"), encoding="utf-8") as f:
        source = f.read()
    names = {"ShiftModifier": 0x2000, "CtrlModifier": 0x4000, "AltModifier": 0x8000}
    defaults = {}
    for m in re.finditer(r"TShortCut\s+(\w+)ShortCut\s*=\s*([^;]+);", source):
        value = 0
        for part in m.group(2).split("|"):
            part = part.strip()
            if re.fullmatch(r"'.'", part):
                value |= ord(part[1])
            elif part.isdigit():
                value |= int(part)
            else:
                value |= names[part]
        defaults[m.group(1)] = value
    return defaults


def key_text(shortcut, entries, language):
    """The shortcut as the instructions of a language write it, from its string table's key names."""
    code = shortcut & 0xFF
    if code in FIXED_KEY_NAMES:
        name = entries.get(f"SKey{FIXED_KEY_NAMES[code]}", FIXED_KEY_NAMES[code])
    elif chr(code).isalnum():
        name = chr(code)
        if shortcut == code:
            return f"{SINGLE_KEY_WORD[language]} {name}"
    else:
        return None
    return "".join(entries.get(f"SKey{m}", m) + "+" for bit, m in MODIFIERS if shortcut & bit) + name


def read_fragment(path, language):
    """{key: text} of a game's string fragment (no header)."""
    with open(path, "rb") as f:
        data = f.read()
    if language == "de" and any(b >= 0x80 for b in data):
        try:
            data.decode("utf-8")
            fail(f"{path}: written in UTF-8; the program reads Windows-1252")
        except UnicodeDecodeError:
            pass
    entries = {}
    for line in data.decode("cp1252").splitlines():
        if not line.strip() or line.startswith(";"):
            continue
        m = re.fullmatch(r'\s*(\w+)\s*=\s*"(.*)"\s*', line)
        if not m:
            fail(f"{path}: not a key and a quoted text: {line!r}")
            continue
        entries[m.group(1)] = m.group(2)
    return entries


def device_buttons(manifest):
    """The button numbers of a game manifest's Buttons group."""
    numbers = []
    inside = False
    with open(manifest, encoding="utf-8") as f:
        for raw in f:
            line = strip_comment(raw).strip()
            if line == "group Buttons":
                inside = True
            elif inside and line == "end":
                break
            elif inside and "=" in line:
                numbers.append(int(line.split("=", 1)[0]))
    return numbers


def check_instructions():
    _, base_en = read_strings(os.path.join(BASE, "strings.en.txt"), "en")
    _, base_de = read_strings(os.path.join(GERMAN, "strings.de.txt"), "de")
    tables = {"en": base_en, "de": base_de}
    defaults = default_shortcuts()
    games = os.path.join(ROOT, "content", "games")
    for game in sorted(os.listdir(games)):
        manifest = os.path.join(games, game, "package.lkm")
        if not os.path.isfile(manifest):
            continue
        buttons = device_buttons(manifest)
        named_keys = {}
        for language in ("en", "de"):
            path = os.path.join(games, game, f"strings.{language}.txt")
            entries = read_fragment(path, language)
            names = [k for k in entries if k.startswith("SName")]
            if len(names) != 1:
                fail(f"{path}: expected one SName key, found {len(names)}")
                continue
            prefix = "SInstruction" + names[0].removeprefix("SName")
            lines = []
            while f"{prefix}{len(lines) + 1}" in entries:
                lines.append(entries[f"{prefix}{len(lines) + 1}"])
            if not lines:
                fail(f"{path}: no {prefix}1")
            if len(lines) > INSTRUCTION_LINES:
                fail(f"{path}: {len(lines)} instruction lines, the page shows at most {INSTRUCTION_LINES}")
            extra = [k for k in entries if k.startswith(prefix) and k[len(prefix):] not in
                     [str(n) for n in range(1, len(lines) + 1)]]
            if extra:
                fail(f"{path}: {', '.join(extra)} outside the numbered run from 1")
            for n, line in enumerate(lines, 1):
                if len(line) > SCREEN_CHARS:
                    fail(f"{path}: {prefix}{n} gives a line of {len(line)} characters, more than {SCREEN_CHARS}")
            text = " ".join(lines)
            column = 1 if language == "en" else 2
            for number in buttons:
                if number not in DEVICE_BUTTONS:
                    fail(f"{manifest}: button {number} has no name in this check")
                    continue
                setting = DEVICE_BUTTONS[number][0]
                wanted = f"{DEVICE_BUTTONS[number][column]} ({key_text(defaults[setting], tables[language], language)})"
                if wanted not in text:
                    fail(f"{path}: the instructions never say \"{wanted}\"")
            # The other language's own button names must not stand in for this one's.
            other = 2 if column == 1 else 1
            for number in buttons:
                foreign = DEVICE_BUTTONS[number][other]
                if foreign != DEVICE_BUTTONS[number][column] and re.search(rf"\b{re.escape(foreign)}\b", text):
                    fail(f"{path}: \"{foreign}\" is the other language's name of a button")
            # Every bracketed key name, back to its shortcut value.
            by_text = {}
            for value in range(8, 256):
                for modifiers in (0, 0x2000, 0x4000, 0x8000):
                    written = key_text(value | modifiers, tables[language], language)
                    if written:
                        by_text.setdefault(written, value | modifiers)
            named_keys[language] = {by_text[m] for m in re.findall(r"\(([^()]*)\)", text) if m in by_text}
        if len(named_keys) == 2 and named_keys["en"] != named_keys["de"]:
            fail(f"games/{game}: the two languages name different keys")


def main():
    check_manifests()
    check_strings()
    check_instructions()
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s) in the base and German package sources")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
