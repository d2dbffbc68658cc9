# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Shared by the real-program scripts (sourced): failures counted, error boxes found and answered, a lit screen.

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# require_tools TOOL...: the test is skipped (exit code 77) where one of them is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
  done
}

# begin_run: a scratch folder $work, removed at the end with the program ($pid) killed if it still runs; sound
# to the dummy driver and no leak report from the display libraries, unless the caller chose otherwise.
begin_run() {
  work=$(mktemp -d)
  pid=""
  trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
}

# The ids of the error boxes on the screen (their names are UTF-8 properties, which xdotool does not match).
error_boxes() {
  xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Error\":" { print $1 }'
}

# answer_box ID: Return, as a user would press it (focus, then a real key; a sent key where that fails).
answer_box() {
  xdotool windowfocus "$1" >/dev/null 2>&1 && xdotool key Return >/dev/null 2>&1 ||
    xdotool key --window "$1" Return >/dev/null 2>&1 || true
}

# lit: whether the screen shows a page (the please-wait screen is nearly all black).
lit() {
  local mean
  mean=$(import -window root png:- 2>/dev/null | convert - -format '%[fx:mean]' info: 2>/dev/null)
  [ -n "$mean" ] && awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }'
}

# fresh_folder FOLDER: a program folder as installed, made anew from $program and $app_dir.
fresh_folder() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder/Base" "$folder/Games"
  cp "$program" "$folder/lumatik"
  cp "$app_dir"/Base/*.lkp "$folder/Base/"
  [ -e "$app_dir/Base/TrustedModules.txt" ] && cp "$app_dir/Base/TrustedModules.txt" "$folder/Base/"
  cp "$app_dir"/Games/*.lkp "$folder/Games/"
}

# finish [SECONDS]: waits up to SECONDS (60) for $pid's end, answering error windows every second; sets status to
# the exit code, or "hung" (the program is then killed).
finish() {
  local tenth
  for tenth in $(seq 1 $((${1:-60} * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      pid=""
      return
    fi
    if [ $((tenth % 10)) -eq 0 ]; then for box in $(error_boxes); do answer_box "$box"; done; fi
    sleep 0.1
  done
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  status=hung
}
