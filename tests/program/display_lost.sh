#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The real program whose X server ends under it (a logout, a display server that crashed), in the menu and in a
# game, ROUNDS times each, the server ended by SIGTERM and by SIGKILL in turn. Each time the program must be gone
# within 2 s with exit code 1 and one line on standard error (never more than 1 KB), and its settings file must
# be as it was. Starts a virtual X server of its own for every round (it is the thing that is ended).
# Usage: display_lost.sh PROGRAM APP_DIR [ROUNDS]
set -uo pipefail

program=$1
app_dir=$2
rounds=${3:-3}

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pid=""
server=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; [ -n "$server" ] && kill -KILL "$server" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/screen_helpers.sh"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

folder="$work/app"
mkdir -p "$folder/Base" "$folder/Games"
cp "$program" "$folder/lumatik"
cp "$app_dir"/Base/*.lkp "$app_dir/Base/TrustedModules.txt" "$folder/Base/"
cp "$app_dir"/Games/fire.lkp "$folder/Games/"
settings="$folder/Base/LKConfig.cfg"
printf 'ScreenWidth = 640\r\nScreenHeight = 480\r\nScreenDepth = 32\r\nFullscreen = 0\r\nSoundVolume = 70\r\n' >"$work/settings"

# start_server: a virtual X server on a display it picks itself (other tests start servers at the same time);
# sets server and DISPLAY.
start_server() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 1 100); do
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(head -n 1 "$work/display")"
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    fi
    kill -0 "$server" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# round WHERE SIGNAL [RETRY]: the program in the menu or in a game, its X server ended with the signal. A start
# that shows no page is tried once more (seen about once in 20 starts on a loaded machine: SDL did not reach the
# new server and fell back to another video driver); a second such start fails.
round() {
  local where=$1 signal=$2 retry=${3:-1}
  cp "$work/settings" "$settings"
  rm -f "$folder/Debug.log"
  start_server || { fail "$where/$signal: no X server"; return; }
  local options=()
  [ "$where" = game ] && options=(--game fire)
  (cd "$folder" && exec ./lumatik "${options[@]}") 2>"$work/stderr" &
  pid=$!
  local shown=0
  # Two minutes at most: a machine busy with builds is slow to load a game.
  for _ in $(seq 1 1200); do
    if xdotool search --onlyvisible --name '^Lumatik$' >/dev/null 2>&1 && lit; then
      shown=1
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$shown" != 1 ]; then
    local alive=no
    kill -0 "$pid" 2>/dev/null && alive=yes
    local why="still running: $alive; standard error: $(head -c 300 "$work/stderr")"
    kill -KILL "$pid" "$server" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
    wait "$server" 2>/dev/null
    server=""
    if [ "$retry" = 1 ]; then
      echo "$where/$signal: the program showed no page ($why); started once more"
      round "$where" "$signal" 0
    else
      fail "$where/$signal: the program showed no page twice ($why)"
    fi
    return
  fi
  # From the intro into the game selection; in a game the loading is over once the screen is lit.
  [ "$where" = menu ] && xdotool key Return >/dev/null 2>&1
  sleep 1

  kill "-$signal" "$server"
  wait "$server" 2>/dev/null
  server=""
  local gone=0
  for _ in $(seq 1 20); do
    if ! kill -0 "$pid" 2>/dev/null; then
      gone=1
      break
    fi
    sleep 0.1
  done
  if [ "$gone" != 1 ]; then
    fail "$where/$signal: the program still runs 2 s after its X server ended"
    kill -KILL "$pid"
  fi
  wait "$pid"
  local status=$?
  pid=""
  local bytes lines
  bytes=$(wc -c <"$work/stderr")
  lines=$(grep -c '' "$work/stderr")
  [ "$gone" = 1 ] && [ "$status" != 1 ] && fail "$where/$signal: exit code $status, not 1"
  [ "$bytes" -gt 1024 ] && fail "$where/$signal: $bytes bytes on standard error"
  [ "$lines" != 1 ] && fail "$where/$signal: $lines lines on standard error, not one"
  cmp -s "$work/settings" "$settings" || fail "$where/$signal: the settings file changed"
  echo "$where/$signal: exit code $status, standard error: $(head -c 300 "$work/stderr")"
}

for n in $(seq 1 "$rounds"); do
  signal=TERM
  [ $((n % 2)) = 0 ] && signal=KILL
  round menu "$signal"
  round game "$signal"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "display_lost: all $((rounds * 2)) runs ended as they should"
