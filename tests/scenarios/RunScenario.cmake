# Runs one scenario with an empty data folder, so no run sees another's settings or profiles.
# A first line "#options: --lang de" adds options after the defaults (a later --lang wins).
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(extra_options "")
if(first_line MATCHES "^#options:(.*)$")
  separate_arguments(extra_options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND ${RAILPLAY} --headless --simulate --seed 7 --lang en --data-dir ${DATA_DIR}
                        ${extra_options} --script ${SCRIPT}
                WORKING_DIRECTORY ${DATA_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${result})")
endif()
