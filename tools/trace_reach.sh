#!/usr/bin/env bash
# The reach of the fixed runs: builds the tests with coverage in their own folder
# (build/coverage), plays the runs there, each test in a process of its own, and prints
# the share of the game's drawing and sound call sites they reached and the sites none
# reached, each with its reason from tests/trace/unreached_sites.txt
# (tools/trace_reach_sites.py says what counts as a site); then the rows of the tables
# that choose what is drawn or played (tests/trace/table_rows.txt) that no run met, each
# with its reason from tests/trace/unmet_rows.txt. Fails when a site is unreached or a row
# unmet without a reason, a reason is stale, or the share is under 95%.
#
#   tools/trace_reach.sh [--filter GTEST_FILTER] [--no-run] [--all] [JOBS]
#
# --filter picks the tests that play the runs (default 'Runs/Trace.*', the trace test's runs); --no-run reads the
# counts of the last run again; --all lists the reached sites too. JOBS (default
# MIRTE_JOBS, else 3) compiles and plays that many at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
filter='Runs/Trace.*'
run=1
all=()
jobs="${MIRTE_JOBS:-3}"
while (($#)); do
  case "$1" in
    --filter) filter="$2"; shift 2 ;;
    --no-run) run=0; shift ;;
    --all) all=(--all); shift ;;
    -h | --help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *[!0-9]* | 0) echo "trace_reach.sh: unknown option \"$1\"" >&2; exit 2 ;;
    *) jobs="$1"; shift ;;
  esac
done
build="$root/build/coverage"
if ((run)); then
  echo "Building the tests with coverage in $build"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRTE_BENCH=OFF -DMIRTE_FUZZ=OFF \
    -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_C_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage \
    >"$build.configure.log" 2>&1 || { tail -n 20 "$build.configure.log"; exit 1; }
  cmake --build "$build" -j "$jobs" --target mirte_tests >"$build.build.log" 2>&1 ||
    { grep -E "error" "$build.build.log" | head -n 20; tail -n 20 "$build.build.log"; exit 1; }
  find "$build" -name '*.gcda' -delete
  rm -rf "$build/rows"
  mkdir -p "$build/rows"
  binary="$build/tests/mirte_tests"
  mapfile -t tests < <("$binary" --gtest_list_tests --gtest_filter="$filter" |
    awk '/^[^ ]/{ suite = $1 } /^  /{ print suite $1 }')
  if ((${#tests[@]} == 0)); then echo "no test matches $filter" >&2; exit 1; fi
  echo "Playing ${#tests[@]} test(s) matching $filter, $jobs at a time"
  logs="$build/runs"
  mkdir -p "$logs"
  start=$SECONDS
  # The counts of processes that end together are summed under a lock by the runtime.
  printf '%s\n' "${tests[@]}" | MIRTE_WORKERS=1 MIRTE_TRACE_ROWS="$build/rows" xargs -P "$jobs" -I{} sh -c \
    'log="$3/$(echo "$2" | tr "/" "_").log"
     if "$1" --gtest_filter="$2" >"$log" 2>&1; then :; else echo "  $2: FAILED (see $log)"; fi' \
    sh "$binary" {} "$logs"
  echo "Played in $((SECONDS - start)) s"
fi
python3 "$root/tools/trace_reach_sites.py" "$root" "$build" "$root/tests/trace/unreached_sites.txt" "${all[@]}" \
  --rows "$root/tests/trace/table_rows.txt" "$root/tests/trace/unmet_rows.txt" "$build/rows"
