# cmake --install and cpack write their list of installed files into the build folder, where a real
# installation's list is needed to remove it again: the tests set any list aside and put it back.
# The tests that install share the resource lock "install_manifest", so only one at a time does this.
set(install_manifest ${BUILD_DIR}/install_manifest.txt)
set(install_manifest_kept ${WORK_DIR}.install_manifest.txt)

macro(keep_install_manifest)
  file(REMOVE ${install_manifest_kept})
  if(EXISTS ${install_manifest})
    file(RENAME ${install_manifest} ${install_manifest_kept})
  endif()
endmacro()

macro(restore_install_manifest)
  file(REMOVE ${install_manifest})
  if(EXISTS ${install_manifest_kept})
    file(RENAME ${install_manifest_kept} ${install_manifest})
  endif()
endmacro()
