#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The README's pictures of the LCD looks: the real program at 1024 x 768 under the X server the caller provides
# (DISPLAY), a game's first start (every segment lit) in the Plain and the Real look, and Real zoomed onto the
# LCD (Z). Each look starts from a settings file of its own.
# Usage: lcd_look_shots.sh PROGRAM APP_DIR OUT_DIR
set -euo pipefail

program=$1
app_dir=$2
out=$3

for tool in xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
mkdir -p "$out"

# shoot LOOK NAME [zoom]: starts the program with that look, plays the first game, saves the screen as NAME.png.
shoot() {
  local look=$1 name=$2 zoom=${3:-}
  local folder
  folder=$(mktemp -d)
  mkdir -p "$folder/Base" "$folder/Games"
  cp "$program" "$folder/lumatik"
  cp "$app_dir"/Base/*.lkp "$app_dir/Base/TrustedModules.txt" "$folder/Base/"
  cp "$app_dir"/Games/*.lkp "$folder/Games/"
  printf 'ScreenWidth = 1024\r\nScreenHeight = 768\r\nFullscreen = 1\r\nLcdLook = %s\r\n' "$look" \
    >"$folder/Base/LKConfig.cfg"
  (cd "$folder" && SDL_AUDIODRIVER=dummy exec ./lumatik) &
  local pid=$! window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name '^Lumatik$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "FAIL: no window named Lumatik"; kill "$pid"; exit 1; }
  # The interface pictures load behind the please-wait screen; then Enter leads to the menu and Enter plays.
  sleep 6
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers Return
  sleep 2
  xdotool key --clearmodifiers Return
  sleep 6
  # The mouse off the page buttons and the face's buttons.
  xdotool mousemove 1 767
  if [ -n "$zoom" ]; then
    xdotool key --clearmodifiers z
    sleep 3
  fi
  sleep 1
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$folder"
  echo "lcd look: $name.png"
}

shoot 0 lcd-plain
shoot 1 lcd-real
shoot 1 lcd-real-zoomed zoom
