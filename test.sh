#!/usr/bin/env bash
# Builds everything and runs every test once, under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, with a short fuzz pass over the readers of outside input
# (tests labelled "fuzz", when clang with libFuzzer is there).
#   WB_SKIP_SANITIZE=1 ./test.sh   the same tests in a plain build (quicker to run by hand)
#   WB_FUZZ_SECONDS=N              seconds a fuzz target (default 3)
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

options=(-DCMAKE_BUILD_TYPE=None -DWB_BUILD_BENCH=OFF -DWB_FAST_BUILD=ON
         -DWB_FUZZ_SECONDS="${WB_FUZZ_SECONDS:-3}")
# A compiler cache keeps rebuilds on the same machine short (paths relative to here, so a
# clone in another folder still hits).
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_SLOPPINESS=pch_defines,time_macros
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# clang compiles the tests in about two thirds of GCC's time, reads their headers once from
# a precompiled header, and brings libFuzzer.
if command -v clang++ >/dev/null; then
  export CC=clang CXX=clang++
fi
sanitize=ON
[ "${WB_SKIP_SANITIZE:-0}" = "1" ] && sanitize=OFF
fuzz=OFF
probe=$(mktemp -d)
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if [ $sanitize = ON ] && "${CXX:-c++}" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  fuzz=ON
else
  echo "no clang with libFuzzer: the short fuzz pass is skipped"
fi
rm -rf "$probe"

# Ninja schedules the whole build at once and asks the compiler for dependencies (make
# scans them itself, a good part of a small machine's build time).
if command -v ninja >/dev/null; then
  options+=(-G Ninja)
  generator=Ninja
else
  generator="Unix Makefiles"
fi
if [ -f build-test/CMakeCache.txt ] && ! grep -q "^CMAKE_GENERATOR:INTERNAL=$generator\$" build-test/CMakeCache.txt; then
  rm -rf build-test
fi

# The libraries optimised a little (the tests spend their time in them), the test programs
# not at all (they spend theirs in the compiler); no debug info: reports still name functions.
cmake -S . -B build-test -DCMAKE_CXX_FLAGS="-O1" -DWB_SANITIZE=$sanitize -DWB_FUZZ=$fuzz "${options[@]}" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"

# The plays in a real window (tests named *InAWindow*) take the real time their scripts
# wait, whatever the machine: they start as soon as the program and its tests are built
# and play beside the rest of the build, which they hardly slow.
cmake --build build-test -j"$jobs" --target e2e_tests
window_log=$PWD/build-test/window-tests.log
# In a session of their own, so that a failed build ends them, their X server and program too.
(cd build-test/tests && exec setsid ./e2e_tests --gtest_filter='*InAWindow*' > "$window_log" 2>&1) &
window_pid=$!
trap 'kill -- -"$window_pid" 2>/dev/null || true' EXIT
cmake --build build-test -j"$jobs"

# Many tests wait on servers, timeouts or a real window's frames rather than compute: more
# at once than there are cores (twice as many, at least eight) keeps the cores busy.
ctest --test-dir build-test --output-on-failure -j$((jobs < 4 ? 8 : jobs * 2)) --timeout 600 -E InAWindow
if ! wait "$window_pid"; then
  cat "$window_log"
  echo "the window tests failed"
  exit 1
fi
trap - EXIT
grep -E '^\[  (PASSED|SKIPPED) ' "$window_log"
echo "all tests passed"
