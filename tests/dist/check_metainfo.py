#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The AppStream description as a software centre needs it, and the menu entry that goes with it.

Checks what the validator does not insist on (a summary short enough for a tile, the controls, a content
rating, dated releases, captioned screenshots at a real address, one identity), then runs appstreamcli in its
strictest mode and desktop-file-validate. Usage: check_metainfo.py METAINFO DESKTOP
"""
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

APP_ID = "io.github.lumatik.Lumatik"
HOME = "https://github.com/lumatik/lumatik"
# appstreamcli's pedantic hints that the project's identity causes on purpose: a reverse-DNS id keeps the
# capital of the name, as most desktop ids do.
ACCEPTED_HINTS = {"cid-contains-uppercase-letter"}


def problems_of(metainfo_path, desktop_path):
    problems = []
    root = ElementTree.parse(metainfo_path).getroot()

    def text(path):
        node = root.find(path)
        return node.text.strip() if node is not None and node.text else ""

    if text("id") != APP_ID:
        problems.append(f"id is '{text('id')}', not {APP_ID}")
    if text("launchable[@type='desktop-id']") != APP_ID + ".desktop":
        problems.append("the launchable is not the desktop file of the app id")
    summary = text("summary")
    if not summary or len(summary) > 35:
        problems.append(f"summary of {len(summary)} characters (1 to 35): '{summary}'")
    if not text("url[@type='homepage']").startswith(HOME):
        problems.append(f"homepage is not {HOME}")
    controls = {node.text for node in root.findall("supports/control")}
    for needed in ("keyboard", "gamepad"):
        if needed not in controls:
            problems.append(f"supports/control lacks {needed}")
    rating = root.find("content_rating")
    if rating is None or not rating.get("type", "").startswith("oars-"):
        problems.append("no OARS content rating")
    releases = root.findall("releases/release")
    if not releases:
        problems.append("no release")
    for release in releases:
        if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", release.get("date", "")):
            problems.append(f"release {release.get('version')} has no date")
    screenshots = root.findall("screenshots/screenshot")
    if not screenshots:
        problems.append("no screenshot")
    for shot in screenshots:
        image = shot.findtext("image", "").strip()
        if not shot.findtext("caption", "").strip():
            problems.append(f"screenshot {image} has no caption")
        if not image.startswith("https://") or "example" in image:
            problems.append(f"screenshot address {image} is no real one")
    for path in (metainfo_path, desktop_path):
        with open(path, encoding="utf-8") as file:
            if "example" in file.read().lower():
                problems.append(f"{path} still says 'example'")

    validator = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", "--no-color", metainfo_path],
                               capture_output=True, text=True)
    for line in validator.stdout.splitlines():
        found = re.match(r"([EWIP]): \S+: (\S+)", line)
        if found and found.group(2) not in ACCEPTED_HINTS:
            problems.append("appstreamcli: " + line)
    if validator.returncode != 0:
        problems.append("appstreamcli validate failed:\n" + validator.stdout + validator.stderr)

    desktop = subprocess.run(["desktop-file-validate", desktop_path], capture_output=True, text=True)
    if desktop.returncode != 0 or desktop.stdout.strip():
        problems.append("desktop-file-validate: " + desktop.stdout + desktop.stderr)
    return problems


def main():
    for tool in ("appstreamcli", "desktop-file-validate"):
        if shutil.which(tool) is None:
            print(f"FAIL: {tool} is missing (make setup installs it)")
            return 1
    problems = problems_of(sys.argv[1], sys.argv[2])
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print("metainfo: valid in appstreamcli's pedantic mode, with everything a software centre shows")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
