#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program icons' PNG sizes from their SVG drawings; the PNGs are committed, so
# only whoever changes a drawing runs this (it needs rsvg-convert, from librsvg2-bin).
# Usage: scripts/render-icons.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v rsvg-convert >/dev/null 2>&1 ||
  { echo "render-icons: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
for svg in "$root/editor/shell/qt/icons/quillbox.svg" "$root/resource_monitor/qt/icons/gaugit.svg"; do
  for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "${svg%.svg}-$size.png"
  done
done
