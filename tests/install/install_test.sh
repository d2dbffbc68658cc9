#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The installed form: `cmake --install` into a temporary prefix lays out exactly the expected files; the menu
# entry, the AppStream description and the manual pages pass their checks; the icon has every size; and the
# program, run from that prefix made read-only, works with a new HOME and writes nothing under the prefix.
# The prefix is made read-only with a read-only bind mount in a mount namespace when run as root (root ignores
# permission bits), with chmod otherwise. Exits 77 (skipped) where neither can be done or no X server starts.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log"
(cd "$prefix" && find . \( -type f -o -type l \) | sed 's#^\./##' | LC_ALL=C sort) >"$work/files.txt"
LC_ALL=C sort "$source/tests/install/expected_files.txt" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/files.txt" ||
  { echo "FAIL: the install tree differs from the expected files"; exit 1; }
echo "install: $(wc -l <"$work/files.txt") files as expected"

for tool in desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make setup installs it)"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/io.github.lumatik.Lumatik.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.lumatik.Lumatik.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/lumatik.png")
  [ "$got" = "${size}x${size}" ] || { echo "FAIL: the ${size} px icon is $got"; exit 1; }
done
if command -v man >/dev/null; then
  for page in man6/lumatik.6.gz man1/lkpack.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || { echo "FAIL: $page: $warnings"; exit 1; }
  done
fi
"$prefix/bin/lumatik" --version | grep -qx 'lumatik [0-9.]*' || { echo "FAIL: lumatik --version"; exit 1; }

# No placeholder identity anywhere: an example.* id or a *.example address in any installed file (the manual
# pages and the changelog unpacked, the programs' own strings), nor the word itself outside the licence texts.
while IFS= read -r -d '' file; do
  case "$file" in
    *.gz) text=$(zcat "$file") ;;
    *.png | *.lkp) continue ;;
    *) text=$(strings -n 4 "$file") ;;
  esac
  if grep -qiE '[a-z0-9]\.example|example\.[a-z]' <<<"$text"; then
    echo "FAIL: ${file#"$prefix"/} holds a placeholder address or id: $(grep -oiE '[^ ]*(\.example|example\.)[^ ]*' <<<"$text" | head -3)"
    exit 1
  fi
  if [ "$(basename "$file")" != copyright ] && grep -qi 'example' <<<"$text"; then
    echo "FAIL: ${file#"$prefix"/} says 'example': $(grep -i 'example' <<<"$text" | head -3)"
    exit 1
  fi
done < <(find "$prefix" -type f -print0)
echo "install: no placeholder identity in the installed files"

manifest() { (cd "$prefix" && find . -printf '%P %s %T@ %m\n' | LC_ALL=C sort); }
manifest >"$work/before.txt"
mkdir -p "$work/home"
run=("$source/tests/platform/run_with_x_server.sh" bash "$source/tests/install/installed_run.sh" "$prefix" "$work/home")
status=0
if [ "$(id -u)" -eq 0 ]; then
  if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "SKIPPED: running as root without mount namespaces, the prefix cannot be made read-only"
    exit 77
  fi
  unshare --mount --propagation private bash -c \
    'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' _ "$prefix" "${run[@]}" ||
    status=$?
else
  chmod -R a-w "$prefix"
  "${run[@]}" || status=$?
  chmod -R u+w "$prefix"
fi
[ "$status" -eq 0 ] || exit "$status"
manifest >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || { echo "FAIL: the run changed the prefix"; exit 1; }
echo "install: the installed program ran from a read-only prefix and left it as it was"
