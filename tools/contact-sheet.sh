#!/usr/bin/env bash
# Lays out every picture the pipeline renders from tools/art/ in one labelled PNG, so a
# person can see at a glance that each one shows what it is. Pictures up to 200 points
# show at 1:1; larger ones are shrunk to fit their tile. Needs ImageMagick's montage.
# Usage: contact-sheet.sh [OUT.png]   (default tools/out/contact-sheet.png)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/out/contact-sheet.png}"
mkdir -p "$(dirname "$out")"
assets="$here/../assets"
args=()
while read -r svg; do
    rel="${svg#./}"
    png="${rel%.svg}.png"
    args+=(-label "${png#misc/}" "$assets/$png")
done < <(cd "$here/art" && find . -name '*.svg' | LC_ALL=C sort)
montage -background '#b4b4c4' -fill '#20202a' -font DejaVu-Sans -pointsize 13 \
    "${args[@]}" -tile 6x -geometry '200x200>+10+10' "$out"
echo "$out"
