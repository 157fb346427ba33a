#!/usr/bin/env bash
# Sets up, builds the game and its stand-in content, and starts it in a window.
#
# The game is played from the folder play/: its Graphic, BGM, SE and Data are links into
# the generated build/release/game, and the game keeps Config.ini and its saves there,
# outside build/, so that a fresh build keeps them.
set -euo pipefail
cd "$(dirname "$0")"
for arg in "$@"; do
  if [ "$arg" = -h ] || [ "$arg" = --help ]; then
    echo "usage: ./play.sh [OPTIONS]"
    echo "Installs what is missing, builds the game and starts it with --data play and the"
    echo "OPTIONS, which are those of mirte:"
    echo
    cat src/app/usage.txt
    exit 0
  fi
done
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
