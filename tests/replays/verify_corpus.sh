#!/bin/bash
# verify_corpus.sh ROOT TOOL...: runs the replay tool (TOOL..., such as
# "node vesk_mirel_trace.js" or "wine vesk_mirel_trace.exe") on every replay
# of this folder with --verify, playing in ROOT (the folder holding data/),
# and fails unless each gives the end line end_lines.txt names.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$1"
shift
status=0
while read -r name verdict; do
  got="$("$@" --root "$root" --replay "$here/$name" --verify | tr -d '\r')" || true
  if [ "$got" != "$verdict" ]; then
    echo "$name: expected '$verdict', got '$got'" >&2
    status=1
  fi
done < "$here/end_lines.txt"
exit "$status"
