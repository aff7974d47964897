# Fetches the sources of Debian 12 packages with a private apt configuration
# (its own source list, state and cache folders), so the machine's apt set-up
# is left as it is and no root rights are needed, and keeps the libraries
# built from them for another platform in a cache that knows its inputs.
# Sourced by scripts/windows/deps.sh and scripts/web/deps.sh.
#
# The cache, ${XDG_CACHE_HOME:-~/.cache}/vesk-mirel/:
#   sources/apt/             the private apt configuration and state
#   sources/NAME/VERSION/    one unpacked source package
#   PLATFORM/KEY/prefix/     the libraries built for PLATFORM, their licences
#                            in prefix/share/licences/NAME.txt
#   PLATFORM/KEY/complete    written last, once every library is installed
# KEY is a hash of each library's Debian source version and of the recipe's
# own files, so an upgrade or a change of the recipe builds afresh and a
# stale build is never used. Everything that two scripts may do at once
# (apt, unpacking, building one KEY) is done under a lock.
#
# The sourcing script calls, in order:
#   cache_prepare PLATFORM RECIPE_FILE...   sets key_dir and prefix
#   cache_complete                          true when prefix is ready
#   fetch_sources                           sets src_NAME to each tree
#   ... builds into $prefix, then cache_seal

# The source packages of the libraries the game links.
library_packages="zlib libpng1.6 libogg libvorbis libsdl2"

say() { printf '%s\n' "deps: $*" >&2; }
. "$(dirname "${BASH_SOURCE[0]}")/lock.sh"

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/vesk-mirel
sources=$cache_root/sources

# The version of the source package whose binaries are installed here: the
# Linux build's own libraries, which the other platforms are built to match.
installed_source_version() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' 2>/dev/null |
    awk -v name="$1" '$1 == name && $2 != "" { print $2; exit }'
}

library_version() {
  version=$(installed_source_version "$1")
  [ -n "$version" ] || { say "no package built from the source $1 is installed (scripts/packages.sh BUILD_PACKAGES)"; exit 1; }
  echo "$version"
}

cache_prepare() {
  platform=$1; shift
  key=$(
    for name in $library_packages; do echo "$name=$(library_version "$name")"; done
    for recipe in "$@"; do echo "== $(basename "$recipe")"; cat "$recipe"; done
  )
  key=$(printf '%s\n' "$key" | sha256sum | cut -c1-16)
  key_dir=$cache_root/$platform/$key
  prefix=$key_dir/prefix
}

cache_complete() { [ -f "$key_dir/complete" ]; }

# Makes the prefix work from wherever the cache is (a home folder that is
# moved, or a cache filled under another home): pkg-config files find their
# prefix from their own folder, and the libtool archives, the *-config scripts
# and libpng's CMake export, which name the prefix and which the game's build
# does not read, are removed. Fails when a text file still names the prefix.
make_relocatable() {
  rm -f "$prefix"/lib/*.la "$prefix"/bin/*-config
  rm -rf "$prefix/lib/libpng"
  find "$prefix/lib/pkgconfig" -type f -name '*.pc' \
    -exec sed -i "s|$prefix|\${pcfiledir}/../..|g" {} +
  left=$(grep -rlIF "$prefix" "$prefix" || true)
  [ -z "$left" ] || { say "these files still name the prefix: $left"; exit 1; }
}

# Makes the prefix relocatable, marks the build complete and drops the other
# keys' builds of the platform.
cache_seal() {
  make_relocatable
  date -u +%FT%TZ > "$key_dir/complete"
  for other in "$(dirname "$key_dir")"/*; do
    [ "$other" = "$key_dir" ] || [ ! -f "$other/complete" ] || rm -rf "$other"
  done
}

# ---- The private apt configuration -------------------------------------------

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

apt_dir=$sources/apt

apt_private() {
  "$@" -o Dir::Etc::sourcelist="$apt_dir/sources.list" \
       -o Dir::Etc::sourceparts="$apt_dir/parts" \
       -o Dir::State="$apt_dir/state" \
       -o Dir::State::status="$apt_dir/state/status" \
       -o Dir::Cache="$apt_dir/cache" \
       -o APT::Sandbox::User="$(id -un)" \
       -o Debug::NoLocking=true
}

apt_private_update() {
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  entries=$(machine_bookworm_sources | sort -u)
  [ -n "$entries" ] || entries="http://deb.debian.org/debian bookworm"
  printf '%s\n' "$entries" |
    while read -r uri suite; do
      echo "deb-src [signed-by=$keyring] $uri $suite main"
    done > "$apt_dir/sources.list"
  apt_private apt-get update -q >&2
}

# ---- Sources ------------------------------------------------------------------

# Unpacks NAME at VERSION into sources/NAME/VERSION/ unless it is there. The
# first of these that the mirror serves: that version, the newest of Debian 12
# with its updates, the version Debian 12 was released with (the mirror may
# no longer serve an installed security update's source).
unpack_source() {
  name=$1 version=$2
  dir=$sources/$name/$version
  [ -f "$dir/.unpacked" ] && return 0
  [ -f "$apt_dir/updated" ] || { apt_private_update && touch "$apt_dir/updated"; }
  for wanted in "$name=$version" "$name" "$name/bookworm"; do
    rm -rf "$dir" && mkdir -p "$dir"
    if (cd "$dir" && apt_private apt-get source -q "$wanted" >&2); then
      (cd "$dir" && echo *.dsc) > "$dir/.unpacked"
      return 0
    fi
    say "$wanted is not served; trying the next candidate"
  done
  say "no source of $name found"
  exit 1
}

# Sets src_NAME (dots left out) to each library's source tree, fetching what
# is missing. The apt lists are refreshed once per fetch, under one lock.
fetch_sources() {
  rm -f "$apt_dir/updated"
  for name in $library_packages; do
    version=$(library_version "$name")
    with_lock "$sources/apt.lock" unpack_source "$name" "$version"
    tree=$(find "$sources/$name/$version" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    eval "src_$(printf '%s' "$name" | tr -d .)=\$tree"
  done
}

# Debian's copyright file lists the licence of every part of a source; it is
# kept with the built libraries for the players' folders.
install_licences() {
  mkdir -p "$prefix/share/licences"
  for name in $library_packages; do
    eval "tree=\$src_$(printf '%s' "$name" | tr -d .)"
    cp "$tree/debian/copyright" "$prefix/share/licences/$name.txt"
    cp "$sources/$name/$(library_version "$name")/.unpacked" "$prefix/share/licences/$name.source"
  done
}

# Runs the named build functions side by side (each a chain of libraries that
# depend on each other, logging to KEY/build/NAME.log) and fails when any of
# them failed, showing the end of each log.
build_side_by_side() {
  pids=""
  for chain in "$@"; do
    "$chain" & pids="$pids $!"
  done
  failed=0
  for pid in $pids; do wait "$pid" || failed=1; done
  if [ "$failed" -ne 0 ]; then
    for log in "$key_dir"/build/*.log; do say "== $log"; tail -n 20 "$log" >&2; done
    say "a library build failed"
    exit 1
  fi
}
