# Runs a command holding an exclusive lock on a file, so that two of the
# project's scripts started at once take turns at what they share (Debian's
# packages, the library cache, the native data build) instead of failing.
# Sourced.
#
#   with_lock FILE COMMAND...      waits up to an hour for the lock

with_lock() {
  local lock=$1
  shift
  mkdir -p "$(dirname "$lock")"
  (
    if ! flock -n 9; then
      echo "waiting for $lock (another build holds it)" >&2
      flock -w 3600 9 || { echo "gave up waiting for $lock after an hour" >&2; exit 1; }
    fi
    "$@"
  ) 9>"$lock"
}
