#!/bin/sh
# Prints what a first visit downloads from the browser folder: every file of
# it, since the service worker caches them all. Each file as it lies and as
# web servers send it (gzipped, but pictures as they are), and the sum of
# both.
#
#   scripts/web/page_size.sh FOLDER
set -eu
cd "$1"
total=0
sent=0
for file in $(find . -type f | sed 's|^\./||' | LC_ALL=C sort); do
  size=$(wc -c < "$file")
  case "$file" in
    *.png) compressed=$size ;;
    *) compressed=$(gzip -9 -c "$file" | wc -c) ;;
  esac
  printf '%-28s %9d bytes %9d sent\n' "$file" "$size" "$compressed"
  total=$((total + size))
  sent=$((sent + compressed))
done
printf '%-28s %9d bytes %9d sent\n' "in all" "$total" "$sent"
