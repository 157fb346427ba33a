#!/usr/bin/env bash
# Configures and builds one build folder, printing a line for each long step. The
# compiler's own output goes to BUILD_DIR/build.log: its warnings are repeated here, and
# when a step fails the end of the log is shown.
# usage: tools/build.sh BUILD_DIR TARGETS CMAKE_OPTIONS...   (TARGETS: "game" or "all")
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"
targets="$2"
shift 2
log="$dir/build.log"
mkdir -p "$dir"
: >"$log"
jobs="$(nproc)"

step() {
  local what="$1"
  shift
  echo "$what"
  if ! "$@" >>"$log" 2>&1; then
    echo "Failed; from $log:" >&2
    grep -E "error|Error" "$log" | head -n 20 >&2 || true
    tail -n 20 "$log" >&2
    exit 1
  fi
}

step "Configuring $dir" cmake -S . -B "$dir" "$@"
step "Compiling the game (a few minutes the first time)" \
  cmake --build "$dir" -j "$jobs" --target mirte make_content
step "Generating the stand-in game folder $dir/game" cmake --build "$dir" --target content
if [ "$targets" = all ]; then
  step "Compiling the tests" cmake --build "$dir" -j "$jobs"
fi
if grep -q "warning:" "$log"; then
  echo "Compiler warnings (see $log):"
  grep "warning:" "$log" | sort -u
fi
