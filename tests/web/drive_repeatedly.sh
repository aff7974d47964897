#!/bin/sh
# Drives the browser build's page again and again with drive_page.cjs, to
# catch a fault that strikes one drive in many (build the folder with
# scripts/web/build.sh --debug for emscripten's memory checks and named
# stacks). Prints each drive's number with its errors, late audio events and
# failure; stops after the first drive that reports an error (a page error,
# such as a trap, with its stack), whose whole report stays in
# OUTPUT_FOLDER/drive.txt. A drive that only ran out of time (a loaded
# machine, or the slow checked build) is counted and the next one starts.
#
#   tests/web/drive_repeatedly.sh FOLDER COUNT OUTPUT_FOLDER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
count=$2
output=$3
modules=${VESK_BROWSER_MODULES:-$here/../../build-web/browser-driver/node_modules}
mkdir -p "$output"
drive=1
while [ "$drive" -le "$count" ]; do
  status=0
  NODE_PATH=$modules node "$here/drive_page.cjs" "$folder" "$output" > "$output/drive.txt" 2>&1 || status=$?
  echo "drive $drive: status $status"
  grep -E '^(error|fail|late-audio) ' "$output/drive.txt" || true
  if grep -q '^error ' "$output/drive.txt"; then
    exit 1
  fi
  drive=$((drive + 1))
done
