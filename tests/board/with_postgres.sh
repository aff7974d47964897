#!/bin/bash
# with_postgres.sh INITDB_FOLDER COMMAND...: runs COMMAND with a throwaway
# PostgreSQL cluster of its own, made by initdb in a temporary folder and
# listening on a free loopback port alone, its address in
# VESK_BOARD_POSTGRES; the cluster is stopped and its folder removed
# afterwards, whatever COMMAND did. As root the cluster runs as the user
# `postgres` (initdb refuses root).
set -euo pipefail
bin="$1"
shift

folder=$(mktemp -d "${TMPDIR:-/tmp}/vesk-board-postgres-XXXXXX")
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$folder"
  as_owner=(runuser -u postgres --)
fi
cleanup() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/cluster" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap cleanup EXIT

"${as_owner[@]}" "$bin/initdb" -D "$folder/cluster" -U postgres --auth=trust -E UTF8 \
  --no-sync >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
# A port another program may hold: another one is tried.
for attempt in 1 2 3 4 5; do
  port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
  if "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/cluster" -l "$folder/server.log" -w \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $folder -c max_connections=200" \
      start >/dev/null; then
    break
  fi
  [ "$attempt" -lt 5 ] || { cat "$folder/server.log" >&2; exit 1; }
done

VESK_BOARD_POSTGRES="postgresql://postgres@127.0.0.1:$port" "$@"
