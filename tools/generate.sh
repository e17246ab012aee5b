#!/usr/bin/env bash
# Regenerates everything under assets/ (and the asset-check fixtures under
# tests/fixtures/assets/) from the sources in tools/. Needs the Debian packages
# librsvg2-bin festival festvox-us-slt-hts sox libsox-fmt-mp3 lame rubberband-cli ffmpeg
# (see docs/assets.md);
# playing, building and testing the game need none of them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/.." && pwd)"

missing=()
for tool in rsvg-convert festival sox lame rubberband ffmpeg ffprobe python3; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "generate.sh: missing ${missing[*]}; as root: apt-get install librsvg2-bin festival festvox-us-slt-hts sox libsox-fmt-mp3 lame rubberband-cli ffmpeg" >&2
    exit 1
fi

echo "pictures"; python3 "$here/art/shopping/goods.py" "$here/art/misc"
python3 "$here/art/misc/gate/make_gate_art.py"
"$here/pictures.sh" "$here/art" "$repo/assets"
"$here/pictures.sh" "$here/fixture-art" "$repo/tests/fixtures/assets"
echo "particles"; python3 "$here/particles/make_particles.py" "$repo/assets"
echo "scenes"; python3 "$here/scenes/make_scenes.py" "$repo"
echo "voices"; python3 "$here/voices/make_voices.py" "$repo/assets"
echo "effects"; python3 "$here/sounds/make_effects.py" "$repo/assets"
echo "music"; python3 "$here/sounds/make_music.py" "$repo/assets"
echo "done: $(find "$repo/assets" -type f | wc -l) files under assets/"
