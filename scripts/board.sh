#!/bin/bash
# Installs what is missing, builds into build/, and serves a local board on
# 127.0.0.1:8080 (docs/board.md) with its SQLite file in the player's data
# folder ($XDG_DATA_HOME/vesk-mirel, or ~/.local/share/vesk-mirel). Extra
# arguments go to `vesk_mirel_board serve` (a later option wins).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
case "$data_home" in /*) ;; *) data_home="$HOME/.local/share" ;; esac
folder="$data_home/vesk-mirel"
mkdir -p "$folder"

"$root/scripts/setup.sh"
"$root/scripts/build.sh"
echo "The board keeps its games in $folder/board.db"
exec "$root/build/vesk_mirel_board" serve --listen 127.0.0.1:8080 \
  --db "$folder/board.db" --data "$root/build/data" "$@"
