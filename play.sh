#!/usr/bin/env bash
# Sets up, builds the game and its stand-in content, and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DMIRTE_TESTS=OFF -DMIRTE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/mirte --data build/release/game "$@"
