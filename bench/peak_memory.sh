#!/bin/bash
# Peak memory of the game in the field and in a battle: a scripted headless run from
# boot under /usr/bin/time -v, its maximum resident set size. The field run starts a
# new game and stands in the first area; the battle run walks right from there into
# the first enemy of the second area and stays in the battle.
#   bench/peak_memory.sh [BUILD_DIR]   (default build/rel: a Release build)
set -euo pipefail
build=${1:-build/rel}
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT
start='80 -
3 START
30 -
3 A
60 -
3 A
60 -
3 A
60 -
3 A
60 -'
printf '%s\n300 -\n' "$start" > "$scripts/field.pad"
printf '%s\n1500 right\n' "$start" > "$scripts/battle.pad"
for run in field battle; do
  peak=$(/usr/bin/time -v "$build/mirte" --headless --data "$build/game" \
           --input "$scripts/$run.pad" 2>&1 >/dev/null |
         awk '/Maximum resident set size/ {print $6}')
  echo "$run: $peak kB"
done
