#!/usr/bin/env bash
# Long random-play soaks: the headless game under AddressSanitizer and
# UndefinedBehaviorSanitizer, driven by seeded random pad scripts from the title, from
# a new game and from a save in each stage (the RandomPlaySoak tests, which CI runs
# with one seed of 3000 frames a case).
#
#   tools/soak.sh [FRAMES] [SEEDS] [FIRST_SEED] [JOBS]
#
# Each case plays SEEDS runs of FRAMES frames (default 20000 frames, 10 seeds, from
# seed 1, 2 cases at a time) and at the end sums the runs' figures and the rules
# broken. A failure names the case and the run's MIRTE_SOAK_FIRST_SEED=N; run it again
# with MIRTE_SOAK_FRAMES=FRAMES MIRTE_SOAK_SEEDS=1 MIRTE_SOAK_FIRST_SEED=N and
# build/test/tests/mirte_tests --gtest_filter='*RandomPlaySoak*/CASE' (the failure
# prints this line).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-20000}"
seeds="${2:-10}"
first="${3:-1}"
jobs="${4:-2}"
"$root/tools/setup.sh"
"$root/tools/build.sh" build/test all -DCMAKE_BUILD_TYPE=Debug -DMIRTE_SANITIZE=ON
binary="$root/build/test/tests/mirte_tests"
logs="$root/build/soak"
mkdir -p "$logs"
mapfile -t cases < <("$binary" --gtest_list_tests --gtest_filter='*RandomPlaySoak.*' |
  awk '/^  /{ sub(/.*\//, "", $1); print $1 }')
echo "Soaking ${#cases[@]} cases: $seeds seed(s) from $first, $frames frames each; logs in $logs"
start=$SECONDS
export MIRTE_SOAK_FRAMES="$frames" MIRTE_SOAK_SEEDS="$seeds" MIRTE_SOAK_FIRST_SEED="$first"
failed=0
printf '%s\n' "${cases[@]}" | nice -n 10 xargs -P "$jobs" -I{} sh -c \
  'if "$1" --gtest_filter="*RandomPlaySoak.*/$2" >"$3/$2.log" 2>&1; then echo "  $2: passed";
   else echo "  $2: FAILED (see $3/$2.log)"; exit 1; fi' sh "$binary" {} "$logs" || failed=1
echo "Soaked for $((SECONDS - start)) s"
# The figures: runs, frames, battles, starts of play and game overs, and the rules broken.
cat "$logs"/*.log | awk '
  /^\[soak\]/ { sub(/^[^:]*: /, ""); runs++; frames += $1; battles += $3; starts += $8; overs += $12 }
  /^rule .* broken at frame/ { breaks++; rule[$2]++ }
  END {
    printf "%d runs, %d frames, %d battles, %d starts of play, %d game overs, %d rule breaks\n",
           runs, frames, battles, starts, overs, breaks
    for (r in rule) printf "  %s: %d run(s)\n", r, rule[r]
  }'
exit "$failed"
