#!/bin/bash
# Lists the writable objects that the given static libraries define (object
# symbols of .data and .bss, thread-local ones too, as objdump -t shows them)
# and fails when there is any: the game and its features keep no state
# outside the values a run is given (HACKING.md). What the compilers'
# sanitizers and exception tables add is left out; read-only data after
# relocation (.data.rel.ro) is not writable and not listed.
#
#   scripts/check_writable_globals.sh [--known FILE] LIBRARY.a...
#
# With --known, the objects listed in FILE (one a line as this script prints
# them, "library: section name"; # starts a comment) are known debts: only
# one not listed fails, and so does a listed one that is gone, so that the
# list only ever shrinks.
set -euo pipefail
known=/dev/null
if [ "${1:-}" = "--known" ]; then
  known=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [--known FILE] LIBRARY.a..." >&2
  exit 2
fi
listed=$(for library in "$@"; do
  objdump -t "$library" | awk -v library="$(basename "$library")" '
    /^[0-9a-f]+ / && $3 == "O" {
      section = $4; name = $NF
      if (section !~ /^\.(data|bss|tdata|tbss)($|\.)/ || section ~ /^\.data\.rel\.ro/) next
      if (name ~ /^(\.L|__asan|__ubsan|__sancov|__llvm|__odr_asan|___asan|DW\.ref\.)/) next
      split(section, parts, "."); section = "." parts[2]
      print library ": " section " " name
    }' | c++filt
done | sort -u)
expected=$(grep -v '^#' "$known" | sed '/^$/d' | sort -u || true)
new=$(comm -23 <(echo "$listed" | sed '/^$/d') <(echo "$expected" | sed '/^$/d'))
gone=$(comm -13 <(echo "$listed" | sed '/^$/d') <(echo "$expected" | sed '/^$/d'))
if [ -n "$gone" ]; then
  echo "gone, so take them off $known:"
  echo "$gone" | sed 's/^/  /'
fi
if [ -n "$new" ]; then
  echo "writable globals (pass the run's state as a value instead):"
  echo "$new" | sed 's/^/  /'
fi
[ -z "$new" ] && [ -z "$gone" ]
