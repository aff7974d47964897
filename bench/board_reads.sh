#!/bin/bash
# board_reads.sh BUILD [SECONDS]: a board of BUILD (a Release build with
# vesk_mirel_board) on a free loopback port with an SQLite file in a
# temporary folder, about 50 names on its board (the autoplayer's games, one
# a name), then `wrk` reading the first page of its board at 64 connections
# for SECONDS (20): requests a second, latency percentiles, and the
# server's peak RSS. The server and the folder are removed at the end.
set -euo pipefail
build="$(cd "$1" && pwd)"
seconds="${2:-20}"

folder=$(mktemp -d)
server=""
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  [ -z "$server" ] || wait "$server" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT

port=$((20000 + RANDOM % 40000))
"$build/vesk_mirel_board" serve --listen "127.0.0.1:$port" --db "$folder/board.db" \
  --data "$build/data" --rate 0 >"$folder/serve.log" 2>&1 &
server=$!
until grep -q serving "$folder/serve.log"; do
  kill -0 "$server" || { cat "$folder/serve.log"; exit 1; }
  sleep 0.2
done
board=$(sed -n 's/.*serving board \([0-9a-f]*\) .*/\1/p' "$folder/serve.log")

# The autoplayer's games, every third one won slipping with a seed of its
# own: each one a name's.
mkdir "$folder/games"
(cd "$build" && ./vesk_mirel_autoplay --games 150 --record "$folder/games" >/dev/null)
i=0
for game in "$folder"/games/*.replay; do
  i=$((i + 1))
  curl -s -o /dev/null --data-binary "@$game" "http://127.0.0.1:$port/v1/games?name=P$i"
done

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
wrk -t2 -c64 -d"${seconds}s" --latency "http://127.0.0.1:$port/v1/boards/$board?limit=20"
echo "server peak RSS: $(grep VmHWM /proc/$server/status)"
