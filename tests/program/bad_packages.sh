#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Damaged game packages in the real program, under the X server the caller provides (DISPLAY):
# - an empty file, a FIFO and a truncated archive beside the good games are passed over: one window lists each
#   with its reason (answered here), the same on standard error and in Debug.log, and the program goes on to its
#   menu and ends cleanly;
# - a truncated archive as the only game ends the program with "Cannot open game <path>" and, on the next line,
#   the path and why (not "Zip-file ... not found");
# - a message window left open when the program is killed goes with it.
# Usage: bad_packages.sh PROGRAM APP_DIR
set -uo pipefail

program=$1
app_dir=$2

source "$(dirname "$0")/screen_helpers.sh"
require_tools xdotool xwininfo import convert pgrep
begin_run
mkdir -p "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="" XDG_CACHE_HOME="" XDG_STATE_HOME="" XDG_DATA_HOME=""

folder="$work/app"
# A good game's archive cut in half: its directory at the end is gone.
truncated() {
  local good
  good=$(ls "$app_dir"/Games/*.lkp | head -n 1)
  head -c $(($(stat -c %s "$good") / 2)) "$good" >"$1"
}

# The windows on the screen whose name is exactly NAME.
windows_named() {
  xwininfo -root -tree 2>/dev/null | grep -F " \"$1\": (" | awk '{ print $1 }'
}

# wait_for_window NAME: the id of the first window of that name within 30 s (empty when none came, or the
# program ended).
wait_for_window() {
  local box=""
  for _ in $(seq 1 300); do
    box=$(windows_named "$1" | head -n 1)
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$box"
}

caption="Game packages passed over"

# 1. Passed over, and the program goes on.
fresh_folder "$folder"
: >"$folder/Games/Empty.lkp"
mkfifo "$folder/Games/Fifo.lkp"
truncated "$folder/Games/Truncated.lkp"
(cd "$folder" && exec ./lumatik) 2>"$work/passed.stderr" &
pid=$!
box=$(wait_for_window "$caption")
if [ -z "$box" ]; then
  fail "passed over: no window '$caption'; standard error: $(tr '\n' '|' <"$work/passed.stderr")"
else
  log=$(tr -d '\r' <"$folder/Debug.log")
  sleep 0.5
  answer_box "$box"
  for line in "$folder/Games/Empty.lkp: the file is empty" "$folder/Games/Fifo.lkp: not a regular file" \
              "$folder/Games/Truncated.lkp: not a ZIP archive of one part, or cut short"; do
    grep -qF "$line" "$work/passed.stderr" || fail "passed over: standard error lacks '$line'"
    grep -qF "Passed over $line" <<<"$log" || fail "passed over: Debug.log lacks 'Passed over $line'"
  done
  if grep -q "^Error" "$work/passed.stderr"; then fail "passed over: an error: $(cat "$work/passed.stderr")"; fi
  # The menu comes up: the good games are there to play.
  shown=no
  for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name '^Lumatik$' >/dev/null 2>&1 && lit && { shown=yes; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ $shown = yes ] || fail "passed over: the program did not go on to its window"
  [ "$(windows_named "$caption" | wc -l)" -eq 0 ] || fail "passed over: the window is still there after Return"
fi
kill -TERM "$pid" 2>/dev/null
finish 30
[ "$status" = 0 ] || fail "passed over: exit code $status, not 0"
[ "$(grep -c "$caption" "$work/passed.stderr")" -le 1 ] || fail "passed over: said more than once"
echo "passed over: exit $status; $(grep -m1 -F 'Empty.lkp' "$work/passed.stderr")"

# 2. A truncated package as the only game: the fixed text, then the path and why.
fresh_folder "$folder"
rm "$folder"/Games/*.lkp
truncated "$folder/Games/Truncated.lkp"
(cd "$folder" && exec ./lumatik) 2>"$work/truncated.stderr" &
pid=$!
box=$(wait_for_window "Error")
[ -n "$box" ] || fail "truncated: no error window"
[ -n "$box" ] && { sleep 0.5; answer_box "$box"; }
finish 30
[ "$status" = 1 ] || fail "truncated: exit code $status, not 1"
first="Error: Cannot open game $folder/Games/Truncated.lkp"
second="$folder/Games/Truncated.lkp: not a ZIP archive of one part, or cut short (no directory at the end of the file)"
grep -qxF "$first" "$work/truncated.stderr" || fail "truncated: standard error lacks '$first': $(cat "$work/truncated.stderr")"
grep -qxF "$second" "$work/truncated.stderr" || fail "truncated: standard error lacks '$second'"
if grep -q "not found" "$work/truncated.stderr"; then fail "truncated: says 'not found'"; fi
tr -d '\r' <"$folder/Debug.log" | grep -qF "$second" || fail "truncated: Debug.log lacks the reason"
echo "truncated: exit $status; $(sed -n 2p "$work/truncated.stderr")"

# 3. The box goes with a killed program. The box is drawn by a child process of the program; both must go.
fresh_folder "$folder"
rm "$folder"/Games/*.lkp
: >"$folder/Games/Empty.lkp"
(cd "$folder" && exec ./lumatik) 2>"$work/killed.stderr" &
pid=$!
box=$(wait_for_window "Error")
if [ -z "$box" ]; then
  fail "killed: no error window to leave open"
else
  children=$(pgrep -P "$pid" | tr '\n' ' ')
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  gone=no
  for _ in $(seq 1 100); do
    alive=""
    for child in $children; do kill -0 "$child" 2>/dev/null && alive="$alive $child"; done
    [ -z "$alive" ] && [ "$(windows_named "Error" | wc -l)" -eq 0 ] && { gone=yes; break; }
    sleep 0.1
  done
  if [ $gone = no ]; then
    fail "killed: the box stayed (processes:$alive; windows: $(windows_named "Error" | tr '\n' ' '))"
    for child in $alive; do kill -KILL "$child" 2>/dev/null; done
  fi
  echo "killed: box process(es) $children gone with the program: $gone"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "bad packages are passed over, errors say why, and boxes end with the program"
