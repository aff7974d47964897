#!/bin/bash
# Builds the browser version of the game and the folder to put on a web
# server, from a fresh Debian 12 machine:
#
#   1. installs what is missing (Debian's emscripten, the tools to fetch and
#      build the libraries; apt-get through sudo when not root);
#   2. builds the WebAssembly libraries from Debian's sources into the cache
#      (once for each version and recipe; later runs reuse them, see
#      deps.sh), while a native build draws the game data beside them
#      (build-data/, shared with the Windows build);
#   4. builds the game for the browser (build-web/cross);
#   5. gathers build-web/Vesk_Mirel/ (the page, the program, its data, the
#      libraries' licences) and zips it into build-web/Vesk_Mirel.zip.
#
# Once the folder exists, the test command (scripts/test.sh) also tests it in
# headless Chromium.
#
#   scripts/web/build.sh --debug   the same program linked with emscripten's
#                                  memory checks (VESK_WEB_DEBUG in
#                                  web/programs.cmake) into
#                                  build-web/Vesk_Mirel-debug/, never zipped;
#                                  only the link differs, so the two builds
#                                  share build-web/cross. Drive it with
#                                  tests/web/drive_repeatedly.sh, or the
#                                  browser test with -DVESK_WEB_FOLDER=...
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/packages.sh"
source "$root/scripts/cross_build.sh"

install_missing "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
use_compiler_cache
# emcc's own scripts need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

out="$root/build-web"
folder="$out/Vesk_Mirel"
debug=OFF
if [ "${1:-}" = --debug ]; then
  folder="$out/Vesk_Mirel-debug"
  debug=ON
fi
jobs="${VESK_JOBS:-2}"
mkdir -p "$out"

step "game data (native build, beside the libraries)"
VESK_JOBS="$jobs" start_drawing_data "$out/data.log" vesk_web_data

step "WebAssembly libraries"
prefix="$(VESK_JOBS="$jobs" "$root/scripts/web/deps.sh" | tail -n 1)"
wait_for_data
# Only the game's files are packed.
rm -rf "$out/data"
copy_game_data "$data_build/web/data" "$out/data"

step "browser program (cross build)"
cmake -S "$root" -B "$out/cross" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVESK_BENCH=OFF \
  -DVESK_WERROR="${VESK_WERROR:-OFF}" -DVESK_WEB_DEBUG="$debug" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/emscripten.cmake" -DVESK_WEB_PREFIX="$prefix" \
  -DVESK_WEB_DATA="$out/data"
nice -n 10 cmake --build "$out/cross" --target Vesk_Mirel vesk_mirel_trace -j"$jobs"

step "the players' folder"
"$root/scripts/web/package.sh" "$out/cross" "$data_build/web" "$prefix" "$folder"
if [ "$debug" = ON ]; then
  step "done: $folder (with memory checks, not for players)"
  exit 0
fi
(cd "$out" && rm -f Vesk_Mirel.zip && zip -qr Vesk_Mirel.zip Vesk_Mirel)

step "done: $folder and $out/Vesk_Mirel.zip"
"$root/scripts/web/page_size.sh" "$folder"
