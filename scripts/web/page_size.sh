#!/bin/sh
# Prints what a player downloads to start the game in the browser folder:
# each file as it lies and gzip-compressed (as web servers send it), and the
# sum of both.
#
#   scripts/web/page_size.sh FOLDER
set -eu
cd "$1"
total=0
packed=0
for file in index.html page.js page.css icon.png Vesk_Mirel.js Vesk_Mirel.wasm Vesk_Mirel.data; do
  size=$(wc -c < "$file")
  compressed=$(gzip -9 -c "$file" | wc -c)
  printf '%-18s %9d bytes %9d gzipped\n' "$file" "$size" "$compressed"
  total=$((total + size))
  packed=$((packed + compressed))
done
printf '%-18s %9d bytes %9d gzipped\n' "in all" "$total" "$packed"
