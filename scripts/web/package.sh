#!/bin/sh
# Gathers the folder players get: the page (web/) with its web app manifest,
# icons and what it knows of the game (game_facts.js), the program's .js,
# .wasm and packed .data, the licences of the libraries built into the
# program, and last the service worker that caches all of them for playing
# offline.
#
#   scripts/web/package.sh CROSS_BUILD NATIVE_WEB_FOLDER LIBRARY_PREFIX FOLDER
#
# NATIVE_WEB_FOLDER is a native build's web/, where its target vesk_web_data
# draws the page's icons (icons/) and writes game_facts.js.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cross=$1
native_web=$2
libraries=$3
folder=$4

rm -rf "$folder"
mkdir -p "$folder/licences"
for file in index.html page.js page.css touch_controls.js offline.js player_data.js replay_files.js \
  stage_link.js share_stage.js manifest.webmanifest; do
  cp "$root/web/$file" "$folder/"
done
for icon in icon.png icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png; do
  cp "$native_web/icons/$icon" "$folder/"
done
cp "$native_web/game_facts.js" "$folder/"
for part in js wasm data; do
  cp "$cross/Vesk_Mirel.$part" "$folder/"
done
cp "$root/web/README.txt" "$folder/README.txt"
# Each library's Debian copyright file, kept with its build.
cp "$libraries"/share/licences/*.txt "$folder/licences/"
# The C and C++ runtime that emscripten builds in (musl, libc++, dlmalloc, ...).
cp /usr/share/doc/emscripten/copyright "$folder/licences/emscripten.txt"
# Last: it lists every other file.
node "$root/scripts/web/write_service_worker.cjs" "$root/web/service_worker.js" "$folder"
