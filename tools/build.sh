#!/usr/bin/env bash
# Configures and builds one build folder with Ninja, printing a line for each long step
# and, while compiling, how many files are done out of the total and the time so far
# (tools/progress.sh). The compiler's own output goes to BUILD_DIR/build.log (the
# previous one kept as build.log.previous): its warnings are repeated here, and when a
# step fails the end of the log is shown. MIRTE_JOBS sets the number of parallel compiles.
# usage: tools/build.sh BUILD_DIR TARGETS CMAKE_OPTIONS...   (TARGETS: "game" or "all")
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/progress.sh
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

# Ninja starts each step's line with this; the filter below reads the counts from it.
export NINJA_STATUS="[build %f/%t] "

# Reads a build's output: all of it goes to the log; the console gets the progress of
# the lines marked "[MARK N/TOTAL]" and the line of the content build that says why it
# writes the game folder again.
show_build() {
  local mark="$1" start=$SECONDS line
  progress_start
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ "$line" =~ ^\[$mark[\ _]([0-9]+)/([0-9]+)\]\ ?(.) ]]; then
      local done="${BASH_REMATCH[1]}" total="${BASH_REMATCH[2]}"
      # Left out: Ninja checking its own build files, before the build proper, and the
      # line of a step on the terminal as it starts (none done yet).
      if ((done == 0)) || [[ "${line#*]}" =~ ^\ ?Re-(checking|running) ]]; then continue; fi
      progress_show $((done * 100 / total)) \
        "  $done/$total files, $(progress_clock $((SECONDS - start)))"
    elif [[ "$line" =~ ^--\ (Writing\ the\ stand-in\ game\ folder.*) ]]; then
      progress_say "  ${BASH_REMATCH[1]}"
    fi
  done
  progress_end
}

failed() {
  echo "Failed; from $log:" >&2
  grep -E "error|Error" "$log" | head -n 20 >&2 || true
  tail -n 20 "$log" >&2
  exit 1
}

# step WHAT COMMAND...: the progress shown is Ninja's own ("[build N/TOTAL]").
step() {
  local what="$1"
  shift
  echo "$what"
  "$@" 2>&1 | show_build "${mark:-build}" || failed
}

# CMake keeps the build tool a folder was first configured for: a folder made with
# another one (Make, before) is configured afresh, and so is the fuzz harnesses' build
# inside it (its cache, and the stamps of the steps that configure and build it).
if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=Ninja" "$dir/CMakeCache.txt"; then
  echo "Configuring $dir afresh for Ninja (it was configured for another build tool)"
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles" "$dir/fuzz/CMakeCache.txt" "$dir/fuzz/CMakeFiles" \
    "$dir/fuzz_build-prefix"
fi
step "Configuring $dir" cmake -S . -B "$dir" -G Ninja "$@"
step "Compiling the game$first_time" \
  cmake --build "$dir" -j "$jobs" --target mirte make_content
step "Checking the stand-in game folder $dir/game" cmake --build "$dir" --target content
if [ "$targets" = all ]; then
  # The fuzz harnesses' clang build (where clang is installed) is a build of its own,
  # run by itself so that it has the jobs to itself.
  if ninja -C "$dir" -t query fuzz_build >/dev/null 2>&1; then
    CMAKE_BUILD_PARALLEL_LEVEL="$jobs" mark=fuzz \
      step "Compiling the fuzz harnesses with clang" cmake --build "$dir" --target fuzz_build
  fi
  CMAKE_BUILD_PARALLEL_LEVEL="$jobs" step "Compiling the tests" cmake --build "$dir" -j "$jobs"
fi
if grep -q "warning:" "$log"; then
  echo "Compiler warnings (see $log):"
  grep "warning:" "$log" | sort -u
fi
