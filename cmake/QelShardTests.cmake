# Run after a test program is built (cmake -P): lists its tests and writes the CTest entries that run it in
# shards, each shard one process over every Nth test (gtest's GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX). The
# shard count grows with the program's test count, so a shard stays short next to CTest's timeout and the
# shards spread over the jobs; a shard's output is gtest's own, with each failing test named in its summary.
#
# Inputs: TEST_EXECUTABLE, TEST_NAME, TESTS_PER_SHARD, TEST_ENVIRONMENT (a ;-list, passed with | between
# entries), WORKING_DIR, CTEST_FILE, TEST_LOCK (a RESOURCE_LOCK or empty).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error_output TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${output}\n${error_output}")
endif()

# Suite lines start at column 0, test lines with two blanks; disabled tests do not run in a shard either.
string(REPLACE ";" "\\;" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(count 0)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ #]+)")
    set(test "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "^DISABLED_" AND NOT test MATCHES "^DISABLED_")
      math(EXPR count "${count} + 1")
    endif()
  endif()
endforeach()

math(EXPR shards "(${count} + ${TESTS_PER_SHARD} - 1) / ${TESTS_PER_SHARD}")
if(shards LESS 1)
  set(shards 1)
endif()
string(REPLACE "|" ";" environment "${TEST_ENVIRONMENT}")

set(script "# ${count} tests of ${TEST_NAME} in ${shards} shards\n")
set(index 0)
while(index LESS shards)
  math(EXPR number "${index} + 1")
  set(entry "${TEST_NAME}/${number}of${shards}")
  set(shard_environment ${environment} "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${index}")
  string(APPEND script "add_test([==[${entry}]==] [==[${TEST_EXECUTABLE}]==])\n"
                       "set_tests_properties([==[${entry}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
                       " ENVIRONMENT [==[${shard_environment}]==] LABELS [==[${TEST_NAME}]==]")
  if(TEST_LOCK)
    string(APPEND script " RESOURCE_LOCK [==[${TEST_LOCK}]==]")
  endif()
  string(APPEND script ")\n")
  math(EXPR index "${index} + 1")
endwhile()
file(WRITE "${CTEST_FILE}" "${script}")
