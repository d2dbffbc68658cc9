#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The bash completions offer exactly the options each program's own usage text lists (so that neither drifts
# from the other), complete --game and --language from the packages beside the program and the user's, and
# the files each lkpack command reads.
# Usage: completion_test.sh SOURCE_DIR LUMATIK LKPACK
set -uo pipefail

source_dir=$1
lumatik=$(realpath "$2")
lkpack=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What the completion offers for a command line whose last word is being typed.
complete_line() {
  local line=$1
  (
    cd "$work" || exit 1
    # shellcheck disable=SC1090
    source "$source_dir/dist/completion/lumatik"
    # shellcheck disable=SC1090
    source "$source_dir/dist/completion/lkpack"
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    "_${COMP_WORDS[0]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ $//'
  )
}
sorted() { tr ' ' '\n' | grep -v '^$' | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ $//'; }
expect() {
  local line=$1 expected=$2 got
  got=$(complete_line "$line")
  [ "$got" = "$expected" ] || fail "'$line': offered '$got', expected '$expected'"
}

# lumatik: the options of --help, long and short.
help_options=$("$lumatik" --help | grep -oE '(^|[ ,])--?[a-zA-Z][a-zA-Z-]*' | tr -d ' ,' | sorted)
[ -n "$help_options" ] || fail "lumatik --help lists no options"
expect "lumatik " "$help_options"
expect "lumatik --wi" "--windowed"
expect "lumatik --size 1024" "1024x768"

# lkpack: the commands and each command's options, as its usage text lists them.
usage=$("$lkpack" 2>&1 >/dev/null)
commands=$(grep -oE '^  lkpack [a-z]+' <<<"$usage" | awk '{print $2}' | sorted)
[ -n "$commands" ] || fail "lkpack's usage lists no commands"
expect "lkpack " "$commands"
for command in $commands; do
  options=$(grep -E "^  lkpack $command " <<<"$usage" | grep -oE '(^|[ [|])--?[a-z][a-z-]*' | tr -d ' [|' | sorted)
  expect "lkpack $command PACKAGE -" "$options"
done

# Package names: the installed ones (share/lumatik beside bin/) and the user's, without Base.lkp; the file
# arguments of lkpack by the kind of file each command reads.
mkdir -p "$work/prefix/bin" "$work/prefix/share/lumatik/Games" "$work/prefix/share/lumatik/Base" \
  "$work/data/lumatik/Games" "$work/files/sub"
ln -s "$lumatik" "$work/prefix/bin/lumatik"
touch "$work/prefix/share/lumatik/Games/fire.lkp" "$work/prefix/share/lumatik/Games/ocean.lkp" \
  "$work/prefix/share/lumatik/Base/Base.lkp" "$work/prefix/share/lumatik/Base/Deutsch.lkp" \
  "$work/data/lumatik/Games/Mine.LKP" "$work/data/lumatik/Games/fire.lkp" \
  "$work/files/a.lkm" "$work/files/b.lkp" "$work/files/c.so" "$work/files/d.txt"
export PATH="$work/prefix/bin:$PATH" XDG_DATA_HOME="$work/data"
expect "lumatik --game " "Mine fire ocean"
expect "lumatik --language " "Deutsch English"
expect "lkpack build files/" "files/a.lkm files/sub"
expect "lkpack check files/" "files/b.lkp files/sub"
expect "lkpack trust files/" "files/c.so files/sub"

[ "$failures" -eq 0 ] || exit 1
echo "completion: lumatik and lkpack offer what their usage texts list"
