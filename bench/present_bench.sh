#!/bin/bash
# Holds the real game against a bare SDL2 present loop, side by side in one
# run on a virtual X screen (Xvfb, 1920 x 1080, 24-bit): launch to first
# frame, CPU per frame and peak RSS of
#   - the bare loop (bench/present/bare_loop.cpp): the floor,
#   - the game at its title (Vesk_Mirel),
#   - the game playing by itself (vesk_mirel_demo --stage 8: the title, stage
#     8 and the ending, so all three tunes are played),
# first in a 640 x 480 window (the picture at 1x), then in a 1920 x 1080 one
# (the picture at 2x), with the game's figures against the bare loop's.
#
# Launch to first frame is the median of five launches, in wall time and in
# the CPU time spent to get there, which other jobs on the machine do not
# stretch; every window opens at 640 x 480 and is resized after its first
# frame, so both sizes measure the same launch. CPU is measured over
# a steady stretch (SECONDS, default 20, after a second of settling; 70 s for
# the playing run, which takes the demo into the ending) and given per frame
# at the frame rate of the bare loop in the small window: both pace their
# frames to 16 ms, and the game sends nothing for a frame that changed
# nothing, so its own presents do not count its frames. The game's sound goes to SDL's disk driver
# writing into /dev/null, which calls the mixer in real time as a sound card
# would. Peak RSS is the high-water mark at the end of the stretch.
#
#   bench/present_bench.sh [BUILD_FOLDER [SECONDS]]
#
# BUILD_FOLDER (default build/) holds a Release build with vesk_bare_loop,
# vesk_present_probe, Vesk_Mirel, vesk_mirel_demo and data/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-20}"
playing_seconds=70
launches=5

for program in vesk_bare_loop vesk_present_probe Vesk_Mirel vesk_mirel_demo; do
  if [ ! -x "$build/$program" ]; then
    echo "missing $build/$program: build it first (Release)" >&2
    exit 2
  fi
done

ready="$(mktemp)"
exec 3>"$ready"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$ready"' EXIT
for _ in $(seq 200); do
  [ -s "$ready" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$ready")"
exec 3>&-

# The game reads data/ from its working directory.
cd "$build"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER WAYLAND_DISPLAY

field() {  # name line
  sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"
}

probe() {  # title size seconds program arguments...
  "$build/vesk_present_probe" "$@" || {
    echo "the probe failed on $4" >&2
    exit 1
  }
}

median() {
  printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}

declare -A launch launch_cpu cpu_per_s presents_per_s rss
measure() {  # name title size seconds program arguments...
  local name=$1 title=$2 size=$3 time=$4
  shift 4
  local walls=() cpus=() line
  for _ in $(seq $launches); do
    line="$(probe "$title" 0x0 0 "$@")"
    walls+=("$(field first_frame_ms "$line")")
    cpus+=("$(field first_frame_cpu_ms "$line")")
  done
  launch[$name]=$(median "${walls[@]}")
  launch_cpu[$name]=$(median "${cpus[@]}")
  line="$(probe "$title" "$size" "$time" "$@")"
  cpu_per_s[$name]=$(field cpu_ms_per_s "$line")
  presents_per_s[$name]=$(field presents_per_s "$line")
  rss[$name]=$(field peak_rss_kb "$line")
}

sizes=(0x0 1920x1080)
for size in "${sizes[@]}"; do
  measure "bare $size" "Bare loop" "$size" "$seconds" ./vesk_bare_loop
  measure "title $size" "Vesk Mirel" "$size" "$seconds" ./Vesk_Mirel
  measure "playing $size" "Vesk Mirel" "$size" "$playing_seconds" ./vesk_mirel_demo --stage 8
done

calc() {
  awk "BEGIN { printf \"$1\", $2 }"
}

row() {  # what size label
  local name="$1 $2" floor="bare $2" fps=${presents_per_s[bare 0x0]}
  local per_frame floor_frame
  per_frame=$(calc %.3f "${cpu_per_s[$name]} / $fps")
  floor_frame=$(calc %.3f "${cpu_per_s[$floor]} / $fps")
  if [ "$1" = bare ]; then
    printf '%-24s %6s ms %9s %6s ms %9s %7s ms %7s %6s MB\n' "$3" "${launch[$name]}" "" "${launch_cpu[$name]}" "" \
      "$per_frame" "" "$(calc %.1f "${rss[$name]} / 1024")"
  else
    printf '%-24s %6s ms %+6s ms %6s ms %+6s ms %7s ms %6sx %6s MB %5sx\n' "$3" "${launch[$name]}" \
      "$(calc %d "${launch[$name]} - ${launch[$floor]}")" "${launch_cpu[$name]}" \
      "$(calc %d "${launch_cpu[$name]} - ${launch_cpu[$floor]}")" "$per_frame" \
      "$(calc %.2f "$per_frame / $floor_frame")" "$(calc %.1f "${rss[$name]} / 1024")" \
      "$(calc %.2f "${rss[$name]} / ${rss[$floor]}")"
  fi
}

echo "Frames of 16 ms: $(calc %.1f "${presents_per_s[bare 0x0]}") per second"
printf '%-24s %9s %9s %9s %9s %10s %7s %9s %6s\n' "" "launch" "vs floor" "its CPU" "vs floor" "CPU/frame" \
  "vs floor" "peak RSS" "vs floor"
for size in "${sizes[@]}"; do
  if [ "$size" = 0x0 ]; then
    echo "640 x 480 window (picture 1x)"
  else
    echo "1920 x 1080 window (picture 2x)"
  fi
  row bare "$size" "  bare SDL loop"
  row title "$size" "  game, title"
  row playing "$size" "  game, playing (demo)"
done
