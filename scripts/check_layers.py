#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Checks that every #include "..." of the sources follows the layer order of docs/architecture.md.

A file belongs to the unit of the longest prefix in UNITS that matches its path. It may include headers of its own
unit and of every unit below it in BELOW; units side by side know nothing of each other. Game modules are shared
libraries of their own: they may include only their own folder, the module framework, the module contract and
the standard library. Tests, benchmarks and fuzz targets may include the whole program, their own test folder and the fixtures that
test folders share in tests/support/.
An include that names no file of the source tree is a header the build generates and is not checked.

Usage: check_layers.py [SOURCE_ROOT]. Exit code 0 when every include is allowed, 1 with one line per wrong
include, 2 when the tree has a source file the table does not place.
"""

import os
import re
import sys

# Where each file belongs: the longest matching prefix places it.
UNITS = [
    ("modules/contract/", "module contract"),
    ("base/", "base"),
    ("sandbox/", "sandbox"),
    ("platform/", "platform"),
    ("platform/headless/", "platform backends"),
    ("platform/sdl/", "platform backends"),
    ("config/", "config"),
    ("storage/", "storage"),
    ("shell/", "shell"),
    ("shell/main.cpp", "program"),
    ("controls/", "controls"),
    ("game/", "game"),
    ("ui/", "ui"),
    ("tools/", "tools"),
    ("tests/", "tests"),
    ("bench/", "tests"),
    ("fuzz/", "tests"),
]

# The layer order, as the libraries link: each unit with the units right below it. A unit may include its
# own headers and those of every unit below it, directly or further down; nothing else.
BELOW = {
    "module contract": [],
    "base": ["module contract"],
    "sandbox": ["module contract"],
    "platform": ["base"],
    "config": ["base"],
    "platform backends": ["platform"],
    "storage": ["config", "platform"],
    "shell": ["storage"],
    "controls": ["shell"],
    "game": ["controls", "sandbox"],
    "ui": ["game"],
    "tools": ["shell", "platform backends", "sandbox"],
    "program": ["ui", "platform backends"],
}


def reachable(unit):
    seen, todo = set(), list(BELOW[unit])
    while todo:
        below = todo.pop()
        if below not in seen:
            seen.add(below)
            todo.extend(BELOW[below])
    return seen


ALLOWED = {unit: reachable(unit) for unit in BELOW}

# Game modules: each folder below modules/ is a unit of its own, outside the layers above.
MODULES = "modules/"
MODULE_FRAMEWORK = "modules/framework/"
CONTRACT = "modules/contract/"
# What several test folders share; a test folder's other files are its own.
TEST_SUPPORT = "tests/support/"
# Modules built by the tests: they obey the module rule too.
TEST_MODULE = re.compile(r"^tests/game/modules/|^tests/lkpack/\w+_module\.cpp$|^tests/platform/test_library\.cpp$")
# The game tests' modules play what a hostile module would do (open files, connect, start programs) or reach
# around the host to show what it called: they may include system headers too.
SYSTEM_TEST_MODULE = re.compile(r"^tests/game/modules/")

SCANNED = ("base", "sandbox", "platform", "config", "storage", "shell", "controls", "tools", "game", "ui", "modules",
           "tests", "bench", "fuzz")
SOURCE_FILE = re.compile(r"\.(h|hpp|c|cc|cpp)$")
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")

# What a module may include with angle brackets: the C++ standard library and its C headers.
STANDARD_HEADERS = set("""
algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits clocale cmath
compare complex concepts condition_variable csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime
cuchar cwchar cwctype deque exception execution expected filesystem format forward_list functional future
initializer_list iomanip ios iosfwd iostream istream iterator limits list locale map memory memory_resource mutex
new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator set shared_mutex source_location
span sstream stack stdexcept stop_token streambuf string string_view system_error thread tuple type_traits typeindex
typeinfo unordered_map unordered_set utility valarray variant vector version
assert.h ctype.h errno.h float.h inttypes.h limits.h math.h signal.h stdarg.h stdbool.h stddef.h stdint.h stdio.h
stdlib.h string.h time.h
""".split())


def unit_of(path):
    """The unit of a source path, or None when the tables do not place it."""
    if TEST_MODULE.search(path):
        # A test module may share a header with the modules and tests beside it, as a game module does.
        return "test module " + path.rsplit("/", 1)[0]
    if path.startswith(MODULES) and not path.startswith(CONTRACT):
        if path.startswith(MODULE_FRAMEWORK):
            return "module framework"
        parts = path.split("/")
        return "module " + parts[1] if len(parts) > 2 else None
    best = None
    for prefix, unit in UNITS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, unit)
    return best[1] if best else None


def test_folder(path):
    """tests/<folder> for a test, bench or fuzz for the others."""
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "tests" else parts[0]


def include_error(path, target):
    """Why path may not include target (both source paths), or None when it may."""
    unit, target_unit = unit_of(path), unit_of(target)
    if unit.startswith(("module ", "test module ")):
        if target_unit in (unit, "module framework", "module contract"):
            return None
        return "a game module may include only its own folder, the module framework and the module contract"
    if target_unit == "module contract":
        return None
    if target_unit.startswith("module "):
        return "only modules include a module's headers"
    if target_unit == "module framework" and unit != "tests":
        return "the program reaches modules only through the module contract"
    if unit == "tests":
        if target.startswith("tests/") and not target.startswith(TEST_SUPPORT) and \
                test_folder(target) != test_folder(path):
            return "a test folder shares fixtures with others only through tests/support/"
        return None
    if target_unit == unit or target_unit in ALLOWED[unit]:
        return None
    return "%s may not include %s (%s may include: %s)" % (
        unit, target_unit, unit, ", ".join(sorted(ALLOWED[unit])) or "nothing of the program")


def source_files(root):
    for top in SCANNED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if SOURCE_FILE.search(name):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    errors, unplaced, checked = [], [], 0
    for path in source_files(root):
        if unit_of(path) is None:
            unplaced.append(path)
            continue
        module = unit_of(path).startswith(("module ", "test module "))
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                angled = ANGLED_INCLUDE.match(line)
                if angled and module and angled.group(1) not in STANDARD_HEADERS and not SYSTEM_TEST_MODULE.search(path):
                    errors.append('%s:%d: includes <%s>: a game module may include only the standard library '
                                  "and the module contract" % (path, number, angled.group(1)))
                quoted = QUOTED_INCLUDE.match(line)
                if not quoted:
                    continue
                name = quoted.group(1)
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
                if os.path.isfile(os.path.join(root, beside)):
                    target = beside
                elif os.path.isfile(os.path.join(root, name)):
                    target = name
                else:
                    continue  # generated by the build
                checked += 1
                if unit_of(target) is None:
                    unplaced.append(target)
                    continue
                why = include_error(path, target)
                if why:
                    errors.append('%s:%d: includes "%s": %s' % (path, number, name, why))
    for path in sorted(set(unplaced)):
        print("%s: not placed in the layer table of scripts/check_layers.py" % path)
    for error in errors:
        print(error)
    if unplaced:
        return 2
    if errors:
        print("%d include(s) against the layer order (docs/architecture.md)" % len(errors))
        return 1
    print("%d includes follow the layer order" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main())
