# What the builds for another platform (scripts/windows/, scripts/web/)
# share: timed steps, the game data drawn once by a native build (the
# generator cannot run in a cross build), and copying the game's own files
# of it. Sourced by bash scripts; `root` names the checkout.

source "$root/scripts/lock.sh"
source "$root/scripts/compiler_cache.sh"

cross_build_started=$SECONDS
step() { echo "== $* ($((SECONDS - cross_build_started)) s)"; }

# The native build that draws the data for every cross build: the Windows
# folder reads its data/ and icon/ (target vesk_data), the browser folder
# its web/data/ and web/icons/ (target vesk_web_data). It compiles in
# Release as the package's build does (scripts/deb.sh), which then finds the
# generator already compiled in the compiler cache.
data_build=$root/build-data

draw_data() {
  cmake -S "$root" -B "$data_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVESK_BENCH=OFF -DVESK_WERROR="${VESK_WERROR:-OFF}"
  nice -n 10 cmake --build "$data_build" --target "$@" -j"${VESK_JOBS:-2}"
}

# Draws the game data (the named targets) in the background, its output in
# LOG; wait_for_data
# waits for it. VESK_WERROR=ON (as CI sets it) makes warnings errors in this
# build and in the cross build. Two cross builds at once take turns.
start_drawing_data() {
  data_log=$1
  shift
  with_lock "$data_build/drawing.lock" draw_data "$@" > "$data_log" 2>&1 &
  data_pid=$!
}

wait_for_data() {
  if ! wait "$data_pid"; then
    tail -n 40 "$data_log" >&2
    echo "the native data build failed (whole output in $data_log)" >&2
    exit 1
  fi
}

# Copies the game's files of a data folder into another one, with their
# times, so that an unchanged file stays unchanged for make. The data folder
# of a build is also CMake's folder for data/: take only the game's files.
copy_game_data() {
  mkdir -p "$2"
  find "$1" -maxdepth 1 -type f \( -name '*.png' -o -name '*.wav' -o -name '*.ogg' -o -name '*.txt' \) \
    -exec cp -p {} "$2/" \;
}
