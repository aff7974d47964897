# What the builds for another platform (scripts/windows/, scripts/web/)
# share: timed steps, the game data drawn by a native build (the generator
# cannot run in a cross build), and copying the game's own files of it.
# Sourced; `root` names the checkout.

cross_build_started=${SECONDS:-0}  # bash counts seconds; sh has no clock
step() { echo "== $* ($((SECONDS - cross_build_started)) s)"; }

# Draws the game data with a native build in FOLDER/native; its data/ is
# FOLDER/native/data. VESK_WERROR=ON (as CI sets it) makes warnings errors
# in this build and in the cross build.
build_native_data() {
  cmake -S "$root" -B "$1/native" -DBUILD_TESTING=OFF -DVESK_BENCH=OFF \
    -DVESK_WERROR="${VESK_WERROR:-OFF}"
  nice -n 10 cmake --build "$1/native" --target vesk_data -j"${VESK_JOBS:-2}"
}

# Copies the game's files of a data folder into another one, with their
# times, so that an unchanged file stays unchanged for make. The data folder
# of a build is also CMake's folder for data/: take only the game's files.
copy_game_data() {
  mkdir -p "$2"
  find "$1" -maxdepth 1 -type f \( -name '*.png' -o -name '*.wav' -o -name '*.ogg' -o -name '*.txt' \) \
    -exec cp -p {} "$2/" \;
}
