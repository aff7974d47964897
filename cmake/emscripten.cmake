# Build for the browser (WebAssembly) with Debian's emscripten, which works
# offline from its prebuilt system libraries.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
#         -DVESK_WEB_PREFIX=<folder with the WebAssembly builds of the libraries>
#
# The prefix holds the static builds of SDL2, zlib, libpng, libogg and
# libvorbis that scripts/web/deps.sh makes. emcc needs NODE_PATH to reach
# Debian's node modules (the scripts set it).

# CMake runs its size and feature checks under node. emcmake's default
# emulator passes node a flag that node rejects, which makes every such check
# fail silently; fetch is switched off for the generated loader's sake.
find_program(VESK_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${VESK_NODE};--no-experimental-fetch" CACHE STRING
    "Runs the WebAssembly programs of CMake's checks")

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The toolchain file is read again for every try-compile: hand the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VESK_WEB_PREFIX)
if(NOT VESK_WEB_PREFIX AND DEFINED ENV{VESK_WEB_PREFIX})
  set(VESK_WEB_PREFIX $ENV{VESK_WEB_PREFIX})
endif()

# find_* looks only inside the root paths: add the libraries' prefix, ahead
# of emscripten's own folder, whose SDL2 package would fetch SDL's port.
if(VESK_WEB_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${VESK_WEB_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${VESK_WEB_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(PKG_CONFIG_ARGN --static)
endif()
