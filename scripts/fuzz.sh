#!/usr/bin/env bash
# Fuzzes the readers of outside input (tests/fuzz/targets.h) with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   default: 300 s a target, every target
# ./test.sh runs a short pass in its own build (tests labelled fuzz). New inputs stay in
# build-fuzz/corpus/<target>/; an input that faults is left in build-fuzz/faults/ and
# ends the run non-zero: copy it into tests/fuzz/corpus/<target>/ (the replay test
# then runs it for good) and mend the fault. Without clang and libFuzzer the pass is
# skipped, with a line saying so.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene particles script promotion bridge store png http storefiles)

cxx=${WB_FUZZ_CXX:-clang++}
cc=${WB_FUZZ_CC:-clang}
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! command -v "$cxx" >/dev/null || ! "$cxx" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: no clang with libFuzzer ($cxx); the fuzz pass is skipped"
  exit 0
fi

jobs=$(nproc)
CC=$cc CXX=$cxx cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DWB_FUZZ=ON -DWB_BUILD_TESTS=OFF -DWB_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzzers >/dev/null

failed=()
for t in "${targets[@]}"; do
  scripts/fuzz-one.sh build-fuzz/tests/fuzz/fuzz_"$t" "$t" "$seconds" build-fuzz || failed+=("$t")
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]}"; exit 1; }
