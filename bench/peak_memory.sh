#!/bin/bash
# Peak memory of the game as play meets it: the story run's pad scripts (tests/story,
# in the story run's order, seed 1) played headless from boot under /usr/bin/time -v,
# each run stopped after a number of frames, and its maximum resident set size:
#   field    frame 2600: stage 0's area 2, the first field after the practice battle
#   battle   frame 17000: the Kedama King's battle (stage 0's area 7)
#   largest  frame 36000: the black box's battle, after stage 2's largest areas
#            (area 4, 3100 x 2920, and areas 5 and 6, 1600 x 2920)
#   story    the whole story, to its end in the town
# The game plays a copy of the game folder (its folders linked), so that the saves the
# story makes leave the folder as it was. bench/story_bench.cpp gives the resident
# memory at every checkpoint of the story.
#   bench/peak_memory.sh [BUILD_DIR]   (default build/release: a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
for entry in "$build"/game/*; do
  if [ -d "$entry" ]; then ln -s "$(realpath "$entry")" "$work/game/"; else cp "$entry" "$work/game/"; fi
done
legs="new_game to_the_king to_the_town to_the_spirit to_shanghai to_the_black_box to_the_chase
      to_the_magic_forest to_where_next to_udonge to_the_hammer_chest to_eientei to_mokou to_erin
      to_eientei_again to_yugi to_the_dark_area to_the_water to_the_boots_chest to_the_finale"
for leg in $legs; do cat "tests/story/$leg.pad"; done > "$work/story.pad"
run() {
  local name=$1
  shift
  rm -f "$work"/game/savefile*.pat
  peak=$(/usr/bin/time -v "$build/mirte" --headless --data "$work/game" --input "$work/story.pad" --seed 1 "$@" \
           2>&1 >/dev/null | awk '/Maximum resident set size/ {print $6}')
  echo "$name: $peak kB"
}
run field --frames 2600
run battle --frames 17000
run largest --frames 36000
run story
