#!/usr/bin/env bash
# fuzz-one.sh PROGRAM TARGET SECONDS WORKDIR: one libFuzzer program for SECONDS, from the
# committed seeds (tests/fuzz/corpus/TARGET) and what earlier runs found (WORKDIR/corpus/TARGET).
# An input that faults is left in WORKDIR/faults/ and the run ends non-zero.
set -euo pipefail
program=$1 target=$2 seconds=$3 work=$4
src="$(cd "$(dirname "$0")/.." && pwd)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions="$src/tests/lsan.supp"
mkdir -p "$work/corpus/$target" "$work/faults"
log=$work/$target.log
# 10 s for one input or 1 GB of memory is a freeze or a runaway, not slowness.
if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=8192 \
     -close_fd_mask=3 -artifact_prefix="$work/faults/$target-" \
     "$work/corpus/$target" "$src/tests/fuzz/corpus/$target" >"$log" 2>&1; then
  runs=$(grep -Eo 'Done [0-9]+ runs' "$log" | tail -1 | grep -Eo '[0-9]+' || echo "?")
  echo "fuzz $target: $runs runs in ${seconds} s, no fault"
else
  echo "fuzz $target: FAULT (see $log and $work/faults/)"
  tail -30 "$log"
  exit 1
fi
