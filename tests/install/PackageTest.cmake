# Builds the Debian package into a fresh folder and checks its fields and its files with dpkg-deb.
# Removes its folder again, pass or fail.
set(failures "")
macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

include(${CMAKE_CURRENT_LIST_DIR}/InstallManifest.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
keep_install_manifest()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
                        cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
restore_install_manifest()
file(GLOB packages ${WORK_DIR}/railplay_${VERSION}_*.deb)
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  file(REMOVE_RECURSE ${WORK_DIR})
  message(FATAL_ERROR "cpack made no railplay_${VERSION}_*.deb (exit ${result}): ${out}${err}")
endif()

execute_process(COMMAND ${DPKG_DEB} --info ${packages} OUTPUT_VARIABLE info RESULT_VARIABLE result)
# The libraries from dpkg-shlibdeps, the fonts as Debian's packages, the project's version, a
# maintainer, and a short and a long description.
foreach(field "Package: railplay\n" "Version: ${VERSION}\n" "Section: games\n" "Maintainer: [^\n]+@"
              "Depends: [^\n]*libsdl2-2.0-0 \\(>= " "Depends: [^\n]*libsdl2-ttf-2.0-0 \\(>= "
              "Depends: [^\n]*libtinyxml2-[0-9]+ \\(>= " "Depends: [^\n]*libc6 \\(>= "
              "Depends: [^\n]*fonts-roboto-unhinted" "Depends: [^\n]*fonts-wqy-microhei"
              "Description: [^\n]+\n [^\n]+\n")
  if(NOT info MATCHES "${field}")
    fail("dpkg-deb --info has no '${field}'")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} --contents ${packages} OUTPUT_VARIABLE contents RESULT_VARIABLE result)
foreach(file usr/bin/railplay usr/bin/station-sim usr/share/railplay/localization.xml
             usr/share/railplay/stories/fg1_storyline.xml usr/share/railplay/layouts/layout0.txt
             usr/share/applications/railplay.desktop usr/share/icons/hicolor/scalable/apps/railplay.svg
             usr/share/icons/hicolor/48x48/apps/railplay.png usr/share/metainfo/${APP_ID}.metainfo.xml
             usr/share/man/man6/railplay.6.gz usr/share/man/man6/station-sim.6.gz)
  string(FIND "${contents}" " ./${file}\n" at)
  if(at LESS 0)
    fail("the package does not hold /${file}")
  endif()
endforeach()
foreach(unwanted "/\\.assetgen/" "\\.tt[fc]\n" "/pictures\\.txt\n")
  if(contents MATCHES "${unwanted}")
    fail("the package holds what the game does not read: ${unwanted}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  message(FATAL_ERROR "the Debian package is not right:${failures}")
endif()
