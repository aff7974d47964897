# The Debian 12 packages the project needs, in one place, and the helper
# that installs the ones missing. Sourced by the other scripts.

# To build and play the game.
BUILD_PACKAGES=(
  cmake make g++ pkg-config
  libsdl2-dev
  libpng-dev zlib1g-dev
  libvorbis-dev libogg-dev
)

# To build and run every test and the benchmark (on top of the above).
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  libx11-dev libxdamage-dev
  xvfb xauth xdotool x11-utils imagemagick sox
  clang libclang-rt-14-dev
  xfonts-75dpi
  desktop-file-utils appstream lintian dpkg-dev file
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

# Installs the named packages that are not installed yet (apt-get, through
# sudo when not root). Does nothing when everything is there.
install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
