#!/bin/bash
# Runs ctest in a build folder, its output kept in Testing/ctest.log there,
# then says the ten slowest tests of the run (wall seconds each, as ctest
# gave them). Ends with ctest's status.
#
#   scripts/ctest_timed.sh BUILD [CTEST_ARGUMENT...]
#   scripts/ctest_timed.sh --slowest BUILD    the ten slowest of its last run
set -uo pipefail

slowest() {
  echo "==== the ten slowest tests in $1"
  # "  12/866 Test #345: name ......   Passed   12.34 sec"
  sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' \
    "$1/Testing/ctest.log" | sort -rn | head -n 10 | awk '{ printf "%9.2f s  %s\n", $1, $2 }'
}

if [ "${1:-}" = --slowest ]; then
  slowest "$2"
  exit
fi
build=$1
shift
mkdir -p "$build/Testing"
ctest --test-dir "$build" "$@" 2>&1 | tee "$build/Testing/ctest.log"
status=${PIPESTATUS[0]}
slowest "$build"
exit "$status"
