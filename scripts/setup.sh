#!/bin/bash
# Installs what the game needs; with --tests, also what the tests need.
set -euo pipefail
source "$(dirname "$0")/packages.sh"

if [ "${1:-}" = "--tests" ]; then
  install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
else
  install_missing "${BUILD_PACKAGES[@]}"
fi
