#!/bin/bash
# Builds the WebAssembly static libraries the browser build links: zlib,
# libpng, libogg, libvorbis and SDL2, each from the source of the same Debian
# 12 package that the Linux build uses, with Debian's emscripten (its own
# ports would need the internet).
#
# The sources come through `apt-get source` with a private apt configuration
# and the libraries are kept in a cache keyed by their versions and by this
# recipe (scripts/debian_source.sh). SDL2 is compiled from a fixed list of
# its sources (sdl2_sources.txt) with the configuration header SDL ships for
# emscripten, so no configure check runs emcc hundreds of times; the other
# four configure quickly and build beside it.
#
#   scripts/web/deps.sh          prints the prefix on its last line
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../.." && pwd)/cmake/emscripten.cmake
jobs=${VESK_JOBS:-2}
source "$here/../debian_source.sh"
# emcc's own scripts need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Configures, builds and installs one CMake project into the prefix.
cmake_build() {
  name=$1 src=$2; shift 2
  out=$key_dir/build/$name
  cmake -S "$src" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVESK_WEB_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_TESTING=OFF "$@" > "$out.log" 2>&1
  nice -n 10 cmake --build "$out" -j"$jobs" >> "$out.log" 2>&1
  cmake --install "$out" >> "$out.log" 2>&1
}

# zlib's CMake build wants the Windows resource file that Debian's source
# leaves out: its own configure script builds the static library alone.
build_zlib() {
  out=$key_dir/build/zlib
  cp -a "$src_zlib" "$out"
  (cd "$out" &&
   CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2 ./configure --static --prefix="$prefix" &&
   nice -n 10 make -j"$jobs" libz.a && make install) > "$out.log" 2>&1
}
build_libpng16() {
  cmake_build libpng1.6 "$src_libpng16" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}
build_libogg() { cmake_build libogg "$src_libogg" -DINSTALL_DOCS=OFF; }
build_libvorbis() { cmake_build libvorbis "$src_libvorbis"; }

# SDL2 from the fixed list of sources, and a CMake package file that gives
# the game's find_package(SDL2) the SDL2::SDL2 target.
build_libsdl2() {
  out=$key_dir/build/libsdl2
  mkdir -p "$out" "$prefix/lib/cmake/SDL2" "$prefix/include/SDL2"
  grep -v '^#' "$here/sdl2_sources.txt" | sed '/^$/d' |
    nice -n 10 xargs -P "$jobs" -I{} sh -c \
      'emcc -O2 -DNDEBUG -fno-strict-aliasing -I"$1/include" -c "$1/src/$3" -o "$2/$(echo "$3" | tr / _).o"' \
      sh "$src_libsdl2" "$out" {} > "$out.log" 2>&1
  emar rcs "$prefix/lib/libSDL2.a" "$out"/*.o
  cp "$src_libsdl2"/include/*.h "$prefix/include/SDL2/"
  cat > "$prefix/lib/cmake/SDL2/sdl2-config.cmake" <<'CONFIG'
# SDL2 built for the browser by scripts/web/deps.sh: the static library and
# its headers, found as SDL's own package file would offer them.
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
endif()
CONFIG
}

# The libraries that need another one are built after it; the three chains
# build side by side.
zlib_then_libpng() { build_zlib; build_libpng16; }
libogg_then_libvorbis() { build_libogg; build_libvorbis; }

build_libraries() {
  cache_complete && return 0
  rm -rf "$key_dir/prefix" "$key_dir/build"
  mkdir -p "$prefix" "$key_dir/build"
  fetch_sources
  say "building the WebAssembly libraries into $key_dir (logs in build/)"
  build_side_by_side zlib_then_libpng libogg_then_libvorbis build_libsdl2
  install_licences
  cache_seal
}

# ---- Main -------------------------------------------------------------------

command -v emcc >/dev/null || { say "missing emcc (apt-get install emscripten)"; exit 1; }

cache_prepare web "$here/deps.sh" "$here/sdl2_sources.txt" "$here/../debian_source.sh" "$toolchain"
with_lock "$key_dir.lock" build_libraries
echo "$prefix"
