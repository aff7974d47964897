#!/bin/bash
# Installs what is missing, builds into build/, and starts the windowed game
# (it finds its data/ beside itself); --full starts the full-screen one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

program=Vesk_Mirel
case "${1:-}" in
  "") ;;
  --full) program=Vesk_Mirel_full ;;
  *) echo "usage: $0 [--full]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "$root/build/$program"
