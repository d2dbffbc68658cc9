#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# A new user's first session with the real program in a real window, driven with xdotool under the X server
# that the caller provides (DISPLAY): intro, both menus, information, instruction, a game, every settings page,
# German, and Yes on the exit page. Every step takes a screenshot; a step after which the screen did not change
# fails the run, and so do a non-zero exit code, a settings file without the changes and a leftover Debug.log.
# Usage: real_journey.sh PROGRAM APP_DIR SHOT_DIR
set -euo pipefail

program=$1
app_dir=$2
shots=$3

for tool in xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

folder=$(mktemp -d)
trap 'kill -KILL "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
mkdir -p "$folder/Base" "$folder/Games" "$shots"
rm -f "$shots"/*.png
cp "$program" "$folder/lumatik"
cp "$app_dir"/Base/*.lkp "$app_dir/Base/TrustedModules.txt" "$folder/Base/"
cp "$app_dir"/Games/*.lkp "$folder/Games/"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
frames="$folder/frames.txt"
(cd "$folder" && LUMATIK_TRACE_FRAMES="$frames" exec ./lumatik) &
pid=$!

window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name '^Lumatik$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended before its window showed"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window named Lumatik"; exit 1; }

settle() { sleep "${1:-1}"; }

step=0
last=""
probe="$folder/probe.png"
# same A B: whether two screenshots are equal.
same() {
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "${differing%% *}" = "0" ]
}
# shot NAME: waits (up to 20 s) for the screen to change after the last step, lets it settle, saves it; a
# screen that never changes fails the run.
shot() {
  step=$((step + 1))
  local file
  file=$(printf '%s/%02d-%s.png' "$shots" "$step" "$1")
  if [ -n "$last" ]; then
    local changed=""
    for _ in $(seq 1 80); do
      import -window root "$probe"
      if ! same "$last" "$probe"; then changed=1; break; fi
      sleep 0.25
    done
    [ -n "$changed" ] || { echo "FAIL: the window did not react before $(basename "$file")"; exit 1; }
  fi
  settle 0.8
  import -window root "$file"
  last=$file
  echo "journey: $(basename "$file")"
}

geometry() {
  window=$(xdotool search --onlyvisible --name '^Lumatik$' | tail -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# click LX LY: a left click at a point of the 640 x 480 layout, wherever the window lies and whatever its size.
click() {
  geometry
  local x=$((X + $1 * WIDTH / 640))
  local y=$((Y + $2 * HEIGHT / 480))
  xdotool mousemove --sync "$x" "$y"
  sleep 0.2
  xdotool click 1
  settle 0.2
}
button() { click $(($1 + 64)) $(($2 + 32)); }  # the middle of a 128 x 64 button at (left, top)
line() { click 416 $(($1 + 12)); }             # the middle of a settings line at (192, top)

key() {
  geometry
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
  settle 0.2
}
hold() {
  xdotool keydown "$1"
  sleep 0.5
  xdotool keyup "$1"
  settle 0.3
}

# The intro is up once the pictures have loaded: the screen is lit and stays the same for a second.
previous="$folder/previous.png"
for _ in $(seq 1 60); do
  import -window root "$previous"
  sleep 1
  import -window root "$probe"
  lit=$(convert "$probe" -threshold 1% -format "%[fx:mean]" info:)
  if same "$previous" "$probe" && awk -v lit="$lit" 'BEGIN { exit !(lit > 0.5) }'; then break; fi
done
settle 1
geometry
xdotool windowfocus --sync "$window" 2>/dev/null || true
shot intro
key Return;            shot icons-menu
key Down;              shot icons-menu-second-game
button 16 64;          shot information
button 256 416;        shot instruction
key Down;              shot instruction-scrolled
key Escape;            shot back-to-menu
key Return;            settle 3; shot game
hold a;                settle 1; shot game-a-running

# A flood of mouse motion for three seconds while the game runs: the frames must keep coming (the cursor moves
# in every one), never held up for seconds by presents of their own for each motion. Loose bounds: the machine
# may be busy, and a loop that presents every motion shows no frame at all for the whole flood.
moves=$(for _ in $(seq 1 200); do printf 'mousemove_relative -- 3 0 mousemove_relative -- -3 0 '; done)
flood_start=$(date +%s%6N)
while [ $(( $(date +%s%6N) - flood_start )) -lt 3000000 ]; do
  # shellcheck disable=SC2086
  xdotool $moves
done
flood_end=$(date +%s%6N)
sleep 0.5
read -r flood_frames flood_gap < <(awk -v from="$flood_start" -v to="$flood_end" '
  $2 == "frame" && $1 >= from && $1 <= to { n++; if (last) gap = ($1 - last > gap) ? $1 - last : gap; last = $1 }
  END { printf "%d %d\n", n, gap / 1000 }' "$frames")
echo "journey: $flood_frames frames during the mouse flood, the longest gap $flood_gap ms"
[ "$flood_frames" -ge 5 ] || { echo "FAIL: only $flood_frames frames in three seconds of mouse motion"; exit 1; }
[ "$flood_gap" -lt 1500 ] || { echo "FAIL: no frame for $flood_gap ms during mouse motion"; exit 1; }
key Escape;            shot menu-after-game
button 496 64;         shot table-menu
button 176 416;        shot settings-graphics
line 248;              shot graphics-windowed-chosen
button 496 416;        settle 3; shot graphics-accepted
button 16 128;         shot settings-sound
click 416 164;         shot sound-volume-set
button 16 192;         shot settings-controls
line $((64 + 24 * 3)); key ctrl+l; shot controls-alarm-captured
line 64;               key q; shot controls-game-a-captured
button 496 416;        shot controls-accepted
button 16 256;         shot settings-advanced
line $((152 + 24 * 4)); shot advanced-cheat-mode
button 496 416;        shot advanced-accepted
button 16 320;         shot languages
key Down;              shot languages-german-highlighted
key Return;            settle 3; shot languages-german
key Escape;            shot graphics-german
key Escape;            shot table-menu-german
key Escape;            shot exit
key Return

status=0
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program did not end after Yes"
  exit 1
fi
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status"; exit 1; }
[ ! -e "$folder/Debug.log" ] || { echo "FAIL: Debug.log was left:"; cat "$folder/Debug.log"; exit 1; }

settings="$folder/Base/LKConfig.cfg"
for expected in 'GameIndex = 1' 'LanguageIndex = 1' 'MenuIndex = 1' 'Fullscreen = 0' 'GameAShortCut = "Q"' \
                'AlarmShortCut = "Ctrl+L"' 'CheatMode = 1'; do
  grep -qx "$expected"$'\r' "$settings" || { echo "FAIL: the settings file lacks: $expected"; cat "$settings"; exit 1; }
done
if grep -qx 'SoundVolume = 100'$'\r' "$settings"; then
  echo "FAIL: the volume slider changed nothing"
  exit 1
fi
echo "journey: $step screenshots in $shots, exit code 0, settings saved, no Debug.log"
