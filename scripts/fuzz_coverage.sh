#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Runs every fuzz target of a coverage build over its committed corpus alone (each input once, no fuzzing) and
# reports the line coverage of the parsers the targets are there for.
# Usage: fuzz_coverage.sh BUILD_DIR [CORPUS_ROOT]
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=${2:-$root/fuzz/corpus}

# The tools of the compiler that built the tree; Debian names them with the version.
tool() {
  local name=$1 version
  version=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
  for candidate in "/usr/lib/llvm-$version/bin/$name" "$name-$version" "$name"; do
    command -v "$candidate" >/dev/null && { echo "$candidate"; return; }
  done
  echo "fuzz-coverage: $name not found (Debian package llvm-$version)" >&2
  exit 1
}
profdata=$(tool llvm-profdata)
cov=$(tool llvm-cov)

# The parsers: ZIP, compact reader, text format, BMP, JPEG, WAV, packed pictures, descriptions, strings.
parsers=(storage/zip_file.cpp storage/compact_reader.cpp config/text_reader.cpp storage/bmp_decoder.cpp
         storage/jpeg_decoder.cpp storage/wave_decoder.cpp storage/packed_resource.cpp storage/game_description.cpp
         storage/simulator_strings.cpp)

shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "fuzz-coverage: no targets in $build/fuzz"; exit 1; }
profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT
objects=()
for t in "${targets[@]}"; do
  name=$(basename "$t")
  inputs=("$corpus/${name#fuzz_}"/*)
  objects+=(-object "$t")
  [ ${#inputs[@]} -gt 0 ] || { echo "fuzz-coverage: $name has no corpus"; continue; }
  # Inputs given as files run once each; nothing is generated.
  LLVM_PROFILE_FILE="$profiles/$name.profraw" "$t" -rss_limit_mb=2048 -timeout=30 "${inputs[@]}" \
    >"$profiles/$name.log" 2>&1 || { tail -n 30 "$profiles/$name.log"; echo "fuzz-coverage: $name failed"; exit 1; }
  echo "fuzz-coverage: $name ran ${#inputs[@]} inputs"
done
"$profdata" merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
"$cov" report "${objects[@]:1}" -instr-profile="$profiles/all.profdata" >"$profiles/report.txt"
# The parsers' rows, and their lines added up (columns: regions, functions, then lines and missed lines).
pattern=$(printf '%s|' "${parsers[@]}")
awk -v pattern="^(${pattern%|})$" '
  $1 ~ pattern { print; lines += $8; missed += $9 }
  END {
    if (lines == 0) { print "fuzz-coverage: no parser lines in the report"; exit 1 }
    printf "fuzz-coverage: lines of the parsers covered by the corpus alone: %d of %d, %.1f %%\n", lines - missed, lines, 100 * (lines - missed) / lines
  }' "$profiles/report.txt"
