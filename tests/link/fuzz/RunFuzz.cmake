# Builds the fuzz target with clang and runs it for a bounded number of inputs.
# Arguments: ROOT (repository root), WORK (build folder), RUNS.
find_program(CLANGXX NAMES clang++ clang++-14)
if(NOT CLANGXX)
  # The test's SKIP_REGULAR_EXPRESSION matches this line.
  message("clang++ not found: the link fuzz target is skipped")
  return()
endif()
# clang without its fuzzer runtime cannot build the target either.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/probe.cc "extern \"C\" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n")
execute_process(COMMAND ${CLANGXX} -fsanitize=fuzzer,address ${WORK}/probe.cc -o ${WORK}/probe
                RESULT_VARIABLE probed OUTPUT_QUIET ERROR_QUIET)
if(NOT probed EQUAL 0)
  message("clang++ cannot link -fsanitize=fuzzer,address: the link fuzz target is skipped")
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${ROOT}/tests/link/fuzz -B ${WORK} -G Ninja -DCMAKE_BUILD_TYPE=Release
                        -DCMAKE_CXX_COMPILER=${CLANGXX} -DRAILPLAY_ROOT=${ROOT}
                RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the link fuzz target failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} -j2 RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the link fuzz target failed")
endif()
# libFuzzer adds what it finds to the first folder: keep the checked-in seeds read-only.
file(REMOVE_RECURSE ${WORK}/corpus)
file(COPY ${ROOT}/tests/link/fuzz/corpus DESTINATION ${WORK})
execute_process(COMMAND ${WORK}/link_fuzz -runs=${RUNS} -seed=1 -max_len=128 -artifact_prefix=${WORK}/ ${WORK}/corpus
                RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the link fuzz target found a fault (artifacts in ${WORK})")
endif()
