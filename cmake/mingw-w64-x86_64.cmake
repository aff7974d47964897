# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix threads
# variant, whose C++ runtime has std::thread and std::mutex).
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DVESK_MINGW_PREFIX=<folder with the Windows builds of the libraries>
#
# The prefix holds the static Windows builds of SDL2, zlib, libpng, libogg
# and libvorbis that scripts/windows/deps.sh makes. Everything is linked
# statically, the compiler's own runtime included, so the programs need no
# DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VESK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VESK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VESK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VESK_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${VESK_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VESK_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# The toolchain file is read again for every try-compile: hand the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VESK_MINGW_PREFIX)
if(NOT VESK_MINGW_PREFIX AND DEFINED ENV{VESK_MINGW_PREFIX})
  set(VESK_MINGW_PREFIX $ENV{VESK_MINGW_PREFIX})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${VESK_MINGW_TRIPLET} ${VESK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Only the static archives exist in the prefix; prefer them over import
# libraries all the same.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .dll.a .lib)

# pkg-config looks only at the Windows libraries, and with their private
# (static) dependencies.
if(VESK_MINGW_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${VESK_MINGW_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(PKG_CONFIG_ARGN --static)
endif()

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
