# Runs one scenario with an empty data folder, so no run sees another's settings or profiles.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(COMMAND ${RAILPLAY} --headless --simulate --seed 7 --lang en --data-dir ${DATA_DIR}
                        --script ${SCRIPT}
                WORKING_DIRECTORY ${DATA_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${result})")
endif()
