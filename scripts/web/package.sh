#!/bin/sh
# Gathers the folder players get: the page (web/), the program's .js, .wasm
# and packed .data, the page's icon, and the licences of the libraries
# built into the program.
#
#   scripts/web/package.sh CROSS_BUILD ICON_PNG LIBRARY_PREFIX FOLDER
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cross=$1
icon=$2
libraries=$3
folder=$4

rm -rf "$folder"
mkdir -p "$folder/licences"
cp "$root/web/index.html" "$root/web/page.js" "$root/web/page.css" "$folder/"
cp "$icon" "$folder/icon.png"
for part in js wasm data; do
  cp "$cross/Vesk_Mirel.$part" "$folder/"
done
cp "$root/web/README.txt" "$folder/README.txt"
# Each library's Debian copyright file, kept with its build.
cp "$libraries"/share/licences/*.txt "$folder/licences/"
# The C and C++ runtime that emscripten builds in (musl, libc++, dlmalloc, ...).
cp /usr/share/doc/emscripten/copyright "$folder/licences/emscripten.txt"
