#!/usr/bin/env bash
# Takes the README's screenshots: the real program's journey under a virtual X server at 1024 x 768, and a
# copy of the main pages in docs/.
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
echo "screenshots: docs/*.png"
