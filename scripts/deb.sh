#!/bin/bash
# Installs what is missing, builds the game in Release for the prefix /usr
# into build-deb/ and makes the Debian package there with CPack:
# build-deb/vesk-mirel_<version>_<architecture>.deb. Extra arguments go to
# CMake's configure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
source "$root/scripts/compiler_cache.sh"

install_missing "${BUILD_PACKAGES[@]}" "${DEB_PACKAGES[@]}"
use_compiler_cache
cmake -S "$root" -B "$root/build-deb" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DVESK_BENCH=OFF "$@"
cmake --build "$root/build-deb" -j"$(nproc)"
cd "$root/build-deb"
cpack -G DEB
ls "$root"/build-deb/vesk-mirel_*.deb
