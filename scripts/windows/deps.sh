#!/bin/bash
# Builds the Windows (x86_64, mingw-w64) static libraries the game links:
# zlib, libpng, libogg, libvorbis and SDL2, each from the source of the same
# Debian 12 package that the Linux build uses.
#
# The sources come through `apt-get source` with a private apt configuration
# and the libraries are kept in a cache keyed by their versions and by this
# recipe (scripts/debian_source.sh). Libraries that do not need each other
# build side by side.
#
#   scripts/windows/deps.sh          prints the prefix on its last line
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../.." && pwd)/cmake/mingw-w64-x86_64.cmake
host=x86_64-w64-mingw32
jobs=${VESK_JOBS:-2}
source "$here/../debian_source.sh"
build() { nice -n 10 make -j"$jobs" "$@"; }

# Configures (out of the source tree), builds and installs an autotools
# project into the prefix.
autotools_build() {
  name=$1 src=$2; shift 2
  out=$key_dir/build/$name
  mkdir -p "$out"
  (cd "$out" &&
   "$src/configure" --host=$host --prefix="$prefix" --enable-static --disable-shared \
     CC=$host-gcc-posix CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
     PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" "$@" &&
   build && build install) > "$out.log" 2>&1
}

build_zlib() {
  out=$key_dir/build/zlib
  cp -a "$src_zlib" "$out"
  (cd "$out" &&
   CHOST=$host CC=$host-gcc-posix AR=$host-ar RANLIB=$host-ranlib \
     ./configure --static --prefix="$prefix" &&
   build libz.a && make install) > "$out.log" 2>&1
}
build_libpng16() { autotools_build libpng1.6 "$src_libpng16"; }
build_libogg() { autotools_build libogg "$src_libogg"; }
build_libvorbis() { autotools_build libvorbis "$src_libvorbis" --with-ogg="$prefix"; }

build_libsdl2() {
  out=$key_dir/build/libsdl2
  (cmake -S "$src_libsdl2" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
     -DVESK_MINGW_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
     -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
     -DSDL_TESTS=OFF &&
   cd "$out" && build && build install) > "$out.log" 2>&1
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
  say "building the Windows libraries into $key_dir (logs in build/)"
  build_side_by_side zlib_then_libpng libogg_then_libvorbis build_libsdl2
  install_licences
  cache_seal
}

# ---- Main -------------------------------------------------------------------

command -v $host-gcc-posix >/dev/null || { say "missing $host-gcc-posix (apt-get install mingw-w64)"; exit 1; }

cache_prepare mingw "$here/deps.sh" "$here/../debian_source.sh" "$toolchain"
with_lock "$key_dir.lock" build_libraries
echo "$prefix"
