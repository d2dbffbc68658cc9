#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Starts the real program again and again, each time under a fresh virtual X server while the cores are kept
# busy, and checks every start for a window named Lumatik and a lit frame on the screen. Run by hand (it takes
# minutes and loads the machine); prints the count of good starts.
# Usage: scripts/start_stress.sh [BUILD_DIR] [STARTS] [SPINNERS]   (defaults: build 50 4)
set -uo pipefail

build=${1:-build}
starts=${2:-50}
spinners=${3:-4}
program="$build/app/lumatik"
[ -x "$program" ] || { echo "no program at $program: build first"; exit 2; }
for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh)"; exit 2; }
done

work=$(mktemp -d)
spinner_pids=()
cleanup() {
  for p in "${spinner_pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 1 "$spinners"); do
  (while :; do :; done) &
  spinner_pids+=($!)
done

app="$work/app"
mkdir -p "$app/Base" "$app/Games"
cp "$program" "$app/lumatik"
cp "$build"/app/Base/*.lkp "$app/Base/"
[ -e "$build/app/Base/TrustedModules.txt" ] && cp "$build/app/Base/TrustedModules.txt" "$app/Base/"
cp "$build"/app/Games/*.lkp "$app/Games/"

# One start under the X server of DISPLAY: "ok", "no-window", "no-frame" or "ended-early".
cat >"$work/one_start.sh" <<'ONE'
app=$1
cd "$app" || exit 1
rm -f Base/LKConfig.cfg
SDL_AUDIODRIVER=dummy ./lumatik 2>/dev/null &
pid=$!
result=no-window
for _ in $(seq 1 600); do
  if ! kill -0 "$pid" 2>/dev/null; then result=ended-early; break; fi
  if xdotool search --onlyvisible --name '^Lumatik$' >/dev/null 2>&1; then
    result=no-frame
    mean=$(import -window root png:- 2>/dev/null | convert - -format '%[fx:mean]' info: 2>/dev/null)
    if [ -n "$mean" ] && awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }'; then result=ok; break; fi
  fi
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$pid" 2>/dev/null
echo "$result"
ONE

good=0
declare -A seen
for i in $(seq 1 "$starts"); do
  result=$(xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$work/one_start.sh" "$app" 2>/dev/null | tail -n 1)
  [ -n "$result" ] || result=no-x-server
  seen[$result]=$(( ${seen[$result]:-0} + 1 ))
  [ "$result" = ok ] && good=$((good + 1))
  echo "start $i: $result (load $(cut -d' ' -f1 /proc/loadavg))"
done
echo "good starts: $good of $starts"
for r in "${!seen[@]}"; do echo "  $r: ${seen[$r]}"; done
[ "$good" -eq "$starts" ]
