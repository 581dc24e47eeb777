#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package the suite needs to build, run, test and benchmark.
# Packages already present are skipped; works as root or through sudo.
# Usage: scripts/install-deps.sh [--fuzz]
#   --fuzz  also clang and libFuzzer (libclang-rt-14-dev), for scripts/fuzz.sh
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libqscintilla2-qt6-dev
  libncurses-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig
  xvfb xdotool x11-apps x11-xkb-utils xterm x11-utils tmux openbox xdg-utils
  poppler-utils hyperfine imagemagick time python3
  tidy unrtf
  libtidy-dev
  libhunspell-dev hunspell-en-us
  libx11-dev libxtst6
  desktop-file-utils appstream man-db groff-base file binutils
  librsvg2-bin
)

for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "install-deps: unknown option $arg (usage: install-deps.sh [--fuzz])" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
