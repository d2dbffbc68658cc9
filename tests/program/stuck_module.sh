#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The real program with a game whose module never returns from Iterate, under the X server the caller provides
# (DISPLAY). Started from the menu, the game must end the program within seconds: an error window naming the
# game and the export (answered here), exit code 1, the error as the log's last line. Asked to end with SIGTERM
# while the module is stuck, the program must end too, and the settings file must stay whole either way. And a
# program at rest ends cleanly on SIGTERM and on SIGINT: exit code 0, settings written, no log left.
# Usage: stuck_module.sh PROGRAM APP_DIR LOOPING_MODULE
set -uo pipefail

program=$1
app_dir=$2
looping=$3

source "$(dirname "$0")/screen_helpers.sh"
require_tools xdotool xwininfo python3 sha256sum import convert
begin_run

# A program folder whose one game carries the looping module, trusted like a bundled one.
folder="$work/app"
mkdir -p "$folder/Base" "$folder/Games"
cp "$program" "$folder/lumatik"
cp "$app_dir"/Base/*.lkp "$app_dir/Base/TrustedModules.txt" "$folder/Base/"
game=$(ls "$app_dir"/Games/*.lkp | head -n 1)
python3 - "$game" "$folder/Games/Stuck.lkp" "$looping" <<'PY'
import sys, zipfile
source, target, module = sys.argv[1:4]
with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
    for item in old.infolist():
        data = old.read(item.filename)
        if item.filename.lower().endswith(".so"):
            data = open(module, "rb").read()
        new.writestr(item, data)
PY
echo "$(sha256sum <"$looping" | cut -d' ' -f1)  looping module" >>"$folder/Base/TrustedModules.txt"

# start: the program, until its window shows a page (loading done); sets pid.
start() {
  rm -f "$folder/Debug.log" "$folder/looping"
  (cd "$folder" && exec ./lumatik) 2>"$work/stderr" &
  pid=$!
  for _ in $(seq 1 600); do
    xdotool search --onlyvisible --name '^Lumatik$' >/dev/null 2>&1 && lit && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

play() {
  local window
  window=$(xdotool search --onlyvisible --name '^Lumatik$' | head -n 1)
  xdotool windowfocus "$window" >/dev/null 2>&1
  xdotool key Return
  sleep 1.5
  xdotool key Return
}

# At rest: SIGTERM and SIGINT close the program like its window.
for signal in TERM INT; do
  rm -f "$folder/Base/LKConfig.cfg"
  start || { fail "SIG$signal: no window: $(cat "$work/stderr")"; continue; }
  kill -"$signal" "$pid"
  finish
  [ "$status" = 0 ] || fail "SIG$signal at rest: exit code $status"
  [ -s "$folder/Base/LKConfig.cfg" ] || fail "SIG$signal at rest: no settings written"
  [ ! -e "$folder/Debug.log" ] || fail "SIG$signal at rest: the log was left"
  echo "SIG$signal at rest: exit $status"
done

# The stuck module: the watchdog ends the program.
settings=$(sha256sum <"$folder/Base/LKConfig.cfg")
if start; then
  play
  finish
  [ "$status" = 1 ] || fail "stuck module: exit code $status, not 1"
  last=$(tail -n 1 "$folder/Debug.log" 2>/dev/null | tr -d '\r')
  [[ "$last" == *"Error: Game "*": the Iterate procedure did not return within 2 seconds" ]] ||
    fail "stuck module: the log's last line is '$last'"
  grep -q '^Error: Game .*: the Iterate procedure did not return within 2 seconds$' "$work/stderr" ||
    fail "stuck module: standard error: $(cat "$work/stderr")"
  [ "$(sha256sum <"$folder/Base/LKConfig.cfg")" = "$settings" ] || fail "stuck module: the settings file changed"
  echo "stuck module: exit $status; ${last#*: }"
else
  fail "stuck module: no window"
fi

# The stuck module and SIGTERM: the signal's thread ends the program (143) a second after the signal, unless the
# watchdog's end (1) comes first on a slow machine; never a clean end, and the settings file stays whole.
if start; then
  play
  # The module marks the start of its endless loop.
  for _ in $(seq 1 600); do
    [ -e "$folder/looping" ] && break
    sleep 0.05
  done
  [ -e "$folder/looping" ] || fail "stuck module and SIGTERM: the game did not start"
  kill -TERM "$pid"
  finish
  [ "$status" = 143 ] || [ "$status" = 1 ] || fail "stuck module and SIGTERM: exit code $status"
  [ "$(sha256sum <"$folder/Base/LKConfig.cfg")" = "$settings" ] || fail "stuck module and SIGTERM: settings changed"
  echo "stuck module and SIGTERM: exit $status; $(tail -n 1 "$folder/Debug.log" | tr -d '\r')"
else
  fail "stuck module and SIGTERM: no window"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "signals and a stuck module end the program as they should"
