# What makes the browser program of the game: Vesk_Mirel.js with its .wasm
# and .data beside it, for the page in web/ (scripts/web/build.sh gathers the
# folder players get).
#
# The game's flow is one blocking function, and in a browser only the
# browser's own callbacks run: every wait of the game must hand control back.
# Asyncify does that by unwinding and rewinding the call stack around each
# wait, which keeps runGame as it is. The other way, driving one frame per
# browser frame callback, would turn every phase into a resumable state
# machine for the browser alone. Measured on the game (docs/figures.md,
# "Asyncify in the browser"): Asyncify adds 94 KB to the gzipped .wasm
# (+25 %, 2.6 % of the page) and no measurable processor time to a whole
# game, so it is the choice.
#
# The data is drawn by a native build (the generator cannot run in the
# cross build): VESK_WEB_DATA names a folder holding only the game's files,
# packed into Vesk_Mirel.data and mounted at /data.
set(VESK_WEB_DATA "" CACHE PATH "The folder of the game's data files to pack")
if(NOT EXISTS "${VESK_WEB_DATA}/title.png")
  message(FATAL_ERROR "VESK_WEB_DATA must name a folder of the game's data files")
endif()
file(GLOB vesk_web_data_files CONFIGURE_DEPENDS "${VESK_WEB_DATA}/*")

add_executable(Vesk_Mirel ${PROJECT_SOURCE_DIR}/game/webmain.cpp)
target_link_libraries(Vesk_Mirel PRIVATE vesk_game vesk_platform_sdl)
target_link_options(Vesk_Mirel PRIVATE
  -sASYNCIFY
  # Room for the unwound stack from main down to a wait inside SDL.
  -sASYNCIFY_STACK_SIZE=65536
  # The decoded sounds grow the heap as they are loaded.
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # The player's folder, kept in IndexedDB (platform/player_files.h).
  -lidbfs.js
  # The page starts the game on the player's first gesture.
  -sINVOKE_RUN=0
  # The page saves and restores the player's folder (web/player_data.js).
  -sEXPORTED_RUNTIME_METHODS=callMain,FS
  # Our own SDL2 build reaches these from its JavaScript (a file, since
  # CMake's link scripts would double the $ of their names).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library_functions.json"
  --preload-file "${VESK_WEB_DATA}@/data")
set_property(TARGET Vesk_Mirel APPEND PROPERTY LINK_DEPENDS ${vesk_web_data_files})

# A build to hunt memory faults in, never shipped (scripts/web/build.sh
# --debug): every load and store checked, the stack's ends guarded,
# emscripten's runtime checks on, and the functions' names kept for the
# stacks a trap reports.
option(VESK_WEB_DEBUG "Build the browser program with emscripten's memory checks" OFF)
if(VESK_WEB_DEBUG)
  target_link_options(Vesk_Mirel PRIVATE
    -sASSERTIONS=2 -sSTACK_OVERFLOW_CHECK=2 -sSAFE_HEAP=1 --profiling-funcs)
endif()
