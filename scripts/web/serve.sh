#!/bin/sh
# Serves the browser build's folder on this machine alone, to play it:
# open the address it prints. Ctrl+C stops it.
#
#   scripts/web/serve.sh [PORT]        (default 8000)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
exec node "$root/web/serve_folder.cjs" "$root/build-web/Vesk_Mirel" "${1:-8000}"
