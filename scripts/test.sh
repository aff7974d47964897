#!/bin/bash
# Installs what is missing, makes the Debian package players get
# (scripts/deb.sh, a Release build in build-deb/, which also serves the
# tests that need a Release program), builds
# everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# warnings as errors into build-test/ and runs every test (the package's,
# which installs and removes it as root, and the Windows and browser
# builds', once their folders exist), then builds the fuzzers with clang
# into build-fuzz/ and runs each for a few seconds (fuzz/README.md). Every
# build compiles through ccache (scripts/compiler_cache.sh). Says each
# step's wall time as it ends, the ten slowest tests, and every step with
# the total at the end (docs/testing.md). Exits non-zero when anything fails.
#
# VESK_TEST_JOBS sets how many tests run at once (default: the processors).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/compiler_cache.sh"
source "$root/scripts/step_times.sh"
trap print_step_times EXIT
jobs=$(nproc)
test_jobs=${VESK_TEST_JOBS:-$jobs}

install_test_packages() {
  "$root/scripts/setup.sh" --tests
  # Once the browser build's folder exists, its test needs a browser too.
  if [ -d "$root/build-web/Vesk_Mirel" ]; then
    "$root/scripts/web/browser_deps.sh" > /dev/null
  fi
}

make_package() {
  "$root/scripts/deb.sh" -DVESK_WERROR=ON > /dev/null
}

build_sanitized() {
  cmake -S "$root" -B "$root/build-test" -DVESK_SANITIZE=ON -DVESK_WERROR=ON
  cmake --build "$root/build-test" -j"$jobs"
}

# The fuzzers' short runs, in their own clang build.
build_fuzzers() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DVESK_SANITIZE=ON \
    -DBUILD_TESTING=OFF -DVESK_BENCH=OFF
  cmake --build "$root/build-fuzz" -j"$jobs" --target vesk_fuzzers
}

timed_step "packages (scripts/setup.sh --tests)" install_test_packages
use_compiler_cache
timed_step "Release build and package (scripts/deb.sh)" make_package
timed_step "sanitized build (build-test)" build_sanitized
timed_step "tests (ctest in build-test)" \
  "$root/scripts/ctest_timed.sh" "$root/build-test" --output-on-failure -j"$test_jobs"
timed_step "fuzzers' build (build-fuzz, clang)" build_fuzzers
timed_step "fuzzers' runs (ctest in build-fuzz)" \
  ctest --test-dir "$root/build-fuzz" --output-on-failure -j"$jobs"
if command -v ccache > /dev/null; then
  echo "==== ccache"
  ccache --show-stats
fi
