# One ctest test a test suite of a test program: `wb_add_suite_tests(TARGET GROUP)`.
#
# Step by step:
#   1. After each link, cmake/ListSuites.cmake asks the program for its tests
#      (--gtest_list_tests) and writes one add_test a suite, named GROUP:Suite, that runs
#      the program on --gtest_filter=Suite.*; the suite's test count is its COST, so that a
#      parallel run starts the big ones first.
#   2. ctest reads that file through an include file registered now (a program not built
#      yet shows as GROUP_NOT_BUILT).
#
# It does not: run a suite's tests in separate processes (a process of a sanitized program
# costs about 40 ms to start and stop, about a fifth of all the tests' time when every test
# had its own), or replace gtest_discover_tests where each test is long enough to want a
# core of its own (the end-to-end runs keep one ctest test a test).
function(wb_add_suite_tests target group)
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${suites_file}
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D GROUP=${group}
            -D OUT=${suites_file} -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/ListSuites.cmake
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${suites_file}\")\n  include(\"${suites_file}\")\n"
    "else()\n  add_test(${group}_NOT_BUILT ${group}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
