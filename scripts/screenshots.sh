#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Takes the README's screenshots: the real program's journey under a virtual X server at 1024 x 768, and a
# copy of the main pages in docs/; then a game in each LCD look and zoomed onto its LCD.
# Usage: screenshots.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
shots="$build/journey_shots"
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$root/tests/program/real_journey.sh" "$build/app/lumatik" "$build/app" \
  "$shots"
mkdir -p "$root/docs"
for page in intro icons-menu information instruction game game-a-running table-menu settings-graphics settings-sound \
            settings-controls settings-advanced languages exit; do
  source=$(ls "$shots"/[0-9][0-9]-"$page".png)
  convert "$source" -strip -define png:compression-level=9 "$root/docs/$page.png"
done
# The LCD looks side by side and the zoomed view, each from a start of its own.
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$root/scripts/lcd_look_shots.sh" "$build/app/lumatik" \
  "$build/app" "$shots/lcd"
for page in lcd-plain lcd-real lcd-real-zoomed; do
  convert "$shots/lcd/$page.png" -strip -define png:compression-level=9 "$root/docs/$page.png"
done
# A close look at the same part of the LCD in both looks, twice as large.
for look in plain real; do
  convert "$shots/lcd/lcd-$look.png" -crop 260x170+330+260 +repage -scale 200% -strip \
    -define png:compression-level=9 "$root/docs/lcd-$look-close.png"
done
echo "screenshots: docs/*.png"
