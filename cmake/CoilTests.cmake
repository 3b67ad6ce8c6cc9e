# How the GoogleTest binaries become CTest tests.
#
# Natively every test is a CTest test of its own (a process each is cheap). In the cross builds a
# test process starts under an emulator (Wine, qemu-user), and under the sanitizers with their
# shadow memory, which costs: each binary runs whole, as one CTest test (or SHARDS of them,
# GoogleTest's sharding), and the list of its tests is read when ctest runs, so the build needs
# neither Wine nor qemu.
#
# Lanes (Windows): a test that shows real windows, or changes the settings' key in the real
# registry, needs a display and a Wine prefix to itself. Such tests are CTest tests of their own,
# each run in a lane: one of COIL_WINE_LANES pairs of a private Xvfb display and a copy of the Wine
# prefix. ctest hands the lanes out as the resource "wine_lanes" of wine-lanes.json in the build
# folder (`ctest --resource-spec-file`, as the test preset and scripts/test.sh give it); under a
# plain ctest, scripts/wine-run.sh takes a free lane by a lock. The fixture coil_wine (the test
# wine_session) starts the displays and the Wine servers before the first Windows test and stops
# them when ctest ends, so a plain ctest works in a shell without a display.
#
# To add tests of windows: name their suite *OnDisplay (coil_add_tests and coil_register_tests find
# them), or register their binary with a LANE_FILTER. A test at another screen resolution runs
# through scripts/wine-run.sh --dpi, in a prefix and on a screen of its own (host/CMakeLists.txt).

if(WIN32)
  set(COIL_WINE_LANES 4 CACHE STRING "How many display tests run at once under Wine")
  set(lanes)
  foreach(lane RANGE 1 ${COIL_WINE_LANES})
    list(APPEND lanes "{\"id\": \"${lane}\", \"slots\": 1}")
  endforeach()
  list(JOIN lanes ", " lanes)
  file(WRITE ${CMAKE_BINARY_DIR}/wine-lanes.json
       "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"wine_lanes\": [${lanes}]}]}\n")
  add_test(NAME wine_session
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh start ${COIL_WINE_LANES})
  set_tests_properties(wine_session PROPERTIES FIXTURES_SETUP coil_wine)
endif()

# Most of a test file's compile time is GoogleTest's headers and templates, the same in every file,
# so the files of a test binary compile as one unit (a unity build) in batches of this many: 8 costs
# about as little as whole binaries, yet splits the largest ones for a machine with many cores.
set(COIL_TEST_UNITY_BATCH 8 CACHE STRING
    "How many test files of a test binary compile as one unit (0: all of them)")

# coil_test_code_options(TARGET): how the tests' own code compiles. At -Og, in half the time of
# -O3; under the sanitizers at -O0, in half the time of -O1, checked as fully. The libraries that
# they test keep the build's optimisation. libFuzzer's coverage is for the fuzzers alone, which
# link no test.
function(coil_test_code_options target)
  if(COIL_SANITIZE OR COIL_FUZZ)
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=fuzzer-no-link)
  else()
    target_compile_options(${target} PRIVATE -Og)
  endif()
endfunction()

# GoogleTest's header alone takes a second or two to compile: it is compiled once, with the tests'
# options, and every test binary reuses it.
if(BUILD_TESTING)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/coil_gtest_header.cpp
       CONTENT "// GoogleTest's header, precompiled for the test binaries: cmake/CoilTests.cmake\n")
  add_library(coil_gtest_header OBJECT ${CMAKE_BINARY_DIR}/coil_gtest_header.cpp)
  target_link_libraries(coil_gtest_header PRIVATE GTest::gtest)
  target_precompile_headers(coil_gtest_header PRIVATE <gtest/gtest.h>)
  coil_test_code_options(coil_gtest_header)
endif()

# coil_register_tests(TARGET [LANE_FILTER PATTERN] [SHARDS N] [NATIVE_ONLY PATTERN]
# [PROPERTIES NAME VALUE...]): the tests of the GoogleTest binary TARGET, whose own sources compile
# with coil_test_code_options, in unity batches over the precompiled GoogleTest header. On Windows
# the tests whose full names match the GoogleTest filter PATTERN (by default *OnDisplay*, when
# TARGET's sources name such a suite) each run in a lane; the rest of the binary runs whole in N
# processes (1 by default). The tests of NATIVE_ONLY run natively and under Wine, not under the
# sanitizers or qemu-user: checks of a computation's answers against a slow plain one, which are
# the same floats on every target. PROPERTIES go on every test; a FIXTURES_REQUIRED among them
# replaces coil_wine, so that fixture's setup must require coil_wine.
function(coil_register_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LANE_FILTER;SHARDS;NATIVE_ONLY" "PROPERTIES")
  coil_test_code_options(${target})
  # Its files compile together, COIL_TEST_UNITY_BATCH at a time, over the precompiled header.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                        UNITY_BUILD_BATCH_SIZE ${COIL_TEST_UNITY_BATCH})
  target_precompile_headers(${target} REUSE_FROM coil_gtest_header)
  if(NOT CMAKE_CROSSCOMPILING AND NOT COIL_SANITIZE AND NOT COIL_FUZZ)
    gtest_discover_tests(${target} NO_PRETTY_VALUES PROPERTIES ${arg_PROPERTIES})
    return()
  endif()

  set(lane_filter "${arg_LANE_FILTER}")
  if(WIN32 AND NOT lane_filter)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
      if(source MATCHES "\\.cpp$" AND EXISTS ${source})
        file(STRINGS ${source} display_suites REGEX "OnDisplay")
        if(display_suites)
          set(lane_filter "*OnDisplay*")
        endif()
      endif()
    endforeach()
  endif()
  set(properties ${arg_PROPERTIES})
  if(WIN32)
    set(properties FIXTURES_REQUIRED coil_wine ${properties})
  endif()

  if(NOT lane_filter STREQUAL "*")
    set(filter)
    if(lane_filter)
      set(filter --gtest_filter=-${lane_filter})
    elseif(arg_NATIVE_ONLY AND NOT WIN32)
      set(filter --gtest_filter=-${arg_NATIVE_ONLY})
    endif()
    if(NOT arg_SHARDS OR arg_SHARDS EQUAL 1)
      add_test(NAME ${target} COMMAND ${target} ${filter})
      if(properties)
        set_tests_properties(${target} PROPERTIES ${properties})
      endif()
    else()
      math(EXPR last "${arg_SHARDS} - 1")
      foreach(shard RANGE ${last})
        set(name ${target}/${shard})
        add_test(NAME ${name} COMMAND ${target} ${filter})
        set_tests_properties(${name} PROPERTIES ${properties} ENVIRONMENT
          "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    endif()
  endif()
  if(lane_filter)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
      TEST_FILTER "${lane_filter}"
      PROPERTIES RESOURCE_GROUPS wine_lanes:1 ENVIRONMENT COIL_WINE_LANE=1 ${properties})
  endif()
endfunction()

# coil_add_tests(NAME SOURCES... LIBRARIES...): a GoogleTest binary of one layer, linked with that
# layer and what it builds on, and nothing else: a test binary that links proves the layer does
# not reach above itself.
function(coil_add_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  coil_register_tests(${name})
endfunction()
