# Installs the build into a fresh prefix, checks what lands where (and what must stay out), and starts
# the installed programs from another working folder. Removes its folder again, pass or fail.
set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
set(data ${prefix}/share/railplay)
set(failures "")
include(${CMAKE_CURRENT_LIST_DIR}/InstallManifest.cmake)

macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

function(run_program name)
  cmake_parse_arguments(ARG "" "RESULT;OUT;ERR;TIMEOUT" "ARGS" ${ARGN})
  set(timeout 60)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${elsewhere} XDG_DATA_HOME=${elsewhere}/data
                          SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${prefix}/bin/${name} ${ARG_ARGS}
                  WORKING_DIRECTORY ${elsewhere} TIMEOUT ${timeout}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${ARG_RESULT} "${result}" PARENT_SCOPE)
  set(${ARG_OUT} "${out}" PARENT_SCOPE)
  set(${ARG_ERR} "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})
keep_install_manifest()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
restore_install_manifest()
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE ${WORK_DIR})
  message(FATAL_ERROR "cmake --install failed (${result}): ${err}")
endif()

# What a family's system needs, where desktops and man look for it.
set(expected bin/railplay bin/station-sim share/railplay/localization.xml share/railplay/audiotimestamps.xml
    share/railplay/stories/fg1_storyline.xml share/applications/railplay.desktop
    share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/scalable/apps/railplay.svg
    share/man/man6/railplay.6.gz share/man/man6/station-sim.6.gz)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/railplay.png)
endforeach()
foreach(id 0 1 2 3)
  list(APPEND expected share/railplay/layouts/layout${id}.txt)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    fail("${file} is not installed")
  endif()
endforeach()
# Only what the game reads: no generator cache, no picture list, no copies of Debian's fonts.
file(GLOB_RECURSE unwanted RELATIVE ${data} ${data}/*.ttf ${data}/*.ttc ${data}/pictures.txt)
foreach(folder .assetgen fonts)
  if(EXISTS ${data}/${folder})
    list(APPEND unwanted ${folder})
  endif()
endforeach()
if(unwanted)
  fail("the content tree holds what the game does not read: ${unwanted}")
endif()

# Both programs: --version and --help on stdout with exit 0, a wrong option gives the usage on stderr, 2.
foreach(program railplay station-sim)
  run_program(${program} ARGS --version RESULT result OUT out ERR err)
  if(NOT result EQUAL 0 OR NOT out STREQUAL "${program} (${PRODUCT}) ${VERSION}\n" OR err)
    fail("${program} --version: exit ${result}, stdout '${out}', stderr '${err}'")
  endif()
  run_program(${program} ARGS --help RESULT result OUT help ERR err)
  if(NOT result EQUAL 0 OR NOT help MATCHES "^usage: ${program} " OR err)
    fail("${program} --help: exit ${result}, stdout '${help}', stderr '${err}'")
  endif()
  run_program(${program} ARGS --no-such-option RESULT result OUT out ERR err)
  if(NOT result EQUAL 2 OR out OR NOT err MATCHES "--no-such-option.*usage: ${program} ")
    fail("${program} --no-such-option: exit ${result}, stdout '${out}', stderr '${err}'")
  endif()
  # The man page documents every option --help lists.
  execute_process(COMMAND ${GZIP} -dc ${prefix}/share/man/man6/${program}.6.gz OUTPUT_VARIABLE page
                  RESULT_VARIABLE result)
  string(REPLACE "\\-" "-" page "${page}")
  string(REGEX MATCHALL "--[a-z-]+" options "${help}")
  foreach(option ${options})
    string(FIND "${page}" "${option}" at)
    if(at LESS 0)
      fail("the man page of ${program} does not document ${option}")
    endif()
  endforeach()
endforeach()

# The installed game finds its content beside itself, from any working folder, with no option or variable.
run_program(railplay ARGS --list-content RESULT result OUT out ERR err)
if(NOT result EQUAL 0 OR NOT out MATCHES "\"fg1_story\"" OR err)
  fail("railplay --list-content from ${elsewhere}: exit ${result}, stdout '${out}', stderr '${err}'")
endif()
run_program(railplay ARGS --headless --simulate --frames 60 --screenshot shot.png RESULT result OUT out ERR err)
if(NOT result EQUAL 0 OR NOT EXISTS ${elsewhere}/shot.png OR err)
  fail("railplay --headless --simulate --frames 60 --screenshot shot.png: exit ${result}, stderr '${err}'")
endif()
# The installed station reads the installed layouts, not the sources' (it runs until stopped: 2 s are
# ample for its first line even on a busy machine).
run_program(station-sim ARGS --port 0 TIMEOUT 2 RESULT result OUT out ERR err)
if(NOT out MATCHES "layout ${data}/layouts/layout0.txt")
  fail("station-sim does not read the installed layout: stdout '${out}', stderr '${err}'")
endif()

# The metadata as a software centre finds it: its desktop entry and icon installed beside it.
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${prefix} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    fail("appstreamcli validate-tree: ${out}${err}")
  endif()
endif()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  message(FATAL_ERROR "the installed game is not right:${failures}")
endif()
