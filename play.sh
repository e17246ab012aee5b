#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display is there, headless otherwise.
# Extra arguments go to the program (see README: the command line).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWB_BUILD_TESTS=OFF -DWB_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target wobblebee
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "no display found: playing headless (add --script FILE, --trace -)"
  exec build/src/wobblebee --headless --trace - "$@"
fi
exec build/src/wobblebee "$@"
