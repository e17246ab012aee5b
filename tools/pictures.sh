#!/usr/bin/env bash
# Renders every SVG under a source folder to a PNG at the same path under an output
# folder, at the size the SVG declares (design points, 1:1):
#   tools/art/misc/home.svg -> assets/misc/home.png
# Usage: pictures.sh [SOURCE_DIR [OUT_DIR]]   (default tools/art -> assets)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="${1:-$here/art}"
out="$(mkdir -p "${2:-$here/../assets}" && cd "${2:-$here/../assets}" && pwd)"
cd "$src"
find . -name '*.svg' | LC_ALL=C sort | while read -r svg; do
    rel="${svg#./}"
    png="$out/${rel%.svg}.png"
    mkdir -p "$(dirname "$png")"
    rsvg-convert --format=png --output="$png" "$rel"
done
