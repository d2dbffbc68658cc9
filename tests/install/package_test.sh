#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The Debian package: CPack builds lumatik_<version>_amd64.deb; its files are the install tree below /usr; its
# Depends come from the shared libraries and name only packages the archive knows; lintian finds no error; and
# the package unpacked into a throwaway root runs from there.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail

build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in cpack dpkg-deb dpkg-shlibdeps fakeroot; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make setup installs it)"; exit 1; }
done
started=$(date +%s)
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
echo "package: built in $(($(date +%s) - started)) s"
deb="$work/out/lumatik_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $(basename "$deb")"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# The files of the package are the install tree below /usr.
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's#^\./usr/##' | LC_ALL=C sort >"$work/contents.txt"
LC_ALL=C sort "$source/tests/install/expected_files.txt" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/contents.txt" ||
  { echo "FAIL: the package's files differ from the install tree"; exit 1; }

# Depends: the libraries of both programs, each a package the archive knows.
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
for needed in libsdl2 libsdl2-mixer libsdl2-ttf libminizip libjpeg62-turbo libc6 fonts-dejavu-core; do
  grep -q "$needed" <<<"$depends" || { echo "FAIL: Depends lacks $needed"; exit 1; }
done
for name in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | grep -v '^$'); do
  dpkg-query -W "$name" >/dev/null 2>&1 || apt-cache show "$name" >/dev/null 2>&1 ||
    { echo "FAIL: Depends names $name, which no archive knows"; exit 1; }
done

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
  if grep -q '^E:' "$work/lintian.txt"; then
    cat "$work/lintian.txt"
    echo "FAIL: lintian reports errors"
    exit 1
  fi
  echo "package: lintian: no errors, $(grep -c '^W:' "$work/lintian.txt" || true) warnings"
  grep '^[WI]:' "$work/lintian.txt" || true
else
  echo "package: lintian is not installed, not checked"
fi

# Unpacked into a throwaway root, the program finds its packages from its own folder.
dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/lumatik" --version | grep -qx "lumatik $version" || { echo "FAIL: the unpacked lumatik"; exit 1; }
"$work/root/usr/bin/lkpack" list "$work/root/usr/share/lumatik/Games/fire.lkp" >/dev/null ||
  { echo "FAIL: the unpacked lkpack cannot read the unpacked packages"; exit 1; }
echo "package: unpacked into a throwaway root, both programs run"
