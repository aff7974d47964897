# Runs scripts/windows/build.sh and scripts/web/build.sh at the same time,
# each timed and logged, and prints each log when it ends; fails when either
# failed. Used by .ci/run and scripts/measure_first_run.sh. Sourced; `root`
# names the checkout.

TIMEFORMAT='%R %U %S'

# Runs a script, its output and then its wall, user and system seconds in LOG.
timed_build() {
  local log=$1
  shift
  { time "$@" > "$log" 2>&1; } 2> "$log.time"
}

cross_builds_side_by_side() {
  local logs status=0 windows web
  logs=$(mktemp -d)
  timed_build "$logs/windows" "$root/scripts/windows/build.sh" & windows=$!
  timed_build "$logs/web" "$root/scripts/web/build.sh" & web=$!
  wait "$windows" || status=1
  wait "$web" || status=1
  for build in windows web; do
    echo "==== scripts/$build/build.sh"
    cat "$logs/$build"
    [ -s "$logs/$build.time" ] && read -r wall user system < "$logs/$build.time" &&
      echo "==== scripts/$build/build.sh: ${wall} s wall, ${user} s user, ${system} s system"
  done
  cross_build_times=$logs
  return "$status"
}
