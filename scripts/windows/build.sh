#!/bin/bash
# Builds the Windows programs Vesk_Mirel.exe and Vesk_Mirel_full.exe and the
# folder players get, from a fresh Debian 12 machine:
#
#   1. installs what is missing (mingw-w64, the tools to fetch and build the
#      libraries, wine for the Windows smoke test; apt-get through sudo when
#      not root);
#   2. builds the Windows libraries from Debian's sources into the cache
#      (once for each version and recipe; later runs reuse them, see
#      deps.sh), while a native build draws the game data beside them
#      (build-data/, shared with the browser build);
#   4. cross-builds both programs (build-windows/cross);
#   5. gathers build-windows/Vesk_Mirel/ (programs, data, read-me, the
#      libraries' licences) and zips it into build-windows/Vesk_Mirel.zip.
#
# Once the folder exists, the test command (scripts/test.sh) also runs the
# Windows tests on it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/packages.sh"
source "$root/scripts/cross_build.sh"

WINDOWS_PACKAGES=(
  mingw-w64 dpkg-dev debian-archive-keyring bzip2 xz-utils zip
  wine wine64
)
install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
use_compiler_cache

out="$root/build-windows"
folder="$out/Vesk_Mirel"
jobs="${VESK_JOBS:-2}"
mkdir -p "$out"

step "game data (native build, beside the libraries)"
VESK_JOBS="$jobs" start_drawing_data "$out/data.log" vesk_data

step "Windows libraries"
prefix="$(VESK_JOBS="$jobs" "$root/scripts/windows/deps.sh" | tail -n 1)"
wait_for_data

step "Windows programs (cross build)"
cmake -S "$root" -B "$out/cross" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVESK_BENCH=OFF \
  -DVESK_WERROR="${VESK_WERROR:-OFF}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DVESK_MINGW_PREFIX="$prefix" \
  -DVESK_WINDOWS_ICON="$data_build/icon/vesk_mirel.ico"
nice -n 10 cmake --build "$out/cross" --target Vesk_Mirel Vesk_Mirel_full vesk_mirel_trace -j"$jobs"

step "the players' folder"
"$root/scripts/windows/package.sh" "$out/cross" "$data_build/data" "$prefix" "$folder"
(cd "$out" && rm -f Vesk_Mirel.zip && zip -qr Vesk_Mirel.zip Vesk_Mirel)

step "done: $folder and $out/Vesk_Mirel.zip"
