# cmake -D PROGRAM=... -D GROUP=... -D OUT=... -D WORKING_DIR=... -P ListSuites.cmake
# Writes OUT: one add_test a test suite of the Google Test PROGRAM (see SuiteTests.cmake).
execute_process(COMMAND ${PROGRAM} --gtest_list_tests WORKING_DIRECTORY ${WORKING_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE code TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${code}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  # "Suite.  # TypeParam = ..." starts a suite; "  Test  # GetParam() = ..." is one of its tests.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND suite)
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
set(text "")
foreach(suite IN LISTS suites)
  set(name "${GROUP}:${suite}")
  string(APPEND text "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==] "
                     "--gtest_also_run_disabled_tests)\n"
                     "set_tests_properties([==[${name}]==] PROPERTIES LABELS ${GROUP} "
                     "COST ${count_${suite}} WORKING_DIRECTORY [==[${WORKING_DIR}]==])\n")
endforeach()
file(WRITE ${OUT} "${text}")
