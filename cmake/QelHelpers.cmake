# Build helpers shared by every folder.
#
# Each src folder is one OBJECT library registered in the global property QEL_GAME_LIBS.
# The subsystems call each other freely, so executables link all of them directly
# (qel_link_game); object libraries make link order and cycles a non-issue.

define_property(GLOBAL PROPERTY QEL_GAME_LIBS BRIEF_DOCS "game libraries" FULL_DOCS "all qel object libraries")

function(qel_apply_options target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(QEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(QEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  # With the libFuzzer binaries on, everything carries the coverage instrumentation they steer by.
  if(QEL_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# qel_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(qel_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  # The anchor lets a library exist before its first source lands.
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}_anchor.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// empty translation unit\n")
  endif()
  add_library(${name} OBJECT ${anchor} ${ARG_SOURCES})
  qel_apply_options(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY QEL_GAME_LIBS ${name})
endfunction()

# Links every registered library into an executable.
function(qel_link_game target)
  get_property(libs GLOBAL PROPERTY QEL_GAME_LIBS)
  if(libs)
    target_link_libraries(${target} PRIVATE ${libs})
  endif()
  target_link_libraries(${target} PRIVATE Threads::Threads ${CMAKE_DL_LIBS})
endfunction()

find_package(Threads REQUIRED)

# qel_add_test(<name> SOURCES ... [LIBS ...] [RESOURCE_LOCK lock] [PER_TEST] [TESTS_PER_SHARD n])
# Without LIBS the test links the whole game; pure leaves pass just their own libraries. Tests that share
# a RESOURCE_LOCK never run at the same time.
# A program runs in shards, one CTest entry per QEL_TESTS_PER_SHARD (or TESTS_PER_SHARD) of its tests: a
# process per test spends most of the suite's time starting sanitized programs. PER_TEST keeps one entry per
# test case (gtest_discover_tests), for programs whose cases take seconds each or must be picked by name.
set(QEL_TESTS_PER_SHARD 40 CACHE STRING "Tests of one program that one CTest entry runs")
function(qel_add_test name)
  cmake_parse_arguments(ARG "PER_TEST" "RESOURCE_LOCK;TESTS_PER_SHARD" "SOURCES;LIBS" ${ARGN})
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}_anchor.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// empty translation unit\n")
  endif()
  add_executable(${name} ${anchor} ${ARG_SOURCES})
  qel_apply_options(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Threads::Threads)
  else()
    qel_link_game(${name})
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(lock_property "")
  if(ARG_RESOURCE_LOCK)
    set(lock_property RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  if(ARG_PER_TEST)
    # The lock goes before the environment: the discovery passes the environment's list as separate words.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${lock_property}
                         ENVIRONMENT "QEL_HEADLESS=1;SDL_AUDIODRIVER=dummy")
    return()
  endif()
  qel_add_sharded_tests(${name} TESTS_PER_SHARD ${ARG_TESTS_PER_SHARD} RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
endfunction()

# qel_add_sharded_tests(<target> [TESTS_PER_SHARD n] [RESOURCE_LOCK lock]): the shard entries of a built gtest
# program, written after each build by QelShardTests.cmake (as gtest_discover_tests writes its list).
function(qel_add_sharded_tests name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK;TESTS_PER_SHARD" "" ${ARGN})
  set(per_shard ${QEL_TESTS_PER_SHARD})
  if(ARG_TESTS_PER_SHARD)
    set(per_shard ${ARG_TESTS_PER_SHARD})
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_shards.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_shards_include.cmake)
  add_custom_command(TARGET ${name} POST_BUILD BYPRODUCTS ${ctest_file}
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${name}> -D TEST_NAME=${name}
            -D TESTS_PER_SHARD=${per_shard} "-D TEST_ENVIRONMENT=QEL_HEADLESS=1|SDL_AUDIODRIVER=dummy"
            -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D CTEST_FILE=${ctest_file} "-D TEST_LOCK=${ARG_RESOURCE_LOCK}"
            -P ${PROJECT_SOURCE_DIR}/cmake/QelShardTests.cmake
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS [==[${ctest_file}]==])\n"
    "  include([==[${ctest_file}]==])\n"
    "else()\n"
    "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# qel_add_bench(<name> SOURCES ... [LIBS ...])
function(qel_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  qel_apply_options(${name})
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Threads::Threads)
  else()
    qel_link_game(${name})
  endif()
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()
