#!/bin/bash
# Measures what CI costs on a new machine: clones this checkout's HEAD into a
# temporary folder and runs .ci/run's steps there with an empty home folder
# (so every cache is empty), then the two cross builds once more with their
# caches full, and prints each step's wall and processor time.
#
#   scripts/measure_first_run.sh                 the clone and home are removed after
#   scripts/measure_first_run.sh --keep-caches   the library caches it made replace
#                                                the user's own (~/.cache/vesk-mirel)
#
# Debian's packages are installed as .ci/run would install them (they are the
# machine's, not a cache). Nothing else should run meanwhile.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
keep_caches=no
case "${1:-}" in
  --keep-caches) keep_caches=yes ;;
  "") ;;
  *) echo "usage: $0 [--keep-caches]" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git clone -q "$root" "$work/clone"
mkdir -p "$work/home"
run_clean() {
  env -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
    VESK_WERROR=ON CI=true "$@"
}

TIMEFORMAT='%R %U %S'
results=()
# Records the wall, user and system seconds of one step.
record() {
  local name=$1 wall user system
  read -r wall user system < "$2"
  results+=("$(awk -v n="$name" -v w="$wall" -v u="$user" -v s="$system" \
    'BEGIN { printf "%-46s %6.0f s wall %6.0f s processor\n", n, w, u + s }')")
}

measure_cross_builds() {
  local label=$1 logs
  logs=$(run_clean bash -c 'root=$1; source "$root/scripts/cross_builds_side_by_side.sh"
                          cross_builds_side_by_side >&2 || exit 1; echo "$cross_build_times"' _ "$work/clone")
  record "scripts/windows/build.sh ($label)" "$logs/windows.time"
  record "scripts/web/build.sh ($label)" "$logs/web.time"
}

started=$SECONDS
measure_cross_builds "caches empty, side by side"
{ time run_clean "$work/clone/scripts/test.sh" 2>&1 | cat >&3; } 3>&1 2> "$work/test.time"
record "scripts/test.sh" "$work/test.time"
first_run=$((SECONDS - started))
measure_cross_builds "caches full, nothing changed"

echo
printf '%s\n' "${results[@]}"
printf '%-46s %8d s wall\n' ".ci/run, caches empty" "$first_run"

if [ "$keep_caches" = yes ]; then
  caches=${XDG_CACHE_HOME:-$HOME/.cache}/vesk-mirel
  rm -rf "$caches" && mkdir -p "$(dirname "$caches")"
  mv "$work/home/.cache/vesk-mirel" "$caches"
fi
