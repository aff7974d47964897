#!/bin/sh
# Builds the Windows (x86_64, mingw-w64) static libraries the game links:
# zlib, libpng, libogg, libvorbis and SDL2, each from the source of the same
# Debian 12 package that the Linux build uses.
#
# The sources come through `apt-get source` with a private apt configuration
# (its own source list, state and cache folders), so the machine's apt set-up
# is left as it is and no root rights are needed. Everything lands in a cache
# outside the checkout and is built once: a stamp per library marks it done.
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
packages="zlib libpng1.6 libogg libvorbis libsdl2"

mkdir -p "$cache/apt/state/lists/partial" "$cache/apt/cache/archives/partial" \
         "$cache/apt/parts" "$cache/src" "$cache/build" "$cache/stamps" "$prefix"

say() { printf '%s\n' "deps: $*" >&2; }
build() { nice -n 10 make -j"$jobs" "$@"; }

# ---- Private apt configuration ----------------------------------------------

# The deb-src entries mirror the machine's own Debian 12 entries (same mirrors
# and suites), read from both the one-line and the deb822 source formats.
machine_bookworm_sources() {
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" |
      awk '$1 == "deb" && $3 ~ /^bookworm/ { print $2, $3 }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    awk 'function flush() { if (types ~ /deb/ && enabled != "no")
                              for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                                if (s[j] ~ /^bookworm/) print u[i], s[j] }
         /^[ \t]*#/ { next }
         /^[ \t]*$/ { flush(); types = ""; enabled = ""; n = 0; m = 0; next }
         tolower($1) == "types:"   { types = $0 }
         tolower($1) == "enabled:" { enabled = tolower($2) }
         tolower($1) == "uris:"    { n = 0; for (i = 2; i <= NF; i++) u[++n] = $i }
         tolower($1) == "suites:"  { m = 0; for (i = 2; i <= NF; i++) s[++m] = $i }
         END { flush() }' "$f"
  done
}

write_source_list() {
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  entries=$(machine_bookworm_sources | sort -u)
  [ -n "$entries" ] || entries="http://deb.debian.org/debian bookworm"
  printf '%s\n' "$entries" |
    while read -r uri suite; do
      echo "deb-src [signed-by=$keyring] $uri $suite main"
    done > "$cache/apt/sources.list"
}

apt_private() {
  "$@" -o Dir::Etc::sourcelist="$cache/apt/sources.list" \
       -o Dir::Etc::sourceparts="$cache/apt/parts" \
       -o Dir::State="$cache/apt/state" \
       -o Dir::State::status="$cache/apt/state/status" \
       -o Dir::Cache="$cache/apt/cache" \
       -o APT::Sandbox::User="$(id -un)" \
       -o Debug::NoLocking=true
}

# The version of the source package whose binaries are installed here (the
# Linux build's own libraries), if any.
installed_source_version() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' 2>/dev/null |
    awk -v name="$1" '$1 == name && $2 != "" { print $2; exit }'
}

# Unpacks the source package into src/<name>/ and echoes the source tree.
# The first of these that the mirror serves: the version installed here, the
# newest of Debian 12 with its updates, the version Debian 12 was released
# with.
fetch_source() {
  name=$1
  dir=$cache/src/$name
  if [ ! -f "$cache/stamps/$name.source" ]; then
    installed=$(installed_source_version "$name")
    for wanted in ${installed:+"$name=$installed"} "$name" "$name/bookworm"; do
      rm -rf "$dir" && mkdir -p "$dir"
      if (cd "$dir" && apt_private apt-get source -q "$wanted" >&2); then
        touch "$cache/stamps/$name.source"
        break
      fi
      say "$wanted is not served; trying the next candidate"
    done
    [ -f "$cache/stamps/$name.source" ] || { say "no source of $name found"; exit 1; }
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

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

pending=
for name in $packages; do
  [ -f "$cache/stamps/$name.built" ] || pending="$pending $name"
done
if [ -n "$pending" ]; then
  write_source_list
  say "fetching the Debian sources of:$pending"
  apt_private apt-get update -q >&2
  for name in $pending; do
    say "building $name"
    case $name in
      libpng1.6) build_libpng16 ;;
      *) "build_$name" ;;
    esac
    # The stamp names the Debian source it was built from.
    (cd "$cache/src/$name" && echo *.dsc) > "$cache/stamps/$name.built"
  done
fi
echo "$prefix"
