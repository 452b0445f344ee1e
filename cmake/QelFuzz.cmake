# Fuzz targets: one source per decoder of outside bytes, defining LLVMFuzzerTestOneInput and its seed
# corpus (QEL_FUZZ_SEEDS, see tests/fuzz/fuzz_target.h).
#
#   qel_add_fuzz_target(<name> SOURCES fuzz_<name>.cpp [more...] [LIBS extra-libraries...])
#
# Each target is built two ways:
#  - into the one replay program qel_fuzz_replay (with the tests), its two functions renamed per target,
#    and ctest replays its generated corpus (plus tests/fuzz/corpus/<name>/ when present) as fuzz.<name>;
#  - as the libFuzzer binary fuzz_<name> when QEL_BUILD_FUZZ is on and the compiler is clang.
# Every target links the whole game; LIBS adds what is not part of it (sample data, the test server).

set(QEL_FUZZ_DIR ${PROJECT_SOURCE_DIR}/tests/fuzz)

set(QEL_FUZZ_REPLAY OFF)
if(QEL_BUILD_TESTS)
  set(QEL_FUZZ_REPLAY ON)
endif()
set(QEL_FUZZ_LIBFUZZER OFF)
if(QEL_BUILD_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(QEL_FUZZ_LIBFUZZER ON)
  else()
    message(WARNING "QEL_BUILD_FUZZ needs clang: the libFuzzer binaries are not built (the replay program "
                    "still is, with the tests)")
  endif()
endif()

# Called once, before the first target. SUPPORT: sources every target links (shared helpers and seed
# builders; a source used by several targets belongs here, not in their SOURCES).
function(qel_fuzz_setup)
  cmake_parse_arguments(ARG "" "" "SUPPORT;SUPPORT_LIBS" ${ARGN})
  add_library(qel_fuzz_support STATIC ${QEL_FUZZ_DIR}/fuzz_seed_files.cpp ${ARG_SUPPORT})
  _qel_fuzz_common_options(qel_fuzz_support)
  # The game's own headers only (src/ is on the path): its objects come with each program.
  target_link_libraries(qel_fuzz_support PUBLIC ${ARG_SUPPORT_LIBS})
  if(QEL_FUZZ_REPLAY)
    add_executable(qel_fuzz_replay ${QEL_FUZZ_DIR}/fuzz_replay_main.cpp)
    qel_apply_options(qel_fuzz_replay)
    target_include_directories(qel_fuzz_replay PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(qel_fuzz_replay PRIVATE qel_fuzz_support)
    qel_link_game(qel_fuzz_replay)
    # The corpora are written fresh into the build tree before any replay runs.
    add_test(NAME fuzz.seeds COMMAND qel_fuzz_replay --write-all-seeds ${CMAKE_CURRENT_BINARY_DIR}/corpus)
    set_tests_properties(fuzz.seeds PROPERTIES FIXTURES_SETUP qel_fuzz_corpus)
    # A replay with nothing to replay must fail, or a corpus that went missing would pass unnoticed.
    add_test(NAME fuzz.replay_without_inputs_fails
      COMMAND qel_fuzz_replay shader_translate --optional ${CMAKE_CURRENT_BINARY_DIR}/no_such_corpus)
    set_tests_properties(fuzz.replay_without_inputs_fails PROPERTIES WILL_FAIL TRUE)
  endif()
  # The table is generated once every target of the folder is known, whatever order the calls come in.
  cmake_language(DEFER CALL _qel_fuzz_write_table)
endfunction()

function(_qel_fuzz_common_options target)
  qel_apply_options(${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools)
  target_compile_definitions(${target} PRIVATE
    QEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

function(qel_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  if(ARG_SEEDS)
    message(FATAL_ERROR "qel_add_fuzz_target(${name}): the seed corpus is written by QEL_FUZZ_SEEDS in the "
                        "target's own source (tests/fuzz/fuzz_target.h), not named here")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "qel_add_fuzz_target(${name}): no SOURCES")
  endif()
  if(NOT name MATCHES "^[a-z0-9_]+$")
    message(FATAL_ERROR "qel_add_fuzz_target(${name}): names are lower case, digits and _")
  endif()
  get_property(known DIRECTORY PROPERTY QEL_FUZZ_TARGETS)
  if(name IN_LIST known)
    message(FATAL_ERROR "qel_add_fuzz_target(${name}): added twice")
  endif()
  set_property(DIRECTORY APPEND PROPERTY QEL_FUZZ_TARGETS ${name})

  if(QEL_FUZZ_REPLAY)
    set(objects qel_fuzz_obj_${name})
    add_library(${objects} OBJECT ${ARG_SOURCES})
    _qel_fuzz_common_options(${objects})
    target_compile_definitions(${objects} PRIVATE
      LLVMFuzzerTestOneInput=qel_fuzz_one_${name} QEL_FUZZ_SEED_FUNCTION=qel_fuzz_seeds_${name})
    get_property(game_libs GLOBAL PROPERTY QEL_GAME_LIBS)
    target_link_libraries(${objects} PRIVATE ${game_libs} qel_fuzz_support ${ARG_LIBS})
    target_link_libraries(qel_fuzz_replay PRIVATE ${objects} ${ARG_LIBS})

    # Committed inputs (regressions found by fuzzing) are replayed once their folder exists.
    add_test(NAME fuzz.${name} COMMAND qel_fuzz_replay ${name} ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name}
      --optional ${QEL_FUZZ_DIR}/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES FIXTURES_REQUIRED qel_fuzz_corpus
      ENVIRONMENT "QEL_HEADLESS=1;SDL_AUDIODRIVER=dummy")
  endif()

  if(QEL_FUZZ_LIBFUZZER)
    add_executable(fuzz_${name} ${ARG_SOURCES} ${QEL_FUZZ_DIR}/fuzz_libfuzzer_main.cpp)
    _qel_fuzz_common_options(fuzz_${name})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE qel_fuzz_support)
    qel_link_game(fuzz_${name})
    if(ARG_LIBS)
      target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
    endif()
  endif()
endfunction()

function(_qel_fuzz_write_table)
  if(NOT QEL_FUZZ_REPLAY)
    return()
  endif()
  get_property(names DIRECTORY PROPERTY QEL_FUZZ_TARGETS)
  set(text "// Generated by cmake/QelFuzz.cmake from the qel_add_fuzz_target calls; do not edit.\n")
  string(APPEND text "#include \"fuzz/fuzz_replay_table.h\"\n\n")
  foreach(name ${names})
    string(APPEND text "extern \"C\" int qel_fuzz_one_${name}(const uint8_t*, size_t);\n")
    string(APPEND text "void qel_fuzz_seeds_${name}(qelfuzz::SeedSink&);\n")
  endforeach()
  string(APPEND text "\nnamespace qelfuzz {\n\nconst ReplayTarget g_aReplayTargets[] = {\n")
  foreach(name ${names})
    string(APPEND text "    {\"${name}\", &qel_fuzz_one_${name}, &qel_fuzz_seeds_${name}},\n")
  endforeach()
  if(NOT names)
    string(APPEND text "    {\"\", nullptr, nullptr},\n")
  endif()
  list(LENGTH names count)
  string(APPEND text "};\nconst size_t g_uReplayTargetCount = ${count};\n\n} // namespace qelfuzz\n")
  set(table ${CMAKE_CURRENT_BINARY_DIR}/fuzz_replay_table.cpp)
  set(old "")
  if(EXISTS ${table})
    file(READ ${table} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${table} "${text}")
  endif()
  target_sources(qel_fuzz_replay PRIVATE ${table})
endfunction()
