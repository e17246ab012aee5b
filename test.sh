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
# The compilers' and the linker's heaps in huge pages (glibc's malloc asks the kernel for
# them where it gives them on request): fewer page faults and TLB misses, about a fifteenth
# of the build's processor time. The sanitized programs allocate through their sanitizer,
# which this does not touch.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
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

# The engine optimised a little (the tests spend their time in it), the game and the test
# programs not at all (they spend theirs in the compiler); no debug info: reports still name
# functions.
cmake -S . -B build-test -DCMAKE_CXX_FLAGS="-O1" -DWB_SANITIZE=$sanitize -DWB_FUZZ=$fuzz "${options[@]}" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"

# The plays in a real window (the end-to-end tests named *InAWindow*) take the real time
# their scripts wait, whatever the machine: they start as soon as the program and its tests
# are built, each in a process of its own, and play beside the rest of the build, which
# they hardly slow. Each runs in a session of its own, so that a failed build ends it, its
# X server and its program too.
cmake --build build-test -j"$jobs" --target e2e_tests
window_tests=$(build-test/tests/e2e_tests --gtest_list_tests --gtest_filter='*InAWindow*' |
               awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
window_pids=()
for t in $window_tests; do
  (cd build-test/tests && exec setsid ./e2e_tests --gtest_filter="$t" > "../window-$t.log" 2>&1) &
  window_pids+=($!)
done
trap 'for p in "${window_pids[@]}"; do kill -- -"$p" 2>/dev/null || true; done' EXIT
cmake --build build-test -j"$jobs"

# Many tests wait on servers, timeouts or a real window's frames rather than compute: more
# at once than there are cores (twice as many, at least eight) keeps the cores busy.
# ctest runs all the others (the window tests by their full names only: a suite elsewhere
# may be named ...InAWindow too).
others=()
if [ -n "$window_tests" ]; then
  others=(-E "$(echo "$window_tests" | sed 's/\./\\./g; s/.*/^&$/' | paste -sd'|')")
fi
ctest --test-dir build-test --output-on-failure -j$((jobs < 4 ? 8 : jobs * 2)) --timeout 600 "${others[@]}"
i=0
for t in $window_tests; do
  if ! wait "${window_pids[$i]}"; then
    cat "build-test/window-$t.log"
    echo "$t failed"
    exit 1
  fi
  echo "$t: $(grep -E '^\[ +(OK|SKIPPED) +\]' "build-test/window-$t.log" | tail -1)"
  i=$((i + 1))
done
trap - EXIT
echo "all tests passed"
