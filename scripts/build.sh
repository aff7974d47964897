#!/bin/bash
# Configures and builds the game in Release into build/ (programs, tools and
# the data directory they read). Extra arguments go to CMake's configure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/compiler_cache.sh"
use_compiler_cache

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DVESK_BENCH=OFF "$@"
cmake --build "$root/build" -j"$(nproc)"
