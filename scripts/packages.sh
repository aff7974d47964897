# The Debian 12 packages the project needs, in one place, and the helper
# that installs the ones missing. Sourced by the other scripts.

# To build and play the game.
BUILD_PACKAGES=(
  cmake make g++ pkg-config
  ccache  # every build compiles through it (scripts/compiler_cache.sh)
  libsdl2-dev
  libpng-dev zlib1g-dev
  libvorbis-dev libogg-dev
  nlohmann-json3-dev  # vesk_stage_tiled's JSON (the tool is left out without it)
  libcpp-httplib-dev libsqlite3-dev libpq-dev  # the board (board/ is left out without them)
)

# To build and run every test and the benchmark (on top of the above).
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  libx11-dev libxdamage-dev
  xvfb xauth xdotool x11-utils imagemagick sox
  clang libclang-rt-14-dev clang-format
  python3  # scripts/check_includes.py
  xfonts-75dpi
  desktop-file-utils appstream lintian dpkg-dev file
  tiled  # the Tiled import's round trip through Tiled itself (tests/tiled/)
  postgresql-15 wrk  # the board's suite on PostgreSQL; its read benchmark
)

# To make the Debian package (scripts/deb.sh), on top of the packages to
# build the game: dpkg-shlibdeps finds its dependencies, file its programs.
DEB_PACKAGES=(
  dpkg-dev file
)

# To build the browser version (scripts/web/build.sh), on top of the
# packages to build the game.
WEB_PACKAGES=(
  emscripten
  dpkg-dev debian-archive-keyring zip
)

# To test the browser version in a real browser, once it is built
# (scripts/web/browser_deps.sh; puppeteer-core comes from npm).
BROWSER_TEST_PACKAGES=(
  chromium nodejs
)

source "$(dirname "${BASH_SOURCE[0]}")/lock.sh"

# Runs apt-get with the given arguments, waiting while another program holds
# Debian's package locks: apt itself waits for dpkg's lock, and a refusal for
# a held lock (exit 100, "Could not get lock") is tried again every 10 s, for
# 20 minutes at most, saying so.
apt_get_waiting() {
  local err deadline=$((SECONDS + 1200))
  err=$(mktemp)
  while true; do
    if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=1200 "$@" 2> >(tee "$err" >&2); then
      wait $!
      rm -f "$err"
      return 0
    fi
    wait $!
    if ! grep -q "Could not get lock\|is held by process\|Unable to lock" "$err" || [ "$SECONDS" -ge "$deadline" ]; then
      rm -f "$err"
      return 1
    fi
    echo "Debian's package lock is held by another program; trying again in 10 s" >&2
    sleep 10
  done
}

# The named packages that are not installed yet.
missing_packages() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$package"
    fi
  done
}

install_now() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  apt_get_waiting update -q
  apt_get_waiting install -y -q --no-install-recommends "${missing[@]}"
}

# Installs the named packages that are not installed yet (apt-get, through
# sudo when not root). Does nothing when everything is there. The project's
# scripts started at once take turns, and each looks again at what is missing
# once it has its turn.
install_missing() {
  [ -n "$(missing_packages "$@")" ] || return 0
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  with_lock "${TMPDIR:-/tmp}/vesk-mirel-packages.lock" install_now "$@"
}
