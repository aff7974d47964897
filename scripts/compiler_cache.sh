# Every build of the project compiles through ccache (Debian's, one of the
# packages to build the game), its cache beside the libraries' cache:
# ${XDG_CACHE_HOME:-~/.cache}/vesk-mirel/ccache. A second run, or a fresh
# clone in another folder, compiles only what changed. Sourced; `root` names
# the checkout.
#
#   use_compiler_cache    exports what CMake and ccache read; does nothing
#                         when ccache is not installed
#
# CMake takes the launcher from the environment when it first configures a
# build folder: a folder configured without it keeps compiling without it
# (give it -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
# once, or remove the folder). Setting CCACHE_DIR or CCACHE_BASEDIR yourself
# keeps yours; `ccache -s` with the same CCACHE_DIR shows the hits.

use_compiler_cache() {
  command -v ccache > /dev/null || return 0
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-mirel/ccache}
  # Paths under the checkout are hashed relative to it, and the folder a
  # build with debug information runs in is not hashed: another clone hits.
  # Its objects then name their sources relatively ("../../game/player.cpp"),
  # which the tests' sanitizer reports read as this tree's
  # (tests/support/sanitizer_report.cpp).
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_NOHASHDIR=true
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
}
