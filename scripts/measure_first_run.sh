#!/bin/bash
# Measures what CI costs against its budget (docs/testing.md): clones this
# checkout's HEAD into a temporary folder and runs .ci/run there with an
# empty home folder (so every cache is empty: the libraries' and ccache's),
# then once more from a second fresh clone in another folder with the caches
# the first run filled, and prints each run's steps: each cross build and
# the time of each library it built, each native build, ctest with its ten
# slowest tests, the fuzzers, and the total.
#
#   scripts/measure_first_run.sh                 the clones and home are removed after
#   scripts/measure_first_run.sh --keep-caches   the caches it made replace
#                                                the user's own (~/.cache/vesk-mirel)
#
# Debian's packages are installed as .ci/run would install them (they are the
# machine's, not a cache): on a machine that has them, that step takes
# seconds. Nothing else should run meanwhile.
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
mkdir -p "$work/home"
caches=$work/home/.cache/vesk-mirel

run_clean() {
  env -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u CCACHE_DIR -u CCACHE_BASEDIR \
    HOME="$work/home" CI=true "$@"
}

# Each library a cross build made in this run: its log was started when its
# build began and last written when it ended.
library_times() {
  local log
  for log in "$caches"/*/*/build/*.log; do
    [ -f "$log" ] && [ "$(stat -c %W "$log")" -ge "$1" ] || continue
    awk -v n="$(basename "$(dirname "$(dirname "$(dirname "$log")")")") $(basename "$log" .log)" \
      -v s="$(($(stat -c %Y "$log") - $(stat -c %W "$log")))" \
      'BEGIN { printf "  library %-43s %6d s\n", n, s }'
  done
}

summary=()
# Runs .ci/run in a fresh clone in the folder CLONE and keeps its steps
# under LABEL.
measure_ci_run() {
  local label=$1 clone=$2 started=$SECONDS since status=0
  since=$(date +%s)
  git clone -q "$root" "$clone"
  rm -f "$work/steps"
  run_clean VESK_STEP_TIMES="$work/steps" "$clone/.ci/run" > >(tee "$work/log") 2>&1 || status=$?
  wait $!
  summary+=("== .ci/run, $label")
  mapfile -t -O "${#summary[@]}" summary < <(
    sed -n 's/^==== \(scripts\/\(windows\|web\)\/build.sh: \)/  \1/p' "$work/log"
    library_times "$since" || true
    sed 's/^/  /' "$work/steps" || true
    "$root/scripts/ctest_timed.sh" --slowest "$clone/build-test" 2> /dev/null | sed 's/^==== /  /'
    printf '  %-52s %6d s%s\n' "total" $((SECONDS - started)) "$([ "$status" = 0 ] || echo ", FAILED")")
}

measure_ci_run "fresh clone, caches empty" "$work/first"
measure_ci_run "fresh clone in another folder, caches of the run above" "$work/second"

echo
printf '%s\n' "${summary[@]}"

if [ "$keep_caches" = yes ]; then
  own=${XDG_CACHE_HOME:-$HOME/.cache}/vesk-mirel
  rm -rf "$own" && mkdir -p "$(dirname "$own")"
  mv "$caches" "$own"
fi
