#!/bin/bash
# How many Play frames a second the real SDL program shows on a virtual X
# screen (Xvfb, 24-bit), measured over SECONDS (default 10) spent in Play:
# vesk_mirel_demo plays by itself in its window with --play-rate and prints
# the count. Once as the game runs by default under Xvfb (the picture widened
# on the CPU and sent to the window, no waits for the vertical blank), once
# through SDL's renderer asked to wait for the vertical blank
# (SDL_RENDER_DRIVER=opengl, SDL_RENDER_VSYNC=1). The game paces every frame
# to at least 16 ms: 60 a second at most, a little under where its
# frames run late.
#
#   bench/play_rate.sh [BUILD_FOLDER [SECONDS]]
#
# BUILD_FOLDER (default build/) holds a Release build with vesk_mirel_demo
# and data/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-10}"
if [ ! -x "$build/vesk_mirel_demo" ]; then
  echo "missing $build/vesk_mirel_demo: build it first (Release)" >&2
  exit 2
fi

ready="$(mktemp)"
exec 3>"$ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$ready"' EXIT
for _ in $(seq 200); do
  [ -s "$ready" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$ready")"
exec 3>&-

cd "$build"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_RENDER_VSYNC WAYLAND_DISPLAY

rate() {  # label, then environment for the demo
  local label=$1
  shift
  local line
  line="$(env "$@" ./vesk_mirel_demo --play-rate "$seconds" 2>&1 | grep "^play frames:")"
  echo "$label: $line"
}
rate "no vertical-blank waits" SDL_RENDER_VSYNC=0
rate "vertical-blank waits" SDL_RENDER_DRIVER=opengl SDL_RENDER_VSYNC=1
