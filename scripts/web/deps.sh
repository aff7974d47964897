#!/bin/sh
# Builds the WebAssembly static libraries the browser build links: zlib,
# libpng, libogg, libvorbis and SDL2, each from the source of the same Debian
# 12 package that the Linux build uses, with Debian's emscripten (its own
# ports would need the internet).
#
# The sources come through `apt-get source` with a private apt configuration
# (scripts/debian_source.sh). Everything lands in a cache outside the
# checkout and is built once: a stamp per library marks it done. SDL2's
# configure checks make the first run take about ten minutes per core.
#
#   scripts/web/deps.sh          prints the prefix on its last line
#
# VESK_WEB_CACHE chooses the cache (default: ~/.cache/vesk-mirel/web).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../.." && pwd)/cmake/emscripten.cmake
cache=${VESK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-mirel/web}
prefix=$cache/prefix
jobs=${VESK_JOBS:-2}
. "$here/../debian_source.sh"
debian_source_prepare
# emcc's own scripts need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Configures, builds and installs one CMake project into the prefix.
cmake_build() {
  name=$1; shift
  src=$(fetch_source "$name")
  out=$cache/build/$name
  rm -rf "$out"
  cmake -S "$src" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVESK_WEB_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >&2
  nice -n 10 cmake --build "$out" -j"$jobs" >&2
  cmake --install "$out" >&2
}

# zlib's CMake build wants the Windows resource file that Debian's source
# leaves out: its own configure script builds the static library alone.
build_zlib() {
  src=$(fetch_source zlib)
  out=$cache/build/zlib
  rm -rf "$out" && cp -a "$src" "$out"
  (cd "$out" &&
   CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2 ./configure --static --prefix="$prefix" >&2 &&
   nice -n 10 make -j"$jobs" libz.a >&2 && make install >&2)
}
build_libpng16() {
  cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}
build_libogg() { cmake_build libogg -DINSTALL_DOCS=OFF; }
build_libvorbis() { cmake_build libvorbis; }
build_libsdl2() {
  cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

# ---- Main -------------------------------------------------------------------

command -v emcc >/dev/null || { say "missing emcc (apt-get install emscripten)"; exit 1; }

build_pending $library_packages
echo "$prefix"
