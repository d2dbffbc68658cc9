#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Checks the naming rule of docs/glossary.md: a class, struct or type alias of the program whose name carries
the T or E prefix (T or E, then a capital) must be one the glossary lists; every other name is plain.

Usage: check_names.py [SOURCE_ROOT]. Exit code 0 when every such name is listed, 1 with one line per name that
is not, and one line per listed name that no longer exists.
"""

import os
import re
import sys

PROGRAM_FOLDERS = ("base", "platform", "config", "storage", "shell", "controls", "game", "ui", "tools", "modules")
SOURCE_FILE = re.compile(r"\.(h|hpp|c|cc|cpp)$")
DECLARATION = re.compile(r"^\s*(?:class|struct|enum class|enum|using)\s+([TE][A-Z]\w*)\b")
LISTED = re.compile(r"`([TE][A-Z]\w*)`")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    with open(os.path.join(root, "docs", "glossary.md"), encoding="utf-8") as glossary:
        listed = set(LISTED.findall(glossary.read()))
    declared = {}
    for top in PROGRAM_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not SOURCE_FILE.search(name):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = DECLARATION.match(line)
                        if match:
                            declared.setdefault(match.group(1), "%s:%d" % (path, number))
    errors = ["%s: %s carries the T/E prefix but docs/glossary.md does not list it; give it a plain name"
              % (where, name) for name, where in sorted(declared.items(), key=lambda item: item[1])
              if name not in listed]
    errors += ["docs/glossary.md: %s is listed but no longer declared" % name for name in sorted(listed - set(declared))]
    for error in errors:
        print(error)
    if errors:
        return 1
    print("%d T/E names, all in the glossary" % len(declared))
    return 0


if __name__ == "__main__":
    sys.exit(main())
