#!/usr/bin/env bash
# The drawing and sound trace's references (tests/trace/references, the test Runs/Trace.*).
#
#   tools/trace.sh renew [RUN...]   plays the runs (every run when none is named) and writes
#                                   their references again
#   tools/trace.sh show RUN...      for a run that differs from its reference: its first
#                                   differing frames, the reference's (played by the commit
#                                   that last wrote the reference) beside now's, as pictures
#                                   build/trace/RUN-FRAME.png with the calls' differences
#                                   in build/trace/RUN-FRAME.diff
#   tools/trace.sh sheet RUN...     the frames where the reference's scenes start, as
#                                   sheets of small pictures build/trace/RUN-scenes*.png
#   tools/trace.sh list             names the runs
#
# It builds and plays build/release (MIRTE_TRACE_BUILD sets another build folder); the
# reference's side is built from that commit's sources in build/trace/reference-*.
# MIRTE_JOBS sets the runs played at once and the compile's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${MIRTE_TRACE_BUILD:-build/release}"
jobs="${MIRTE_JOBS:-$(nproc)}"
out="$root/build/trace"

usage() {
  sed -n '4,14p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

configure_and_build() {  # SOURCE BUILD
  local source="$1" dir="$2" launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    echo "Configuring $dir"
    cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >"$dir.configure.log" 2>&1 ||
      { tail -n 20 "$dir.configure.log" >&2; exit 1; }
  fi
  echo "Compiling the tests in $dir"
  CCACHE_BASEDIR="$source" cmake --build "$dir" -j "$jobs" --target mirte_tests >"$dir.build.log" 2>&1 ||
    { grep -E "error" "$dir.build.log" | head -n 20 >&2; tail -n 20 "$dir.build.log" >&2; exit 1; }
}

tests_binary() { echo "$1/tests/mirte_tests"; }

runs() {  # the runs' names, from the test's listing
  "$(tests_binary "$build")" --gtest_filter='Runs/Trace.*' --gtest_list_tests |
    sed -n 's|^  DrawsAndSoundsAsItsReference/\([A-Za-z0-9_]*\).*|\1|p'
}

play() {  # BINARY RUN [ENVIRONMENT...]: plays one run of the trace test, its output in $out/RUN.log
  local binary="$1" run="$2"
  shift 2
  env MIRTE_WORKERS=1 "$@" "$binary" --gtest_filter="Runs/Trace.*/$run" --gtest_brief=1 >"$out/$run.log" 2>&1
}

renew() {
  mkdir -p "$out"
  configure_and_build "$root" "$build"
  local names=("$@")
  if [ ${#names[@]} -eq 0 ]; then
    mapfile -t names < <(runs)
    # References of runs that are no more go with a whole renewal.
    for reference in tests/trace/references/*.trace; do
      [ -e "$reference" ] || continue
      local name
      name="$(basename "$reference" .trace)"
      if ! printf '%s\n' "${names[@]}" | grep -qx "$name"; then
        echo "Removing $reference (no such run)"
        rm -f "$reference"
      fi
    done
  fi
  mkdir -p tests/trace/references
  echo "Playing ${#names[@]} runs, $jobs at once"
  export -f play
  export out
  printf '%s\n' "${names[@]}" |
    xargs -P "$jobs" -I{} bash -c 'play "$0" {} MIRTE_TRACE_RENEW=1 || { echo "run {} failed: see $out/{}.log" >&2; exit 1; }' \
      "$(tests_binary "$build")"
  for name in "${names[@]}"; do
    echo "  tests/trace/references/$name.trace: $(wc -c <"tests/trace/references/$name.trace") bytes"
  done
  echo "Look at what changed (tools/trace.sh show RUN before renewing) and commit the references."
}

show() {
  [ $# -gt 0 ] || usage
  command -v montage >/dev/null || { echo "tools/trace.sh show needs ImageMagick's montage (apt-get install imagemagick)" >&2; exit 1; }
  mkdir -p "$out/now" "$out/reference"
  configure_and_build "$root" "$build"
  local run frames commit
  for run in "$@"; do
    local reference="tests/trace/references/$run.trace"
    [ -f "$reference" ] || { echo "run $run has no reference: tools/trace.sh renew $run" >&2; exit 1; }
    rm -f "$out/now/$run".* "$out/now/$run"-*
    if play "$(tests_binary "$build")" "$run" MIRTE_TRACE_OUT="$out/now"; then
      echo "run $run draws and sounds as its reference"
      continue
    fi
    grep -v '^\[' "$out/$run.log" | sed -n '1,40p'
    frames="$(paste -sd, "$out/now/$run.first")"
    [ -n "$frames" ] || { echo "run $run failed before its trace was compared: see $out/$run.log" >&2; exit 1; }
    play "$(tests_binary "$build")" "$run" MIRTE_TRACE_OUT="$out/now" MIRTE_TRACE_SHOOT="$frames" || true
    # The reference's side: the sources of the commit that last wrote the reference.
    if ! git diff --quiet HEAD -- "$reference"; then
      echo "$reference has changes not committed: the reference's frames cannot be played again" >&2
      exit 1
    fi
    commit="$(git log -1 --format=%H -- "$reference")"
    local source="$out/reference-src" refbuild="$out/reference-build"
    if [ "$(cat "$source/.commit" 2>/dev/null)" != "$commit" ]; then
      echo "Taking the sources of $commit (the reference's commit)"
      rm -rf "$source"
      mkdir -p "$source"
      git archive "$commit" | tar -x -C "$source"
      echo "$commit" >"$source/.commit"
    fi
    configure_and_build "$source" "$refbuild"
    rm -f "$out/reference/$run"-*
    play "$(tests_binary "$refbuild")" "$run" MIRTE_TRACE_OUT="$out/reference" MIRTE_TRACE_SHOOT="$frames" || true
    local frame
    for frame in ${frames//,/ }; do
      local before="$out/reference/$run-$frame" after="$out/now/$run-$frame" sheet="$out/$run-$frame.png"
      if [ ! -f "$before.png" ] || [ ! -f "$after.png" ]; then
        echo "  frame $frame: not reached by both (see $out/$run.log)"
        continue
      fi
      montage -label "reference ($(git rev-parse --short "$commit")), frame $frame" "$before.png" \
        -label "now, frame $frame" "$after.png" -tile 2x1 -geometry +4+4 "$sheet"
      diff -u --label reference --label now "$before.txt" "$after.txt" >"$out/$run-$frame.diff" || true
      echo "  $sheet (the calls' differences: $out/$run-$frame.diff)"
    done
  done
}

sheet() {
  [ $# -gt 0 ] || usage
  command -v montage >/dev/null || { echo "tools/trace.sh sheet needs ImageMagick's montage (apt-get install imagemagick)" >&2; exit 1; }
  mkdir -p "$out/sheet"
  configure_and_build "$root" "$build"
  local run
  for run in "$@"; do
    local reference="tests/trace/references/$run.trace" frames
    [ -f "$reference" ] || { echo "run $run has no reference: tools/trace.sh renew $run" >&2; exit 1; }
    frames="$(sed -n 's/^scene \([0-9]*\)$/\1/p' "$reference" | paste -sd,)"
    # A scene often starts on the first frame of a fade-in, still black: its frame 30
    # frames on is shot too and shown instead.
    local later
    later="$(for frame in ${frames//,/ }; do echo $((frame + 30)); done | paste -sd,)"
    rm -f "$out/sheet/$run"-*
    play "$(tests_binary "$build")" "$run" MIRTE_TRACE_OUT="$out/sheet" MIRTE_TRACE_SHOOT="$frames,$later" || true
    rm -f "$out/$run"-scenes*.png
    local pictures=()
    for frame in ${frames//,/ }; do
      local shot="$out/sheet/$run-$frame.png" label="$run $frame"
      [ -f "$shot" ] || continue
      if [ "$(convert "$shot" -format '%[fx:mean<0.02]' info:)" = 1 ] && [ -f "$out/sheet/$run-$((frame + 30)).png" ]; then
        shot="$out/sheet/$run-$((frame + 30)).png"
        label="$run $frame (+30)"
      fi
      pictures+=(-label "$label" "$shot")
    done
    montage "${pictures[@]}" -tile 6x5 -geometry 212x159+3+3 -pointsize 11 "$out/$run-scenes.png"
    ls "$out/$run"-scenes*.png
  done
}

case "${1:-}" in
  renew) shift; renew "$@" ;;
  show) shift; show "$@" ;;
  sheet) shift; sheet "$@" ;;
  list) configure_and_build "$root" "$build" >/dev/null; runs ;;
  *) usage ;;
esac
