#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages the build, the tests and the program need.
# Idempotent: does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  zlib1g-dev libminizip-dev libjpeg62-turbo-dev libpng-dev libssl-dev
  librsvg2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
  xvfb xdotool imagemagick binutils x11-utils xfonts-base
  librsvg2-bin dpkg-dev fakeroot lintian desktop-file-utils appstream man-db
  libseccomp-dev weston reuse python3-pil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
