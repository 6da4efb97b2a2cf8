# railplay_folder_sources(VAR): every source of the current folder and its sub-folders, except those
# of a sub-folder that has a CMakeLists.txt of its own: that one is a library apart.
function(railplay_folder_sources var)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file ${own_lists})
    get_filename_component(sub_folder ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub_folder}/")
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# railplay_library(NAME DEPENDS dep...): a static library from the sources of the current folder
# (see railplay_folder_sources); headers are reached from the repository root ("engine/Node.h").
function(railplay_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  railplay_folder_sources(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    # A folder whose sources have not been written yet still gives a target to depend on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# railplay_test(NAME LIBS lib... ): one GoogleTest program from every source in the current
# test folder, labelled with the folder's name so `ctest -L engine` runs one subsystem.
function(railplay_test name)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  railplay_folder_sources(sources)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE RAILPLAY_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Test code is most of the compile time, and optimising its long test bodies most of that; the
  # libraries under test keep the build type's optimisation.
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${name} PRIVATE -Og)
  endif()
  if(NOT ARG_LABEL)
    get_filename_component(ARG_LABEL ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
