#!/usr/bin/env bash
# Builds everything and runs the tests: once normally, once under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A compiler cache keeps rebuilds on the same machine short (paths relative to here, so a
# clone in another folder still hits).
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# No optimisation and no debug info: the tests need correctness, not speed, and the
# build is what takes the time on small machines (-O1 cost a third more to compile).
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0" "${launcher[@]}" >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 300

# A short fuzz pass over the readers of outside input (skipped without clang);
# scripts/fuzz.sh with no arguments is the long one.
scripts/fuzz.sh "${WB_FUZZ_SECONDS:-3}"

if [ "${WB_SKIP_SANITIZE:-0}" != "1" ]; then
  # No debug info: reports still name the functions, and the build is far shorter.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0" -DWB_SANITIZE=ON -DWB_BUILD_BENCH=OFF \
    "${launcher[@]}" >/dev/null
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600
fi
echo "all tests passed"
