#!/usr/bin/env bash
# Sets up, builds with the sanitizers and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
jobs="$(nproc)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DMIRTE_SANITIZE=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@"
