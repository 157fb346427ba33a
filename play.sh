#!/usr/bin/env bash
# Sets up, builds the game and its stand-in content, and starts it in a window.
#
# The game is played from the folder play/: its Graphic, BGM, SE and Data are links into
# the generated build/release/game, and the game keeps Config.ini and its saves there,
# outside build/, so that a fresh build keeps them.
set -euo pipefail
cd "$(dirname "$0")"

# The options are mirte's own: they are read from the synopsis at the head of its usage
# text (src/app/usage.txt: "[--data DIR]" takes a value, "[-h|--help]" does not), and a
# bad one is refused with mirte's own line before anything is set up or built. The values
# themselves are the game's to judge.
declare -A takes_value=()
while IFS= read -r line; do
  [ -n "$line" ] || break
  while [[ "$line" =~ \[([^]]*)\](.*) ]]; do
    line="${BASH_REMATCH[2]}"
    read -r names value <<<"${BASH_REMATCH[1]}"
    IFS='|' read -r -a aliases <<<"$names"
    for name in "${aliases[@]}"; do takes_value[$name]="${value:+yes}"; done
  done
done <src/app/usage.txt
help=""
for ((i = 1; i <= $#; ++i)); do
  option="${!i}"
  if [ -z "${takes_value[$option]+known}" ]; then
    echo "mirte: unknown option \"$option\" (see --help)" >&2
    exit 2
  fi
  if [ -n "${takes_value[$option]}" ]; then
    if ((i == $#)); then
      echo "mirte: $option needs a value" >&2
      exit 2
    fi
    ((++i))
  elif [ "$option" = -h ] || [ "$option" = --help ]; then
    help=yes
  fi
done
if [ -n "$help" ]; then
  echo "usage: ./play.sh [OPTIONS]"
  echo "Installs what is missing, builds the game and starts it with --data play and the"
  echo "OPTIONS, which are those of mirte:"
  echo
  cat src/app/usage.txt
  exit 0
fi

./tools/setup.sh
./tools/build.sh build/release game -DCMAKE_BUILD_TYPE=Release -DMIRTE_TESTS=OFF -DMIRTE_BENCH=OFF
mkdir -p play
for folder in Graphic BGM SE Data; do ln -sfn "../build/release/game/$folder" "play/$folder"; done
# Saves made before play/ existed are copied over once.
for file in build/release/game/Config.ini build/release/game/savefile*.pat; do
  if [ -f "$file" ] && [ ! -e "play/${file##*/}" ]; then cp "$file" play/; fi
done
echo "Starting the game (saves and Config.ini in play/; close the window to quit)"
exec build/release/mirte --data play "$@"
