#!/usr/bin/env bash
# Plays many monkey runs at once, outside the test run, and sums up their last lines.
#   scripts/monkey.sh [SEEDS] [SECONDS] [PROGRAM]   default: 200 seeds, 600 s, build-dev/src/wobblebee
# Each seed is one headless run with the grown-ups' gate on (--parental-gate) in a data
# folder of its own. The table: for each room, in how many seeds it was finished at least
# once, and in how many seeds a snapshot, a passed gate and a reward panel were reached;
# then every exit code with its count. Exits non-zero when any run did not end 0.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-200}
seconds=${2:-600}
program=${3:-build-dev/src/wobblebee}
[ -x "$program" ] || { echo "no program at $program (give it as the third argument)"; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export program seconds out
seq 1 "$seeds" | xargs -P "$(nproc)" -I{} bash -c '
  data=$(mktemp -d)
  code=0
  "$program" --monkey {} --seconds "$seconds" --parental-gate --data "$data" --trace "$data/trace" \
    >/dev/null 2>&1 || code=$?
  echo "$code" > "$out/{}.code"
  grep "\"tag\":\"monkey\"" "$data/trace" | tail -1 > "$out/{}.last" || true
  rm -rf "$data"'
echo "$seeds seeds x $seconds s of game time"
for room in Awake Shopping SpaAndMakeUp DressUp WashCut Sandwich JuiceMaking Cleaning Eating DishWashing; do
  printf '  finished %-13s in %4d seeds\n' "$room" "$(grep -l "finished $room [0-9]" "$out"/*.last | wc -l)"
done
for what in panel snapshot "gate passed" "star earned"; do
  printf '  %-22s in %4d seeds\n' "$what" "$(grep -lE "(reached: |, )$what [0-9]" "$out"/*.last | wc -l)"
done
echo "  exit codes: $(cat "$out"/*.code | sort | uniq -c | awk '{printf "%s x%s ", $2, $1}')"
! grep -qv '^0$' "$out"/*.code
