#!/usr/bin/env bash
# Fuzzes the game's readers with libFuzzer (needs clang; tools/setup.sh installs it).
#
#   tools/fuzz.sh NAME SECONDS [JOBS]   fuzz one harness (or "all", one after another)
#                                       for SECONDS each, with JOBS processes (default 1)
#   tools/fuzz.sh --list                the harnesses
#   tools/fuzz.sh --replay NAME FUZZ_BUILD GAME_DIR
#                                       run a harness once over its seeds and the crash
#                                       reproducers (what CTest runs)
#
# The harnesses are built by the test build (build/test, as ./test.sh makes it) in
# build/test/fuzz; this script builds it first, as ./test.sh does. A session keeps
# what it finds in build/fuzz-corpus/NAME (new inputs) and build/fuzz-crashes/NAME
# (inputs that crashed: add them to tests/fuzz/reproducers/NAME once mended); with
# several jobs the output is in build/fuzz-logs/NAME.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

harnesses() {
  local file
  for file in "$root"/fuzz/*_fuzz.cpp; do
    file="${file##*/}"
    echo "${file%_fuzz.cpp}"
  done
}

# The seed files of a harness: files of the generated game folder, the harness's own
# seeds (fuzz/corpus/NAME) and the crash reproducers (tests/fuzz/reproducers/NAME).
seeds() {
  local name="$1" game="$2" file
  local -a from_game=()
  case "$name" in
    stage_files) from_game=(Data/Stage1-1_Enemy.txt Data/Stage1-1_Item.txt Data/Stage1-1Object.txt
                            Data/Stage3-5Object.txt) ;;
    enemy_list) from_game=(Data/EnemyList.txt Data/Stage2-3_EnemyParty.txt) ;;
    data_lists) from_game=(Data/ItemList.txt Data/ItemExplainList.txt Data/BadgeList.txt
                           Data/BadgeExplainList.txt Data/CardList.txt Data/CardExplainList.txt) ;;
    picture) from_game=(Graphic/BP.png Graphic/Gauge.bmp Graphic/MenuBack.jpg) ;;
    sound) from_game=(SE/Aware.wav BGM/Rest.mp3 SE/Cancel.ogg) ;;
  esac
  for file in "${from_game[@]}"; do
    if [ -f "$game/$file" ]; then echo "$game/$file"; else echo "fuzz.sh: no seed $game/$file" >&2; fi
  done
  for folder in "$root/fuzz/corpus/$name" "$root/tests/fuzz/reproducers/$name"; do
    [ -d "$folder" ] && find "$folder" -type f | sort
  done
  return 0
}

binary_of() {
  local build="$1" name="$2"
  local binary="$build/fuzz/${name}_fuzz"
  if [ ! -x "$binary" ]; then
    echo "fuzz.sh: no harness $binary" >&2
    exit 1
  fi
  echo "$binary"
}

# Every seed once; a crash, a leak, undefined behaviour, an input that takes over 20
# seconds or over 2 GB fails.
replay() {
  local name="$1" build="$2" game="$3"
  local binary
  binary="$(binary_of "$build" "$name")"
  mapfile -t files < <(seeds "$name" "$game")
  [ ${#files[@]} -gt 0 ] || { echo "fuzz.sh: $name has no seeds" >&2; exit 1; }
  local scratch
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' RETURN
  TMPDIR="$scratch" "$binary" -rss_limit_mb=2048 -timeout=20 "${files[@]}"
}

session() {
  local name="$1" seconds="$2" jobs="$3" build="$root/build/test"
  local binary corpus="$root/build/fuzz-corpus/$name" crashes="$root/build/fuzz-crashes/$name"
  binary="$(binary_of "$build/fuzz" "$name")"
  mkdir -p "$corpus" "$crashes"
  while read -r file; do cp -n "$file" "$corpus/" 2>/dev/null || true; done < <(seeds "$name" "$build/game")
  echo "Fuzzing $name for $seconds s ($jobs job(s)); corpus $corpus"
  local scratch
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' RETURN
  local -a parallel=()
  # Several jobs write their output to fuzz-N.log, kept in build/fuzz-logs/NAME.
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  mkdir -p "$root/build/fuzz-logs/$name"
  (cd "$root/build/fuzz-logs/$name" && TMPDIR="$scratch" nice -n 10 "$binary" \
     -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
     "${parallel[@]}" -artifact_prefix="$crashes/" "$corpus")
}

case "${1:-}" in
  --list) harnesses ;;
  --replay)
    [ $# -eq 4 ] || { echo "usage: tools/fuzz.sh --replay NAME FUZZ_BUILD GAME_DIR" >&2; exit 2; }
    replay "$2" "$3" "$4" ;;
  ""|-h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  *)
    [ $# -ge 2 ] || { echo "usage: tools/fuzz.sh NAME|all SECONDS [JOBS]" >&2; exit 2; }
    name="$1" seconds="$2" jobs="${3:-1}"
    "$root/tools/setup.sh"
    "$root/tools/build.sh" build/test all -DCMAKE_BUILD_TYPE=Debug -DMIRTE_SANITIZE=ON
    if [ "$name" = all ]; then
      for each in $(harnesses); do session "$each" "$seconds" "$jobs"; done
    else
      session "$name" "$seconds" "$jobs"
    fi ;;
esac
