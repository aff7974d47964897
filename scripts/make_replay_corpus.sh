#!/bin/bash
# Makes the replays of tests/replays/ with the autoplayer of a build folder
# (default build/, from scripts/build.sh), on its shipped data: a game lost
# by a player who stands still, a game won, a game won by the slipping
# player, and a game quit after 1000 Play frames. Run it again when the
# stages or the rules change (tests/replays/README.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
made="$(mktemp -d)"
trap 'rm -rf "$made"' EXIT

cd "$build"
./vesk_mirel_autoplay --games 3 --record "$made" > /dev/null
./vesk_mirel_autoplay --quit-after 1000 --record "$made" > /dev/null
mv "$made/autoplay-1-lost.replay" "$root/tests/replays/lost.replay"
mv "$made/autoplay-2-won.replay" "$root/tests/replays/won.replay"
mv "$made/autoplay-3-won.replay" "$root/tests/replays/won-slipping.replay"
mv "$made/autoplay-1-quit.replay" "$root/tests/replays/quit.replay"
for replay in "$root"/tests/replays/*.replay; do
  ./vesk_mirel_trace --replay "$replay" --verify
done
