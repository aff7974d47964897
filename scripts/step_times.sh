# The wall time of each step of a long command, said as the step ends and
# all together, with the total, when the command ends, passed or not: the
# lines the budget in docs/testing.md is read from. Sourced; the script's
# `set -e` still ends it at the first step that fails.
#
#   timed_step NAME COMMAND...   runs the command as the step NAME
#   print_step_times             the steps so far (and the one that was
#                                running, when it failed) and the total
#
# With VESK_STEP_TIMES naming a file, each step's line is also added to it
# (scripts/measure_first_run.sh gathers them so).

steps_started=$SECONDS
step_lines=()
running_step=""

# NAME, then SECONDS: one aligned line.
step_line() { printf '%-52s %6d s' "$1" "$2"; }

timed_step() {
  local name=$1 line
  shift
  running_step=$name
  step_started=$SECONDS
  echo "==== $name"
  "$@"
  running_step=""
  line=$(step_line "$name" $((SECONDS - step_started)))
  step_lines+=("$line")
  [ -z "${VESK_STEP_TIMES:-}" ] || echo "$line" >> "$VESK_STEP_TIMES"
  echo "==== $line"
}

print_step_times() {
  echo "==== wall time by step"
  [ ${#step_lines[@]} -eq 0 ] || printf '%s\n' "${step_lines[@]}"
  if [ -n "$running_step" ]; then
    step_line "$running_step (failed)" $((SECONDS - step_started))
    echo
  fi
  step_line "total" $((SECONDS - steps_started))
  echo
}
