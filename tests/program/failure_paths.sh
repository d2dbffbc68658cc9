#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Every way the real program gives up at start-up, under the X server the caller provides (DISPLAY): a missing
# base package, an empty Games folder, a damaged package as the only game, a damaged base file. Each must show
# its error in a window of its own (answered here with Return), write it to standard error as whole lines, end
# with exit code 1 and keep Debug.log with the error as its last line. The same without a display: no window,
# nothing waits, the same exit code and lines. A start-up that cannot write its log runs on and says why.
# Usage: failure_paths.sh PROGRAM APP_DIR
set -uo pipefail

program=$1
app_dir=$2

source "$(dirname "$0")/screen_helpers.sh"
require_tools xdotool xwininfo
begin_run

# starts_a_line TEXT FILE: whether a line of FILE begins with TEXT.
starts_a_line() {
  local line
  while IFS= read -r line; do [[ "$line" == "$1"* ]] && return 0; done <"$2"
  return 1
}

# expect_fatal NAME FOLDER MESSAGE WINDOWED: runs the program in FOLDER and checks its end; MESSAGE is the start
# of the error text.
expect_fatal() {
  local name=$1 folder=$2 message=$3 windowed=$4
  local err="$work/$name.stderr"
  (cd "$folder" && exec ./lumatik) 2>"$err" &
  pid=$!
  if [ "$windowed" = yes ]; then
    local box=""
    for _ in $(seq 1 300); do
      box=$(error_boxes | head -n 1)
      [ -n "$box" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$box" ]; then
      fail "$name: no error window; standard error: $(tr '\n' '|' <"$err")"
    else
      # The window is on the screen: answer it as a user would.
      sleep 0.5
      answer_box "$box"
    fi
  fi
  local status=""
  for tenth in $(seq 1 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      break
    fi
    sleep 0.1
    # A box that did not take the key gets it again every two seconds, so the run never hangs on it.
    if [ "$windowed" = yes ] && [ $((tenth % 20)) -eq 0 ]; then
      for box in $(error_boxes); do answer_box "$box"; done
    fi
  done
  if [ -z "$status" ]; then
    fail "$name: still running after 30 s"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
  fi
  pid=""
  [ "$status" = 1 ] || fail "$name: exit code $status, not 1"
  starts_a_line "Error: $message" "$err" || fail "$name: standard error lacks the line 'Error: $message': $(cat "$err")"
  grep -qx "Program will be terminated" "$err" || fail "$name: standard error lacks 'Program will be terminated'"
  if grep -q $'\r' "$err"; then fail "$name: carriage returns on standard error"; fi
  # A folder without its base package is no program folder: the program takes the user's folders then.
  local log="$folder/Debug.log"
  [ -e "$folder/Base/Base.lkp" ] || log="$HOME/.local/state/lumatik/Debug.log"
  local last
  last=$(tail -n 1 "$log" 2>/dev/null | tr -d '\r')
  [[ "$last" == *"Error: $message"* ]] || fail "$name: the log's last line is '$last'"
  echo "$name: exit $status; $(head -n 1 "$err")"
}

folder="$work/app"
# The user's folders of this run, away from the real home.
mkdir -p "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="" XDG_CACHE_HOME="" XDG_STATE_HOME="" XDG_DATA_HOME=""

for display in yes no; do
  fresh_folder "$folder"
  rm "$folder/Base/Base.lkp"
  if [ $display = yes ]; then
    expect_fatal "no-base-package" "$folder" "Cannot open zip-file Base.lkp" yes
  else
    DISPLAY= expect_fatal "no-base-package-no-display" "$folder" "Cannot open zip-file Base.lkp" no
  fi
done

fresh_folder "$folder"
rm "$folder"/Games/*.lkp
expect_fatal "empty-games" "$folder" "Cannot find games-files (*.lkp). Please, copy them to the \"Games\" folder $folder/Games/" yes

# A damaged package beside good ones is passed over (bad_packages.sh); as the only game it ends the program.
fresh_folder "$folder"
rm "$folder"/Games/*.lkp
head -c 3000 /dev/urandom >"$folder/Games/Damaged.lkp"
expect_fatal "damaged-game" "$folder" "Cannot open game $folder/Games/Damaged.lkp" yes

fresh_folder "$folder"
printf 'PK\003\004 not really an archive' >"$folder/Base/Damaged.lkp"
expect_fatal "damaged-base-file" "$folder" "Cannot base-file $folder/Base/Damaged.lkp" yes

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "every start-up failure ended with its message and exit code 1"
