#!/usr/bin/env bash
# Sets up, builds with the sanitizers and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
./tools/build.sh build/test all -DCMAKE_BUILD_TYPE=Debug -DMIRTE_SANITIZE=ON
jobs="$(nproc)"
echo "Running the tests, $jobs at once"
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@"
