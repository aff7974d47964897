# Removes the Debian package that the shipped package's test installed when
# that test was ended before it could remove it itself (its mark is left).
#
#   cmake -DMARK=<mark file> -P remove_shipped_package.cmake
if(NOT EXISTS ${MARK})
  return()
endif()
# Known to dpkg at all (installed, or half of it, or its settings left)?
execute_process(
  COMMAND dpkg-query --show "--showformat=\${db:Status-Status}" vesk-mirel
  OUTPUT_VARIABLE status
  RESULT_VARIABLE known
  ERROR_QUIET)
if(NOT known EQUAL 0 OR status STREQUAL "not-installed")
  file(REMOVE ${MARK})
  return()
endif()
execute_process(
  COMMAND env DEBIAN_FRONTEND=noninteractive
          apt-get -o DPkg::Lock::Timeout=180 -y remove --purge vesk-mirel
  RESULT_VARIABLE removed)
if(NOT removed EQUAL 0)
  message(FATAL_ERROR "apt-get remove vesk-mirel failed: ${removed}")
endif()
file(REMOVE ${MARK})
