# Fetches the sources of Debian 12 packages with a private apt configuration
# (its own source list, state and cache folders inside a cache folder), so
# the machine's apt set-up is left as it is and no root rights are needed.
# Sourced by the scripts that build the libraries for another platform
# (scripts/windows/deps.sh, scripts/web/deps.sh).
#
# The sourcing script sets `cache` (the folder that holds apt/, src/,
# stamps/ and build/) and `prefix` (where the libraries are installed); then:
#
#   debian_source_prepare      make the folders
#   fetch_source NAME          unpack NAME into src/NAME/, echo the source tree
#   build_pending NAME...      build_NAME for each package not built yet
#   library_licence NAME       the copyright file of NAME's unpacked source

# The source packages of the libraries the game links, in build order.
library_packages="zlib libpng1.6 libogg libvorbis libsdl2"

say() { printf '%s\n' "deps: $*" >&2; }

debian_source_prepare() {
  mkdir -p "$cache/apt/state/lists/partial" "$cache/apt/cache/archives/partial" \
           "$cache/apt/parts" "$cache/src" "$cache/stamps" "$cache/build" "$prefix"
}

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

debian_source_update() {
  write_source_list
  apt_private apt-get update -q >&2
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
  source_tree "$name"
}

source_tree() {
  find "$cache/src/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Debian's copyright file lists the licence of every part of the source.
library_licence() {
  echo "$(source_tree "$1")/debian/copyright"
}

# Marks a library built, naming the Debian source it was built from.
stamp_built() {
  (cd "$cache/src/$1" && echo *.dsc) > "$cache/stamps/$1.built"
}

# The packages of the list not built yet.
pending_builds() {
  for name in "$@"; do
    [ -f "$cache/stamps/$name.built" ] || printf ' %s' "$name"
  done
}

# Builds every package of the list not built yet, in order, with the
# sourcing script's build_NAME (the dots of NAME left out), and stamps it.
build_pending() {
  pending=$(pending_builds "$@")
  [ -n "$pending" ] || return 0
  say "fetching the Debian sources of:$pending"
  debian_source_update
  for name in $pending; do
    say "building $name"
    "build_$(printf '%s' "$name" | tr -d .)"
    stamp_built "$name"
  done
}
