#!/bin/bash
# Installs what is missing, makes the Debian package players get
# (scripts/deb.sh, a Release build in build-deb/), builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer and warnings as errors into
# build-test/ and runs every test (the package's, which installs and removes
# it as root, and the Windows and browser builds', once their folders
# exist), then builds the fuzzers with clang into build-fuzz/ and runs each
# for a few seconds (fuzz/README.md). Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/setup.sh" --tests
# Once the browser build's folder exists, its test needs a browser too.
if [ -d "$root/build-web/Vesk_Mirel" ]; then
  "$root/scripts/web/browser_deps.sh" > /dev/null
fi
"$root/scripts/deb.sh" -DVESK_WERROR=ON > /dev/null
cmake -S "$root" -B "$root/build-test" -DVESK_SANITIZE=ON -DVESK_WERROR=ON
cmake --build "$root/build-test" -j"$(nproc)"
cd "$root/build-test"
ctest --output-on-failure -j"$(nproc)"

# The fuzzers' short runs, in their own clang build.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DVESK_SANITIZE=ON -DBUILD_TESTING=OFF -DVESK_BENCH=OFF
cmake --build "$root/build-fuzz" -j"$(nproc)" --target vesk_fuzzers
ctest --test-dir "$root/build-fuzz" --output-on-failure -j"$(nproc)"
