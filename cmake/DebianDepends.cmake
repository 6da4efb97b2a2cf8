# Read by cpack before it packs: adds the shared libraries of the two programs, as dpkg-shlibdeps names
# their Debian packages and versions, to the package's Depends.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is needed to find the package's dependencies")
endif()
# dpkg-shlibdeps wants to run in a source package: an empty debian/control is enough.
set(shlibdeps_dir ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps)
file(WRITE ${shlibdeps_dir}/debian/control "")
execute_process(COMMAND ${DPKG_SHLIBDEPS} -O ${CPACK_RAILPLAY_PROGRAMS}
                WORKING_DIRECTORY ${shlibdeps_dir}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed (${result}): ${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
