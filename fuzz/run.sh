#!/bin/bash
# Runs every fuzzer for SECONDS each (default 240), one after the other,
# with AddressSanitizer and UndefinedBehaviorSanitizer. Configures and
# builds build-fuzz/ with clang first. Each fuzzer keeps its corpus in
# build-fuzz/fuzz/corpus/NAME/ from one run to the next, writes what it finds
# (crash-*, leak-*, timeout-*) into build-fuzz/fuzz/findings/NAME/ and its
# output into build-fuzz/fuzz/logs/NAME.log. Prints one line per fuzzer and
# exits non-zero when any of them found something.
#
#   fuzz/run.sh [SECONDS [NAME...]]     NAME: png_cells wav ogg text stage_map creature_file
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-240}"
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=(png_cells wav ogg text stage_map creature_file)
fi
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DVESK_SANITIZE=ON -DBUILD_TESTING=OFF -DVESK_BENCH=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" --target vesk_fuzzers > /dev/null

export LSAN_OPTIONS="suppressions=$root/fuzz/leak_suppressions.txt"
status=0
for name in "${names[@]}"; do
  corpus="$build/fuzz/corpus/$name"
  findings="$build/fuzz/findings/$name"
  log="$build/fuzz/logs/$name.log"
  mkdir -p "$corpus" "$findings" "$build/fuzz/logs"
  # As fuzz/CMakeLists.txt runs them: see there for the Ogg fuzzer's options.
  options=()
  asan_options=""
  if [ "$name" = ogg ]; then
    options=(-max_len=16384)
    asan_options=fast_unwind_on_malloc=0
  fi
  if ASAN_OPTIONS="$asan_options" "$build/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 \
      -print_final_stats=1 "${options[@]}" \
      -artifact_prefix="$findings/" "$corpus" "$build/fuzz/seeds/$name" > "$log" 2>&1; then
    result="nothing found"
  else
    result="FOUND something: $log"
    status=1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  printf '%-14s %9s runs %6s execs/s  corpus %5s files  %s\n' "$name" "${runs:-?}" "${speed:-?}" \
    "$(find "$corpus" -type f | wc -l)" "$result"
done
exit "$status"
