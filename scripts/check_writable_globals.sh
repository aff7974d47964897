#!/bin/bash
# Lists the writable objects that the given static libraries define (object
# symbols of .data and .bss, thread-local ones too, as objdump -t shows them)
# and fails when there is any: the game and its features keep no state
# outside the values a run is given (HACKING.md). What the compilers'
# sanitizers and coverage add is left out; read-only data after relocation
# (.data.rel.ro) is not writable and not listed.
#
#   scripts/check_writable_globals.sh LIBRARY.a...
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 LIBRARY.a..." >&2
  exit 2
fi
found=0
for library in "$@"; do
  listed=$(objdump -t "$library" | awk '
    /^[0-9a-f]+ / && $3 == "O" {
      section = $4; name = $NF
      if (section !~ /^\.(data|bss|tdata|tbss)($|\.)/ || section ~ /^\.data\.rel\.ro/) next
      if (name ~ /^(\.L|__asan|__ubsan|__sancov|__llvm|__odr_asan|___asan|DW\.ref\.)/) next
      print section "\t" name
    }' | sort -u | c++filt)
  if [ -n "$listed" ]; then
    echo "$(basename "$library") defines writable globals:"
    echo "$listed" | sed 's/^/  /'
    found=1
  fi
done
exit "$found"
