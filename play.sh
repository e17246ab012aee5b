#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display is there. Without one it
# plays the whole morning headless from its script (tests/scripts/morning.txt), prints
# the trace and leaves screenshots in ./play-headless/. Extra arguments go to the program (see README).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# The compiler the tests are built with (and the Android NDK's): clang where it is there.
if command -v clang++ >/dev/null; then
  export CC=clang CXX=clang++
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWB_BUILD_TESTS=OFF -DWB_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target wobblebee
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  exec build/src/wobblebee "$@"
fi
args=("$@")
if [[ " $* " != *" --script "* ]]; then
  echo "no display found: playing the whole morning headless (tests/scripts/morning.txt)"
  args+=(--script "$PWD/tests/scripts/morning.txt")
fi
mkdir -p play-headless
cd play-headless
../build/src/wobblebee --headless --trace - --data "$PWD/data" "${args[@]}"
echo "screenshots: $(ls "$PWD"/*.png 2>/dev/null | tr '\n' ' ')"
