#!/bin/sh
# Builds the Windows (x86_64, mingw-w64) static libraries the game links:
# zlib, libpng, libogg, libvorbis and SDL2, each from the source of the same
# Debian 12 package that the Linux build uses.
#
# The sources come through `apt-get source` with a private apt configuration
# (scripts/debian_source.sh), so the machine's apt set-up is left as it is and
# no root rights are needed. Everything lands in a cache outside the checkout
# and is built once: a stamp per library marks it done.
#
#   scripts/windows/deps.sh          prints the prefix on its last line
#
# VESK_MINGW_CACHE chooses the cache (default: ~/.cache/vesk-mirel/mingw).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../.." && pwd)/cmake/mingw-w64-x86_64.cmake
cache=${VESK_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-mirel/mingw}
prefix=$cache/prefix
host=x86_64-w64-mingw32
jobs=${VESK_JOBS:-2}
. "$here/../debian_source.sh"
debian_source_prepare
build() { nice -n 10 make -j"$jobs" "$@"; }

# ---- Builds -----------------------------------------------------------------

autotools_build() {
  name=$1; shift
  src=$(fetch_source "$name")
  out=$cache/build/$name
  rm -rf "$out" && mkdir -p "$out"
  (cd "$out" &&
   "$src/configure" --host=$host --prefix="$prefix" --enable-static --disable-shared \
     CC=$host-gcc-posix CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
     PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" "$@" >&2 &&
   build >&2 && build install >&2)
}

build_zlib() {
  src=$(fetch_source zlib)
  out=$cache/build/zlib
  rm -rf "$out" && cp -a "$src" "$out"
  (cd "$out" &&
   CHOST=$host CC=$host-gcc-posix AR=$host-ar RANLIB=$host-ranlib \
     ./configure --static --prefix="$prefix" >&2 &&
   build libz.a >&2 && make install >&2)
}

build_libpng16() { autotools_build libpng1.6; }
build_libogg() { autotools_build libogg; }
build_libvorbis() { autotools_build libvorbis --with-ogg="$prefix"; }

build_libsdl2() {
  src=$(fetch_source libsdl2)
  out=$cache/build/libsdl2
  rm -rf "$out"
  cmake -S "$src" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVESK_MINGW_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_TESTS=OFF >&2
  (cd "$out" && build >&2 && build install >&2)
}

# ---- Main -------------------------------------------------------------------

command -v $host-gcc-posix >/dev/null || { say "missing $host-gcc-posix (apt-get install mingw-w64)"; exit 1; }

build_pending $library_packages
echo "$prefix"
