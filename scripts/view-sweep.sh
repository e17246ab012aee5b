#!/usr/bin/env bash
# Plays every play-through under tests/scripts/ with the keep-shapes view at the phone and
# tablet shapes children have, headless, and says which pass; the screenshots land in
# OUT/<size>/<script>/ to be looked at.
#   scripts/view-sweep.sh [BUILD_DIR [OUT]]   (default build-test, view-sweep)
set -uo pipefail
cd "$(dirname "$0")/.."
bin="$(cd "${1:-build-test}" 2>/dev/null && pwd)/src/wobblebee"
out="$(mkdir -p "${2:-view-sweep}" && cd "${2:-view-sweep}" && pwd)"
[ -x "$bin" ] || { echo "no $bin: build first (./test.sh)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=0
for size in 2400x1080 2340x1080 1920x1080 1280x800 2048x1536 960x640; do
  for script in tests/scripts/*.txt; do
    name=$(basename "$script" .txt)
    dir="$out/$size/$name"
    rm -rf "$dir" && mkdir -p "$dir"
    if (cd "$dir" && "$bin" --headless --view shapes --size "$size" --script "$OLDPWD/$script" \
          --trace trace.jsonl --data data > log.txt 2>&1); then
      echo "pass  $size  $name"
    else
      echo "FAIL  $size  $name (exit $?, $dir/log.txt)"
      failed=1
    fi
  done
done
exit $failed
