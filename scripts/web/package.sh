#!/bin/sh
# Gathers the folder players get: the page (web/), the program's .js, .wasm
# and packed .data, the page's icon, and the licences of the libraries
# built into the program.
#
#   scripts/web/package.sh CROSS_BUILD ICON_PNG FOLDER
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cross=$1
icon=$2
folder=$3
cache=${VESK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-mirel/web}
. "$root/scripts/debian_source.sh"

rm -rf "$folder"
mkdir -p "$folder/licences"
cp "$root/web/index.html" "$root/web/page.js" "$root/web/page.css" "$folder/"
cp "$icon" "$folder/icon.png"
for part in js wasm data; do
  cp "$cross/Vesk_Mirel.$part" "$folder/"
done
cp "$root/web/README.txt" "$folder/README.txt"
for name in $library_packages; do
  cp "$(library_licence "$name")" "$folder/licences/$name.txt"
done
# The C and C++ runtime that emscripten builds in (musl, libc++, dlmalloc, ...).
cp /usr/share/doc/emscripten/copyright "$folder/licences/emscripten.txt"
