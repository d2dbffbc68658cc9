#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The real program in a folder it cannot write: a read-only folder and a full disk, each made in a private
# mount namespace (needs root and unshare; skipped otherwise). The program must start without its log file,
# say once why on standard error, run, and when it is asked to end (SIGTERM) and cannot write its settings,
# tell the user (a window, answered here, and standard error), end with exit code 1 and leave the old settings
# file as it was. Runs under the X server the caller provides (DISPLAY).
# Usage: no_room_to_write.sh PROGRAM APP_DIR
set -uo pipefail

program=$1
app_dir=$2

if [ -z "${LK_IN_NAMESPACE:-}" ]; then
  [ "$(id -u)" = 0 ] || { echo "SKIPPED: needs root for a private mount namespace"; exit 77; }
  unshare -m true 2>/dev/null || { echo "SKIPPED: unshare -m is not allowed here"; exit 77; }
  for tool in xdotool xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
  done
  LK_IN_NAMESPACE=1 exec unshare -m bash "$0" "$@"
fi
mount --make-rprivate / 2>/dev/null

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; umount -l "$work"/* 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/screen_helpers.sh"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# A program folder that cannot be written otherwise sends the settings to the user's folders: keep those here.
mkdir -p "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="" XDG_CACHE_HOME="" XDG_STATE_HOME="" XDG_DATA_HOME=""
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

populate() {
  mkdir -p "$1/Base" "$1/Games"
  cp "$program" "$1/lumatik"
  cp "$app_dir"/Base/*.lkp "$1/Base/"
  [ -e "$app_dir/Base/TrustedModules.txt" ] && cp "$app_dir/Base/TrustedModules.txt" "$1/Base/"
  cp "$app_dir"/Games/*.lkp "$1/Games/"
}

# run_until_window FOLDER ERR [OPTION...]: starts the program and waits until its window shows a page; sets pid.
run_until_window() {
  local folder=$1 err=$2
  shift 2
  (cd "$folder" && exec ./lumatik "$@") 2>"$err" &
  pid=$!
  for _ in $(seq 1 600); do
    xdotool search --onlyvisible --name '^Lumatik$' >/dev/null 2>&1 && lit && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# wait_end: answers error windows while the program ends; sets status to its exit code.
wait_end() {
  for tenth in $(seq 1 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      pid=""
      return
    fi
    if [ $((tenth % 10)) -eq 0 ]; then
      for box in $(error_boxes); do answer_box "$box"; done
    fi
    sleep 0.1
  done
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  status=hung
}

# why_no_window FOLDER ERR: what a run that showed no page left behind, for the failure's reader.
why_no_window() {
  echo "  still running: $(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
  echo "  standard error: $(tail -n 5 "$2")"
  echo "  log: $(tail -n 5 "$1/Debug.log" 2>/dev/null | tr -d '\r')"
  echo "  room: $(df -m "$1" | tail -n 1)"
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  pid=""
}

# A settings file from a clean first run.
first_run() {
  if ! run_until_window "$1" "$work/first.stderr"; then
    fail "$2: the first run showed no window"
    why_no_window "$1" "$work/first.stderr"
    return 1
  fi
  kill -TERM "$pid"
  wait_end
  [ "$status" = 0 ] || fail "$2: the first run ended with $status: $(cat "$work/first.stderr")"
  [ -s "$1/Base/LKConfig.cfg" ] || fail "$2: the first run wrote no settings"
}

# check_run FOLDER NAME [OPTION...]
check_run() {
  local folder=$1 name=$2
  shift 2
  local err="$work/$name.stderr"
  local before
  before=$(sha256sum <"$folder/Base/LKConfig.cfg")
  if ! run_until_window "$folder" "$err" "$@"; then
    fail "$name: no window"
    why_no_window "$folder" "$err"
    return
  fi
  kill -TERM "$pid"
  wait_end
  [ "$status" = 1 ] || fail "$name: exit code $status, not 1"
  [ "$(grep -c '^Cannot write the log file' "$err")" = 1 ] || fail "$name: the missing log is not told once"
  grep -q "^Error: Cannot write configuration file" "$err" || fail "$name: the failed save is not told: $(cat "$err")"
  [ "$(sha256sum <"$folder/Base/LKConfig.cfg")" = "$before" ] || fail "$name: the settings file changed"
  echo "$name: exit $status; $(grep '^Cannot write the log file' "$err"); $(grep '^Error:' "$err")"
}

# A read-only program folder.
folder="$work/read-only"
mkdir -p "$folder"
populate "$folder"
if first_run "$folder" "read-only"; then
  mount --bind "$folder" "$folder" && mount -o remount,bind,ro "$folder" || fail "cannot make the folder read-only"
  # --portable: the user insists on the program folder, so nothing can be written anywhere.
  check_run "$folder" "read-only" --portable
fi

# A full disk: a small file system filled to the last block after the first run.
folder="$work/full"
mkdir -p "$folder"
# Room for the program and its packages (a sanitizer build's program is large) and a little more.
room=$(( $(du -cm "$program" "$app_dir"/Base/*.lkp "$app_dir"/Games/*.lkp | tail -n 1 | cut -f1) + 16 ))
mount -t tmpfs -o size=${room}m tmpfs "$folder" || fail "cannot mount a tmpfs"
populate "$folder"
if first_run "$folder" "full-disk"; then
  dd if=/dev/zero of="$folder/filler" bs=64k >/dev/null 2>&1
  check_run "$folder" "full-disk"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "without room to write, the program ran, told why and kept its settings file"
