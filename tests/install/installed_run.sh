#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The installed program in a real window under the X server the caller provides (DISPLAY), with a new HOME and
# no XDG variables: the intro shows, a package the user dropped into their Games folder is listed and plays, a
# setting changed in the pages lands in ~/.config/lumatik/LKConfig.cfg while the command line's window size
# does not, the module cache is ~/.cache/lumatik and the log ~/.local/state/lumatik/Debug.log.
# Usage: installed_run.sh PREFIX HOME_DIR
set -euo pipefail

prefix=$1
export HOME=$2
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_DATA_HOME
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

for tool in xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

if touch "$prefix/bin/written" 2>/dev/null; then
  echo "FAIL: the prefix can be written, so the run would prove nothing"
  exit 1
fi

mkdir -p "$HOME/.local/share/lumatik/Games"
cp "$prefix/share/lumatik/Games/fire.lkp" "$HOME/.local/share/lumatik/Games/dropped.lkp"
config="$HOME/.config/lumatik"
cache="$HOME/.cache/lumatik"
log="$HOME/.local/state/lumatik/Debug.log"
probe=$(mktemp --suffix=.png)
previous=$(mktemp --suffix=.png)
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -f "$probe" "$previous"' EXIT

# same A B [PIXELS]: whether two screenshots differ in at most that many pixels (0 unless given).
same() {
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  differing=${differing%% *}
  [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le "${3:-0}" ]
}

# start ARGS...: the program from the prefix, from a folder of its own (not the program's), until its window shows.
start() {
  (cd "$HOME" && exec "$prefix/bin/lumatik" "$@") &
  pid=$!
  window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --name '^Lumatik$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended before its window showed"; exit 1; }
    sleep 0.1
  done
  [ -n "$window" ] || { echo "FAIL: no window named Lumatik"; exit 1; }
}

# wait_still LIT: until at least that share of the screen is lit and it stays the same for a second (the
# pictures have loaded), but for a few pixels (a device's blinking clock).
wait_still() {
  for _ in $(seq 1 90); do
    import -window root "$previous"
    sleep 1
    import -window root "$probe"
    lit=$(convert "$probe" -threshold 1% -format "%[fx:mean]" info:)
    if same "$previous" "$probe" 2000 && awk -v lit="$lit" -v least="$1" 'BEGIN { exit !(lit > least) }'; then
      return 0
    fi
  done
  echo "FAIL: the screen never settled on a lit picture"
  exit 1
}

# key KEY: a key to the window, then until the screen changes (up to 20 s).
key() {
  import -window root "$previous"
  window=$(xdotool search --onlyvisible --name '^Lumatik$' | tail -n 1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
  for _ in $(seq 1 80); do
    import -window root "$probe"
    same "$previous" "$probe" 2000 || { sleep 0.8; return 0; }
    sleep 0.25
  done
  echo "FAIL: the window did not react to $1"
  exit 1
}

click() {
  window=$(xdotool search --onlyvisible --name '^Lumatik$' | tail -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root "$previous"
  xdotool mousemove --sync $((X + $1 * WIDTH / 640)) $((Y + $2 * HEIGHT / 480))
  sleep 0.2
  xdotool click 1
  for _ in $(seq 1 80); do
    import -window root "$probe"
    same "$previous" "$probe" 2000 || { sleep 0.8; return 0; }
    sleep 0.25
  done
  echo "FAIL: the window did not react to a click at $1, $2"
  exit 1
}

# finish: Yes on the exit page the caller reached, then a clean end.
finish() {
  xdotool key --clearmodifiers Return
  for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && { echo "FAIL: the program did not end after Yes"; exit 1; }
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || { echo "FAIL: exit code $status"; exit 1; }
}

# The first run: a window of 800 x 600 for this run only; the user switches the menu to the table view.
start --windowed --size 800x600
wait_still 0.2
echo "installed run: the intro shows"
grep -q "Open game $HOME/.local/share/lumatik/Games/dropped.lkp" "$log" ||
  { echo "FAIL: the dropped package is not in the game list:"; cat "$log"; exit 1; }
key Return
click $((496 + 64)) $((64 + 32))  # View: the table
key Escape
finish
settings="$config/LKConfig.cfg"
[ -f "$settings" ] || { echo "FAIL: no settings file in $config"; ls -laR "$HOME"; exit 1; }
for expected in 'MenuIndex = 1' 'Fullscreen = 1' 'ScreenWidth = 1024' 'ScreenHeight = 768'; do
  grep -qx "$expected"$'\r' "$settings" || { echo "FAIL: the settings file lacks: $expected"; cat "$settings"; exit 1; }
done
[ ! -e "$log" ] || { echo "FAIL: Debug.log was left after a clean end"; exit 1; }
echo "installed run: the settings are in $settings, the run's window size is not"

# The second run: straight into the dropped game, whose module goes into the user's cache.
start --windowed --game dropped
slot=""
for _ in $(seq 1 1200); do
  slot=$(ls "$cache"/*.so 2>/dev/null | head -n 1 || true)
  [ -n "$slot" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended while starting the game"; exit 1; }
  sleep 0.1
done
[ -n "$slot" ] || { echo "FAIL: no module in the cache $cache"; exit 1; }
grep -q "dropped.lkp" "$log" || { echo "FAIL: the log does not name the dropped game"; exit 1; }
wait_still 0.05
for attempt in 1 2 3; do  # back to the menu; a game still loading drops the key
  (key Escape) && break
  [ "$attempt" -lt 3 ] || { echo "FAIL: the game page never went back"; exit 1; }
done
key Escape   # the exit page
finish
grep -qx 'MenuIndex = 1'$'\r' "$settings" || { echo "FAIL: the second run lost the first run's setting"; exit 1; }
echo "installed run: the dropped game played from the module cache $cache"
