#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# How fast the real program feels, measured as a user meets it: the program runs under a virtual X server at
# 1024x768, 1920x1080 and 2560x1440 (full screen in that mode) and writes a frame trace (LUMATIK_TRACE_FRAMES);
# each run measures start to the first intro frame (and the processor time spent by then), Enter in the menu to
# the first game frame, the CPU share at rest in the menu and in a running game over 5 s, and the resident memory. Prints best and median of RUNS runs.
# Usage: startup.sh PROGRAM APP_DIR [RESOLUTION...]    (RUNS=5, REST_SECONDS=5 by default; LCD_LOOK=0 or 1)
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  shift
  inside=1
else
  inside=""
fi

program=$(readlink -f "$1")
app_dir=$(readlink -f "$2")
shift 2
resolutions=("$@")
[ ${#resolutions[@]} -gt 0 ] || resolutions=(1024x768 1920x1080 2560x1440)
runs=${RUNS:-5}
rest=${REST_SECONDS:-5}

for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

if [ -z "$inside" ]; then
  for resolution in "${resolutions[@]}"; do
    xvfb-run -a -s "-noreset -screen 0 ${resolution}x24" bash "$0" --inside "$program" "$app_dir" "$resolution"
  done
  exit 0
fi

resolution=${resolutions[0]}
width=${resolution%x*}
height=${resolution#*x}
ticks=$(getconf CLK_TCK)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

now_us() { date +%s%6N; }
# wait_for PATTERN FILE SECONDS: the first trace line matching PATTERN (awk), once it is there.
wait_for() {
  local line=""
  for _ in $(seq 1 $(($3 * 20))); do
    line=$(awk "$1 { print; exit }" "$2" 2>/dev/null || true)
    [ -n "$line" ] && { echo "$line"; return 0; }
    sleep 0.05
  done
  return 1
}
# The program's own processor time and that of its children alive now (the game module's own process).
cpu_ticks() {
  local total=0 child
  for child in "$1" $(pgrep -P "$1" || true); do
    total=$((total + $(awk '{ print $14 + $15 }' "/proc/$child/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
# cpu_share PID SECONDS: the share of one core the process used over that time, in percent.
cpu_share() {
  local before after start end
  before=$(cpu_ticks "$1"); start=$(now_us)
  sleep "$2"
  after=$(cpu_ticks "$1"); end=$(now_us)
  awk -v t=$((after - before)) -v hz="$ticks" -v us=$((end - start)) \
    'BEGIN { printf "%.1f", 100 * t / hz / (us / 1e6) }'
}

results=$(mktemp)
folder=$(mktemp -d)
pid=""
trap 'if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi; rm -rf "$folder" "$results"' EXIT

for run in $(seq 1 "$runs"); do
  rm -rf "${folder:?}"/*
  mkdir -p "$folder/Base" "$folder/Games"
  cp "$program" "$folder/lumatik"
  # The game modules run in a process of their own, started from the program's folder.
  if [ -x "$(dirname "$program")/lumatik-module-host" ]; then cp "$(dirname "$program")/lumatik-module-host" "$folder/"; fi
  cp "$app_dir"/Base/*.lkp "$app_dir/Base/TrustedModules.txt" "$folder/Base/"
  cp "$app_dir"/Games/*.lkp "$folder/Games/"
  printf 'ScreenWidth = %s\r\nScreenHeight = %s\r\nFullscreen = 1\r\n' "$width" "$height" > "$folder/Base/LKConfig.cfg"
  # LCD_LOOK=0 (plain) or 1 (real) measures one look; unset, the program's own default.
  if [ -n "${LCD_LOOK:-}" ]; then printf 'LcdLook = %s\r\n' "$LCD_LOOK" >> "$folder/Base/LKConfig.cfg"; fi
  trace="$folder/trace.txt"

  start=$(now_us)
  (cd "$folder" && LUMATIK_TRACE_FRAMES="$trace" exec ./lumatik) &
  pid=$!
  intro=$(wait_for '$2 == "frame" && $3 == 0' "$trace" 120) || { echo "FAIL: no intro frame"; exit 1; }
  intro_ms=$(( (${intro%% *} - start) / 1000 ))
  # The processor time it took to get there (read within a poll's 50 ms of the frame).
  intro_cpu_ms=$(( $(cpu_ticks "$pid") * 1000 / ticks ))
  window=$(xdotool search --name '^Lumatik$' | head -n 1)
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers Return
  wait_for '$2 == "frame" && ($3 == 2 || $3 == 3)' "$trace" 20 >/dev/null || { echo "FAIL: no menu"; exit 1; }
  sleep 1.5
  menu_cpu=$(cpu_share "$pid" "$rest")
  keys_before=$(grep -c ' key ' "$trace" || true)
  xdotool key --clearmodifiers Return
  game=$(wait_for '$2 == "frame" && $3 == 5' "$trace" 60) || { echo "FAIL: no game frame"; exit 1; }
  enter=$(awk -v skip="$keys_before" '$2 == "key" && $3 == 13 { if (++n > skip) { print $1; exit } }' "$trace")
  game_ms=$(( (${game%% *} - enter) / 1000 ))
  # Game A runs from here on.
  xdotool keydown a; sleep 0.3; xdotool keyup a
  sleep 1.5
  playing_from=$(now_us)
  game_cpu=$(cpu_share "$pid" "$rest")
  playing_to=$(now_us)
  game_fps=$(awk -v a="$playing_from" -v b="$playing_to" '$2 == "frame" && $1 >= a && $1 <= b { n++ }
    END { printf "%.1f", n * 1000000 / (b - a) }' "$trace")
  rss=$(awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$pid/status")
  peak=$(awk '/^VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status")
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  echo "$intro_ms $game_ms $menu_cpu $game_cpu $rss $peak $intro_cpu_ms $game_fps" >> "$results"
  echo "run $run at $resolution: intro ${intro_ms} ms (${intro_cpu_ms} ms CPU), game ${game_ms} ms, menu ${menu_cpu} %," \
       "game ${game_cpu} % at ${game_fps} frames/s, rss ${rss} MB, peak ${peak} MB" >&2
done

summary() {  # column name unit: best (least) and median of the runs
  sort -g -k"$1","$1" "$results" | awk -v c="$1" -v name="$2" -v unit="$3" -v res="$resolution" '
    { v[NR] = $c } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%-10s %-34s best %8.1f %-3s median %8.1f %s\n", res, name, v[1], unit, m, unit }'
}
summary 1 "start to first intro frame" ms
summary 7 "CPU time to first intro frame" ms
summary 2 "Enter to first game frame" ms
summary 3 "CPU at rest in the menu" "%"
summary 4 "CPU in a running game" "%"
summary 8 "frames a second in a running game" "/s"
summary 5 "resident memory in the game" MB
summary 6 "peak resident memory" MB
