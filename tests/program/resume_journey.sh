#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The real program keeps a game in play across a restart, under the X server the caller provides (DISPLAY): the
# first game of the menu is played for a while, paused, and the program is asked to end with SIGTERM; started
# again, the same game comes back paused and its LCD is the one that was left, pixel for pixel; Pause goes on
# and the game moves. With records kept for the game, the information page lists them. Screenshots of the steps
# land in SHOT_DIR.
# Usage: resume_journey.sh PROGRAM APP_DIR SHOT_DIR
set -uo pipefail

program=$1
app_dir=$2
shots=$3

source "$(dirname "$0")/screen_helpers.sh"
require_tools xdotool xwininfo import convert compare
begin_run
mkdir -p "$shots"
rm -f "$shots"/*.png

folder="$work/app"
fresh_folder "$folder"
# Records for every game, as a player's earlier sessions would have left them.
mkdir -p "$folder/Base/Saved"
for package in "$folder"/Games/*.lkp; do
  name=$(basename "$package" .lkp)
  printf 'A 312 2026-12-01\nA 148 2026-12-03\nA 95 2026-11-28\nB 77 2026-12-02\n' >"$folder/Base/Saved/$name.records.txt"
done

window=""
start() {
  (cd "$folder" && exec ./lumatik) &
  pid=$!
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name '^Lumatik$' 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] && lit && break
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended before its window showed"; exit 1; }
    sleep 0.1
  done
  [ -n "$window" ] || { echo "FAIL: no window named Lumatik"; exit 1; }
  sleep 2
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}
key() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
  sleep "${settle:-1}"
}
# shot NAME: the window as it is now.
shot() { import -window root "$shots/$1.png"; }
# The device's part of the window: the lower half, where the face and its LCD are (the key legend and the page
# buttons are above it).
device() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  convert "$1" -crop "${WIDTH}x$((HEIGHT / 2))+${X}+$((Y + HEIGHT / 2))" +repage "$2"
}
same() {
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "${differing%% *}" = "0" ]
}

# First session: intro, menu, the first game; Game A for a while, then Pause; a stop signal ends the program.
start
key Return
settle=4 key Return
xdotool keydown a; sleep 0.3; xdotool keyup a
sleep 4
settle=2 key Pause
shot 1-left-paused
kill -TERM "$pid"
finish 20
[ "$status" = 0 ] || fail "the program did not end cleanly on SIGTERM: $status"
saved=$(ls "$folder"/Base/Saved/*.state 2>/dev/null | head -n 1)
[ -n "$saved" ] || fail "no saved game after SIGTERM on the game page"

# Second session: the same game comes back as it was left, paused.
start
key Return
settle=4 key Return
shot 2-resumed
device "$shots/1-left-paused.png" "$work/left.png"
device "$shots/2-resumed.png" "$work/resumed.png"
same "$work/left.png" "$work/resumed.png" || fail "the resumed device differs from the one left"
sleep 2
shot 3-still-paused
device "$shots/3-still-paused.png" "$work/still.png"
same "$work/left.png" "$work/still.png" || fail "the resumed device moved while paused"
settle=4 key Pause
shot 4-going-on
device "$shots/4-going-on.png" "$work/on.png"
same "$work/left.png" "$work/on.png" && fail "the device did not go on after Pause"
# Without the key legend the band above the device shows the best score of the mode being played.
settle=2 key F1
shot 5-best-score

# The information page of the game: its records under the description.
key Escape
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + 80 * WIDTH / 640)) $((Y + 96 * HEIGHT / 480)) click 1
sleep 2
shot 6-information
key Down Down Down Down Down Down Down Down
shot 7-information-scrolled
kill -TERM "$pid"
finish 20
[ "$status" = 0 ] || fail "the program did not end cleanly: $status"

[ "$failures" -eq 0 ] || exit 1
echo "resume journey: the device came back as it was left; screenshots in $shots"
