#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Gives every file of the repository its licence and copyright in SPDX form, as `reuse lint` wants them.

Code, build files and documents get a header in their own comment syntax (MIT); files outside content/ that
cannot carry a comment get a FILE.license beside them. Art, sounds and texts of the bundled packages, and the
data that is read byte for byte, are named in .reuse/dep5 instead and left untouched. Running it again changes
nothing. Usage: spdx_headers.py [ROOT] [--check]   (--check only lists the files that lack a header)
"""

import fnmatch
import os
import re
import subprocess
import sys

HOLDER = "2026 The Lumatik developers"
# Written in two parts so that reuse does not take this script's own strings for its licence.
TAG_COPYRIGHT = "SPDX-" + "FileCopyrightText"
TAG_LICENCE = "SPDX-" + "License-Identifier"

# Comment forms: (opening line or None, line prefix, closing line or None).
HASH = (None, "# ", None)
SLASHES = (None, "// ", None)
BLOCK = ("/*", " * ", " */")
MARKUP = ("<!--", "", "-->")
ROFF = (None, '.\\" ', None)

BY_SUFFIX = {
    ".cpp": SLASHES, ".cc": SLASHES, ".c": SLASHES, ".h": SLASHES, ".hpp": SLASHES,
    ".py": HASH, ".sh": HASH, ".cmake": HASH, ".toml": HASH, ".yml": HASH, ".yaml": HASH, ".desktop": HASH,
    ".md": MARKUP, ".xml": MARKUP, ".svg": MARKUP, ".html": MARKUP,
    ".map": BLOCK, ".ld": BLOCK,
    ".1": ROFF, ".5": ROFF, ".6": ROFF, ".7": ROFF,
}
BY_NAME = {
    "CMakeLists.txt": HASH, "Makefile": HASH, ".gitignore": HASH, ".gitattributes": HASH,
    ".clang-format": HASH, ".clang-tidy": HASH, ".editorconfig": HASH,
}
# Plain text and data files (.txt, .cfg, fixtures) are read by tests and tools as they are: like pictures and
# sounds they get a FILE.license beside them, never a header.
PICTURES_AND_SOUNDS = {".png", ".bmp", ".jpg", ".jpeg", ".wav", ".ogg", ".lkp", ".pak", ".zip", ".gz", ".ttf"}
# Code inside content/ is code; everything else there is art, sound or text of the packages.
CONTENT_CODE = {".py", ".md", ".sh", ".cmake"}
SKIPPED = [re.compile(p) for p in (r"^LICENSE", r"^LICENSES/", r"^\.reuse/", r"^COPYING", r"\.license$")]


def repository_files(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True, check=True).stdout.decode()
    return sorted({path for path in listed.split("\0") if path and os.path.isfile(os.path.join(root, path))})


def dep5_patterns(root):
    """The Files: patterns of .reuse/dep5 (in the Debian copyright format, '*' also matches '/')."""
    path = os.path.join(root, ".reuse", "dep5")
    if not os.path.exists(path):
        return []
    patterns, in_files = [], False
    with open(path, encoding="utf-8") as dep5:
        for line in dep5:
            if line.startswith("Files:"):
                patterns += line[len("Files:"):].split()
                in_files = True
            elif in_files and line.startswith((" ", "\t")) and line.strip():
                patterns += line.split()
            else:
                in_files = False
    return patterns


def licence_of(path):
    name = os.path.basename(path)
    if path.startswith("content/") and os.path.splitext(name)[1] not in CONTENT_CODE and name != "CMakeLists.txt":
        return "CC-BY-4.0"
    return "MIT"


def comment_form(path):
    name = os.path.basename(path)
    if name in BY_NAME:
        return BY_NAME[name]
    stem, suffix = os.path.splitext(name)
    if suffix == ".in":  # a template keeps the syntax of what it becomes
        return comment_form(os.path.join(os.path.dirname(path), stem))
    return BY_SUFFIX.get(suffix)


def header_lines(form, licence):
    opening, prefix, closing = form
    lines = [f"{prefix}{TAG_COPYRIGHT}: {HOLDER}".rstrip(), f"{prefix}{TAG_LICENCE}: {licence}".rstrip()]
    return ([opening] if opening else []) + lines + ([closing] if closing else [])


def has_header(text):
    return TAG_LICENCE + ":" in text[:2000] and TAG_COPYRIGHT + ":" in text[:2000]


def with_header(text, form, licence):
    """The text with the header after anything that must stay first (a #! line, an XML declaration)."""
    newline = "\r\n" if "\r\n" in text else "\n"
    head = ""
    rest = text
    if rest.startswith("#!") or rest.startswith("<?xml"):
        end = rest.find("\n") + 1 if "\n" in rest else len(rest)
        head, rest = rest[:end], rest[end:]
        if not head.endswith("\n"):
            head += newline
    block = newline.join(header_lines(form, licence)) + newline
    # Code reads better with a blank line under the header; in roff and markup a blank line is content.
    if form in (HASH, SLASHES, BLOCK) and rest and not rest.startswith(newline):
        block += newline
    return head + block + rest


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    check_only = "--check" in sys.argv[1:]
    root = os.path.abspath(arguments[0] if arguments else os.path.join(os.path.dirname(__file__), ".."))
    patterns = dep5_patterns(root)
    changed, lacking = [], []
    for path in repository_files(root):
        if any(p.search(path) for p in SKIPPED) or any(fnmatch.fnmatchcase(path, p) for p in patterns):
            continue
        full = os.path.join(root, path)
        if os.path.exists(full + ".license"):
            continue
        licence = licence_of(path)
        form = comment_form(path)
        suffix = os.path.splitext(path)[1].lower()
        text = None
        if suffix not in PICTURES_AND_SOUNDS:
            try:
                with open(full, encoding="utf-8", newline="") as file:
                    text = file.read()
            except UnicodeDecodeError:
                text = None  # not UTF-8 text: a .license file instead of a header
        if form is None and text is not None and text.startswith("#") and "." not in os.path.basename(path):
            form = HASH  # a script without a suffix (#!), a shell snippet such as a completion
        if form is None:
            text = None
        if text is not None and has_header(text):
            continue
        lacking.append(path)
        if check_only:
            continue
        if text is not None:
            with open(full, "w", encoding="utf-8", newline="") as file:
                file.write(with_header(text, form, licence))
        else:
            with open(full + ".license", "w", encoding="utf-8") as file:
                file.write(f"{TAG_COPYRIGHT}: {HOLDER}\n{TAG_LICENCE}: {licence}\n")
        changed.append(path)
    for path in lacking if check_only else changed:
        print(("lacks a header: " if check_only else "added: ") + path)
    print(f"{len(lacking) if check_only else len(changed)} files {'lack' if check_only else 'given'} a header")
    return 1 if check_only and lacking else 0


if __name__ == "__main__":
    sys.exit(main())
