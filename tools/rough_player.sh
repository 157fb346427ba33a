#!/usr/bin/env bash
# The rough player over the whole story (tests/story/rough_player_test.cpp): the
# headless game from a new game, played as a person plays it (field presses up to 12
# frames late, every action command at a random moment), one seed a run, in the
# Release build, several runs at a time; then the figures of each leg of the story run.
#
#   tools/rough_player.sh [SEEDS] [JOBS]
#
# SEEDS runs (default 10: seeds 1 to 10; a comma list such as 17, or 3,17 plays those
# seeds), JOBS at a time (default 3). Each leg's line gives the seeds that finished it,
# those that finished it with one game over at most, the game overs in it, its battles,
# the median turns a battle and how often she took each of her habits (the jumps she
# walked up to a step or wall for and pressed with the direction held, her stands where
# the road stopped her, the restarts from the title after a save, the walks back an
# area), each over all the seeds; each seed's log is in build/rough. MIRTE_ROUGH_FROM=K starts every seed at leg
# K, the legs before it replayed from the story run's scripts (for tuning a later leg).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-10}"
jobs="${2:-3}"
if [[ "$seeds" == *,* ]]; then
  list="$(tr ',' '\n' <<<"$seeds" | grep -v '^$')"
else
  list="$(seq 1 "$seeds")"
fi
seeds="$(wc -l <<<"$list")"
"$root/tools/build.sh" build/release all -DCMAKE_BUILD_TYPE=Release
binary="$root/build/release/tests/mirte_tests"
logs="$root/build/rough"
mkdir -p "$logs"
rm -f "$logs"/seed_*.log
echo "Playing the story roughly with $seeds seed(s), $jobs at a time; logs in $logs"
start=$SECONDS
echo "$list" | nice -n 10 xargs -P "$jobs" -I{} sh -c \
  'MIRTE_ROUGH_LEGS=99 MIRTE_ROUGH_SEEDS="$2" "$1" --gtest_filter="RoughPlayerRun.*" >"$3/seed_$2.log" 2>&1;
   echo "  seed $2: $(grep -c "finished 1" "$3/seed_$2.log") legs finished$(grep -o " stopped at .*" "$3/seed_$2.log" || true)"' \
  sh "$binary" {} "$logs"
echo "Played for $((SECONDS - start)) s"
cat "$logs"/seed_*.log | awk -v seeds="$seeds" '
  /^rough seed [0-9]+ leg / {
    leg = $5; name[leg] = $6; if (leg + 1 > legs) legs = leg + 1
    done[leg] += $8; passed[leg] += ($8 == 1 && $10 <= 1); overs[leg] += $10; battles[leg] += $12
    if ($16 != "-") { n = split($16, t, ","); for (i = 1; i <= n; i++) turns[leg, count[leg]++] = t[i] }
    if ($17 == "habits") { jumps[leg] += $18; stands[leg] += $19; restarts[leg] += $20; backs[leg] += $21 }
  }
  END {
    printf "%-3s %-26s %8s %19s %10s %8s %13s %6s %6s %8s %6s\n", "leg", "script", "finished", "1 game over at most", "game overs", "battles", "median turns", "jumps", "stands", "restarts", "backs"
    for (leg = 0; leg < legs; leg++) {
      m = "-"
      if (count[leg] > 0) {
        for (i = 0; i < count[leg]; i++) v[i] = turns[leg, i] + 0
        for (i = 1; i < count[leg]; i++) { x = v[i]; for (j = i - 1; j >= 0 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
        h = int(count[leg] / 2); m = count[leg] % 2 ? v[h] : (v[h - 1] + v[h]) / 2
      }
      printf "%-3d %-26s %5d/%-2d %16d/%-2d %10d %8d %13s %6d %6d %8d %6d\n", leg, name[leg], done[leg], seeds, passed[leg], seeds, overs[leg], battles[leg], m, jumps[leg], stands[leg], restarts[leg], backs[leg]
    }
  }'
