#!/usr/bin/env bash
# Configures and builds one build folder, printing a line for each long step. The
# compiler's own output goes to BUILD_DIR/build.log (the previous one kept as
# build.log.previous): its warnings are repeated here, and when a step fails the end of
# the log is shown. MIRTE_JOBS sets the number of parallel compiles.
# usage: tools/build.sh BUILD_DIR TARGETS CMAKE_OPTIONS...   (TARGETS: "game" or "all")
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"
targets="$2"
shift 2
log="$dir/build.log"
mkdir -p "$dir"
# The previous build's log is kept beside the new one.
if [ -s "$log" ]; then mv -f "$log" "$log.previous"; fi
: >"$log"
# MIRTE_JOBS sets how many compilers run at once (default: one a core).
jobs="${MIRTE_JOBS:-$(nproc)}"
case "$jobs" in
  '' | *[!0-9]* | 0) echo "MIRTE_JOBS must be a whole number from 1, not \"$jobs\"" >&2; exit 2 ;;
esac
first_time=""
if [ ! -e "$dir/mirte" ]; then first_time=" (a few minutes the first time)"; fi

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
step "Compiling the game$first_time" \
  cmake --build "$dir" -j "$jobs" --target mirte make_content
step "Generating the stand-in game folder $dir/game" cmake --build "$dir" --target content
if [ "$targets" = all ]; then
  step "Compiling the tests" cmake --build "$dir" -j "$jobs"
fi
if grep -q "warning:" "$log"; then
  echo "Compiler warnings (see $log):"
  grep "warning:" "$log" | sort -u
fi
