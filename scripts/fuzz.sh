#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Runs every fuzz target of a fuzz build for a bounded time over its committed seed corpus, JOBS targets at a
# time. With "keep", the inputs a run finds that reach code the corpus did not are merged into the committed
# corpus (libFuzzer's -merge keeps only those).
# Usage: fuzz.sh BUILD_DIR SECONDS [JOBS] [keep]
set -euo pipefail
build=$1
seconds=$2
jobs=${3:-1}
keep=${4:-}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets built yet"
  exit 0
fi

# run_target TARGET: one bounded run; its summary on standard output, its findings kept for the caller.
run_target() {
  local t=$1 name seeds work status=0
  name=$(basename "$t")
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  "$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$build/fuzz/$name-" "$work" \
    2>"$work.log" || status=$?
  if [ $status -ne 0 ]; then
    tail -n 60 "$work.log"
    echo "fuzz: $name found a fault (its input is $build/fuzz/$name-*)"
  else
    echo "fuzz: $name for ${seconds}s: $(grep -E '^#[0-9]+.*DONE' "$work.log" | tail -n 1)"
    if [ "$keep" = keep ]; then
      mkdir -p "$seeds"
      "$t" -merge=1 -rss_limit_mb=2048 -timeout=10 "$seeds" "$work" >"$work.merge.log" 2>&1 || status=$?
      echo "fuzz: $name corpus: $(grep -E 'MERGE-OUTER: [0-9]+ new files' "$work.merge.log" | tail -n 1)"
    fi
  fi
  rm -rf "$work" "$work.log" "$work.merge.log"
  return $status
}

failed=0
running=0
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  run_target "$t" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ $failed -eq 0 ] || { echo "fuzz: a target found a fault"; exit 1; }
