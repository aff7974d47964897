# Installs the build into a staging root (DESTDIR, prefix /usr) and makes
# the Debian package from the same build folder, for the desktop tests.
#
#   cmake -DBUILD=<build folder> -DOUT=<output folder> -P make_package.cmake
#
# Without dpkg-shlibdeps (dpkg-dev) the package is not made and the tests
# that read it say so.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/deb)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${OUT}/root
          ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
  OUTPUT_QUIET
  RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

find_program(SHLIBDEPS dpkg-shlibdeps)
if(NOT SHLIBDEPS)
  message(STATUS "no dpkg-shlibdeps: the Debian package is not made")
  return()
endif()
get_filename_component(cmake_dir ${CMAKE_COMMAND} DIRECTORY)
execute_process(
  COMMAND ${cmake_dir}/cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${OUT}/deb
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${packed}\n${output}")
endif()
