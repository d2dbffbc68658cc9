#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The real program on Wayland, under weston compositors that this script starts inside the virtual X server
# the caller provides (DISPLAY):
#   1. weston's headless backend, which has no seat. SDL 2.26's Wayland driver crashes in SDL_Init there, so
#      the program must not choose Wayland: with DISPLAY set it runs on X11 and ends normally, without it ends
#      with a clear error instead of that crash.
#   2. weston's X11 backend at a scale of 2 (a seat with keyboard and pointer, fed by xdotool through the X
#      server) with its kiosk shell, which gives the window the whole output. The program gets no DISPLAY,
#      chooses Wayland by itself, and is driven with keys and the mouse: the intro shows, F12 saves it at the
#      drawable's pixels (twice the window's points), Enter leads on, a click on the menu's Information button
#      lands there, Escape and Enter end it with exit code 0, and the settings keep the mode that was asked for.
#      Screenshots of the compositor's output are kept in SHOT_DIR.
# Usage: wayland_run.sh PROGRAM APP_DIR SHOT_DIR
set -euo pipefail

program=$1
app_dir=$2
shots=$3

for tool in weston xdotool import identify; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "SKIPPED: no X server for weston's X11 backend"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$shots"
rm -f "$shots"/wayland-*.png
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# A program folder of its own for each run.
fresh_folder() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder/Base" "$folder/Games"
  cp "$program" "$folder/lumatik"
  cp "$app_dir"/Base/*.lkp "$app_dir/Base/TrustedModules.txt" "$folder/Base/"
  cp "$app_dir"/Games/*.lkp "$folder/Games/"
}

# start_weston SOCKET ARGS...: a compositor on its own socket, ready when the socket is there.
start_weston() {
  local socket=$1
  shift
  weston --no-config --socket="$socket" --idle-time=0 --log="$work/$socket.log" "$@" &
  pids+=($!)
  for _ in $(seq 1 300); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
    sleep 0.1
  done
  echo "FAIL: weston $* did not start:"
  cat "$work/$socket.log"
  exit 1
}

# wait_for TEST SECONDS: polls until TEST succeeds; fails the run when it never does or the program ended.
wait_for() {
  local what=$1 seconds=$2
  for _ in $(seq 1 $((seconds * 10))); do
    if eval "$what"; then return 0; fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "FAIL: the program ended while waiting for: $what; standard error:"
      cat "$work"/*.stderr
      exit 1
    fi
    sleep 0.1
  done
  echo "FAIL: timed out waiting for: $what"
  exit 1
}

# finish NAME: waits for the program's end and wants exit code 0.
finish() {
  local status=0
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: $1: the program did not end after Yes"
    exit 1
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "FAIL: $1: exit code $status; standard error: $(cat "$work/$1.stderr")"; exit 1; }
}

pages() { awk '/ page /{n++} END{print n+0}' "$trace" 2>/dev/null || echo 0; }

# 1. A compositor without a seat: X11, and no crash.
start_weston headless --backend=headless-backend.so
folder="$work/x11"
fresh_folder "$folder"
trace="$work/x11-trace.txt"
(cd "$folder" && WAYLAND_DISPLAY=headless LUMATIK_TRACE_FRAMES="$trace" exec ./lumatik --windowed) \
  2>"$work/seatless.stderr" &
pid=$!
wait_for '[ "$(pages)" -ge 1 ]' 60
window=$(xdotool search --name '^Lumatik$' | head -n 1)
[ -n "$window" ] || { echo "FAIL: seatless compositor: no X11 window named Lumatik"; exit 1; }
for keys in Return Escape Return; do
  before=$(pages)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$keys"
  [ "$keys" = Return ] && [ "$before" -ge 3 ] && break  # Yes on the exit page: the program ends
  wait_for '[ "$(pages)" -gt '"$before"' ]' 20
done
finish seatless
echo "wayland: a compositor without a seat: the program ran on X11 and ended with exit code 0"
# Without an X server as well there is nothing to run on: a clear error and exit code 1, never the crash that
# SDL's Wayland driver ends in on this compositor (SIGSEGV, exit code 139).
status=0
(cd "$folder" && exec env -u DISPLAY WAYLAND_DISPLAY=headless ./lumatik --windowed) >/dev/null \
  2>"$work/seatless-alone.stderr" || status=$?
[ "$status" -eq 1 ] && grep -q 'Cannot start SDL' "$work/seatless-alone.stderr" ||
  { echo "FAIL: without an X server, exit code $status: $(cat "$work/seatless-alone.stderr")"; exit 1; }
echo "wayland: a compositor without a seat and no X server: a clear error, exit code 1, no crash"

# 2. A compositor with a seat, at a scale of 2: Wayland, sharp.
start_weston scaled --backend=x11-backend.so --shell=kiosk-shell.so --use-pixman --width=800 --height=600 --scale=2
output=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/scaled.log" | head -n 1)
# The output is 800 x 600 points, 1600 x 1200 pixels on the X server.
grep -q 'x11 output 1600x1200' "$work/scaled.log" || { echo "FAIL: weston's output is not 1600x1200 pixels"; cat "$work/scaled.log"; exit 1; }
[ -n "$output" ] || { echo "FAIL: weston's output window is not in its log"; cat "$work/scaled.log"; exit 1; }

# Keys and clicks reach weston through its window on the X server, and the program's window has its focus.
send_key() {
  xdotool windowfocus --sync "$output" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
}
picture_count() { find "$pictures" -name '*.png' | wc -l; }

# start_on_wayland NAME ARGS...: the program with no X server, so that only Wayland can carry it, its frames
# traced and its F12 pictures in a folder of their own.
start_on_wayland() {
  local name=$1
  shift
  folder="$work/$name"
  fresh_folder "$folder"
  trace="$work/$name-trace.txt"
  pictures="$work/$name-pictures"
  mkdir -p "$pictures"
  (cd "$folder" && exec env -u DISPLAY WAYLAND_DISPLAY=scaled XDG_PICTURES_DIR="$pictures" \
    LUMATIK_TRACE_FRAMES="$trace" ./lumatik "$@") 2>"$work/$name.stderr" &
  pid=$!
  wait_for '[ "$(pages)" -ge 1 ]' 60
  sleep 1
}

# intro_picture NAME SIZE: F12 on the intro keeps it at the drawable's pixels. Keys may need a moment to find
# the window.
intro_picture() {
  local name=$1 expected=$2 intro size
  for _ in $(seq 1 20); do
    send_key F12
    sleep 1
    [ "$(picture_count)" -ge 1 ] && break
  done
  [ "$(picture_count)" -ge 1 ] ||
    { echo "FAIL: $name: F12 saved no picture; standard error: $(cat "$work/$name.stderr")"; exit 1; }
  intro=$(find "$pictures" -name '*.png' | head -n 1)
  size=$(identify -format '%wx%h' "$intro")
  [ "$size" = "$expected" ] || { echo "FAIL: $name: the intro's picture is $size, not $expected"; exit 1; }
  import -window "$output" "$shots/wayland-$name-intro.png"
  cp "$intro" "$shots/wayland-$name-f12-intro.png"
}

# leave NAME: Escape to the exit page, Enter on Yes, exit code 0.
leave() {
  local before
  before=$(pages)
  send_key Escape
  wait_for '[ "$(pages)" -gt '"$before"' ]' 20
  sleep 1
  import -window "$output" "$shots/wayland-$1-exit.png"
  send_key Return
  finish "$1"
}

# 2a. In a window of 640 x 480 points (the kiosk shell gives it the whole output, 800 x 600 points): drawn at
# 1280 x 960 pixels.
start_on_wayland windowed --windowed --size 640x480
intro_picture windowed 1280x960

# Enter leads on to the menu.
before=$(pages)
send_key Return
wait_for '[ "$(pages)" -gt '"$before"' ]' 20
sleep 1
import -window "$output" "$shots/wayland-windowed-menu.png"

# A click on the menu's Information button, the middle of the 128 x 64 button at (16, 64) of the 640 x 480
# layout: the window fills the 800 x 600 points of the output, its 640 x 480 mode drawn on 1600 x 1200 pixels.
# A click mapped in points instead of pixels lands at half the place, on no button.
before=$(pages)
xdotool mousemove --window "$output" $(((16 + 64) * 1600 / 640)) $(((64 + 32) * 1200 / 480))
sleep 0.3
xdotool click 1
wait_for '[ "$(pages)" -gt '"$before"' ]' 20
last_page=$(grep ' page ' "$trace" | tail -n 1 | awk '{print $3}')
[ "$last_page" = 6 ] || { echo "FAIL: the click on Information opened page $last_page, not the information page (6)"; exit 1; }
sleep 1
import -window "$output" "$shots/wayland-windowed-information.png"
before=$(pages)
send_key Escape
wait_for '[ "$(pages)" -gt '"$before"' ]' 20
leave windowed

# The settings and the window's size are kept in points, as asked for, never in the drawable's pixels.
settings="$folder/Base/LKConfig.cfg"
for expected in 'ScreenWidth = 1024' 'ScreenHeight = 768'; do
  grep -q "^$expected" "$settings" || { echo "FAIL: the settings file lacks $expected:"; cat "$settings"; exit 1; }
done
if grep -qE '1280|1600|2048' "$settings" "$folder/Base/WindowSize.txt" 2>/dev/null; then
  echo "FAIL: the drawable's pixels were kept as a size:"
  cat "$settings" "$folder/Base/WindowSize.txt" 2>/dev/null
  exit 1
fi
echo "wayland: at a scale of 2 the program chose Wayland by itself, drew at 1280x960 for a 640x480 window,"
echo "wayland: led on with Enter, took a click on Information and ended with exit code 0"

# 2b. Full screen in the output's own mode: display modes are the screen's pixels (SDL lists 1600 x 1200 here,
# and emulates smaller modes by enlarging them, like a monitor's mode switch), and the pages are drawn at that
# size, not at twice it.
start_on_wayland fullscreen --fullscreen --size 1600x1200
intro_picture fullscreen 1600x1200
before=$(pages)
send_key Return
wait_for '[ "$(pages)" -gt '"$before"' ]' 20
leave fullscreen
echo "wayland: full screen in the 1600x1200 mode drew at 1600x1200 and ended with exit code 0; screenshots in $shots"
