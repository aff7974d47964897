# Removes the Debian package that the shipped package's test installed when
# that test was ended before it could remove it itself (its mark is left).
#
#   cmake -DMARK=<mark file> -P remove_shipped_package.cmake
if(NOT EXISTS ${MARK})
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
