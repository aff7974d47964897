#!/bin/bash
# Installs what the browser test needs: Debian's Chromium and Node.js, and
# puppeteer-core from npm (pinned by tests/web/package-lock.json, without a
# browser download of its own) into build-web/browser-driver/, which is not
# part of the checkout. Reinstalls the modules only when the lock changes.
#
#   scripts/web/browser_deps.sh      prints the node_modules folder last
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/packages.sh"

install_missing "${BROWSER_TEST_PACKAGES[@]}"
# Node.js may come with its own npm rather than Debian's package.
command -v npm >/dev/null || install_missing npm

driver="$root/build-web/browser-driver"
lock="$root/tests/web/package-lock.json"
stamp="$driver/installed-lock"
if ! cmp -s "$lock" "$stamp" || [ ! -d "$driver/node_modules/puppeteer-core" ]; then
  rm -rf "$driver" && mkdir -p "$driver"
  cp "$root/tests/web/package.json" "$lock" "$driver/"
  (cd "$driver" &&
   PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund >&2)
  cp "$lock" "$stamp"
fi
echo "$driver/node_modules"
