# Helpers shared by every folder of the suite.
#
# suite_library(NAME [SHARED|STATIC|MODULE] SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
#   A library whose exported headers sit at the top of its folder; its parent
#   folder is the include root, so users write #include "<folder>/<header>.h".
#   Headers only its own sources use live in its src/ folder, a private
#   include directory: they are included by file name.
# suite_tests(NAME SOURCES ... [DEPS ...])
#   A GoogleTest executable registered with ctest; the tests of a folder may
#   include the folder's src/ headers (no other folder's).
# suite_benchmark(NAME SOURCES ... [DEPS ...])
#   A benchmark program in bin/, run by scripts/bench NAME.
# suite_fuzzer(NAME SOURCES ... [DEPS ...])
#   A libFuzzer target fuzz_NAME in fuzz/, built only with SUITE_FUZZ (clang),
#   run by scripts/fuzz NAME. The target writes its own seeds at start-up
#   (platform/base/fuzz/fuzzseeds.h); a NAME.dict beside it is its dictionary.
# suite_module_parts(NAME PARTS part...)
#   A module made of parts (its order is the "NAME parts:" line of
#   cmake/layers.txt): every part's src/*.cpp, the top-level *.cpp of a part
#   without src/ (the shell), into NAME_sources; every part's tests/*.cpp into
#   NAME_test_sources. Each part has its own private include directory, its
#   src/ folder (the part's own folder when it has none): a part's sources see
#   no other part's, its tests see it and the test fixtures of the parts
#   (their tests/ folders).
# suite_add_subdirectories()
#   Adds every direct subfolder that has a CMakeLists.txt.
#
# Every public header compiles on its own: with the tests, a library made by
# suite_library (other than a module) gets an object library
# <name>_headers that compiles one translation unit per public header, the
# header alone, with only what the library offers its users; the build
# fails on a header that needs another included before it. Public headers
# are those at the top of the library's folder and at the top of each part
# folder that keeps its sources in src/ ("setupdesk/project/x.h").
#
# Shared libraries and modules are linked with -z defs: a symbol that none of
# the libraries a target names defines fails its link instead of being left
# for the loader, so every dependency is written down. (GCC links the
# sanitizer runtimes into shared objects; Clang needs -shared-libsan for it.)

# Shared libraries and modules are built with hidden symbol visibility: a
# library exports what its headers declare (public ones and its src/ ones,
# which its tests reach), each between "#pragma GCC visibility push(default)"
# just after "#pragma once" and "#pragma GCC visibility pop" at the end
# (scripts/check-layers holds every header to it). What only a .cpp file
# declares stays the library's own, so two libraries may each have a helper
# of one name, and each binds to its own. Inline functions, templates, type
# information and vtables of header classes keep default visibility and stay
# one across libraries. Names the host finds with GetProcAddress are exported
# explicitly (ACRX_ENTRY_POINT, the update steps of roadcore/update/steps.h).
#
# The fuzz build is the exception to -z defs: its libraries call coverage
# hooks that the fuzzer's runtime in each program defines.
if(NOT SUITE_FUZZ)
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,defs")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-z,defs")
  if(SUITE_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_link_options(-shared-libsan)
  endif()
endif()

# The test programs share one precompiled header (GoogleTest and the standard
# headers most tests use), built once with the first test program.
set(SUITE_TEST_PCH_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view>
  <utility> <vector>)

# With SUITE_LIBRARY_PCH the shared libraries and modules share one
# precompiled header as well: the standard headers, which are most of what a
# batch parses (the platform headers are a tenth of it). It is built once by
# an object library of its own (a library's build defines its <name>_EXPORTS,
# which a header made with one library's would insist on); the object code
# is the same as without it.
set(SUITE_LIBRARY_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <cwchar> <filesystem> <fstream>
  <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view>
  <unordered_map> <unordered_set> <utility> <vector>)

function(suite_library_pch name)
  if(NOT SUITE_LIBRARY_PCH)
    return()
  endif()
  if(NOT TARGET suite_library_pch)
    set(unit ${CMAKE_BINARY_DIR}/suite_library_pch.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "// The shared libraries' precompiled header.\n" @ONLY)
    add_library(suite_library_pch OBJECT ${unit})
    set_target_properties(suite_library_pch PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN OFF)
    target_precompile_headers(suite_library_pch PRIVATE ${SUITE_LIBRARY_PCH_HEADERS})
  endif()
  target_precompile_headers(${name} REUSE_FROM suite_library_pch)
endfunction()

# ctest runs the test programs longest first when it knows their times, which
# it keeps in Testing/Temporary/CTestCostData.txt after each run. A fresh
# build folder has none, so its first run would start them in the order they
# are defined, the modules' long programs last, and end on one busy core; it
# gets the times of cmake/test-costs.txt instead.
function(suite_seed_test_costs)
  set(data ${CMAKE_BINARY_DIR}/Testing/Temporary/CTestCostData.txt)
  set(table ${CMAKE_SOURCE_DIR}/cmake/test-costs.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  if(EXISTS ${data})
    return()
  endif()
  file(STRINGS ${table} rows REGEX "^[^#]")
  set(text)
  foreach(row ${rows})
    if(row MATCHES "^([^ ]+) +([0-9.]+)$")
      string(APPEND text "${CMAKE_MATCH_1} 1 ${CMAKE_MATCH_2}\n")
    endif()
  endforeach()
  file(WRITE ${data} "${text}---\n")
endfunction()

function(suite_header_check name include_root)
  if(NOT SUITE_TESTS OR SUITE_FUZZ)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child}/src)
      file(GLOB part_headers CONFIGURE_DEPENDS ${child}/*.h)
      list(APPEND headers ${part_headers})
    endif()
  endforeach()
  if(NOT headers)
    return()
  endif()
  list(SORT headers)
  set(units)
  foreach(header ${headers})
    file(RELATIVE_PATH included ${include_root} ${header})
    string(MAKE_C_IDENTIFIER ${included} unit)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/headers/${unit}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${included}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  add_library(${name}_headers OBJECT ${units})
  target_link_libraries(${name}_headers PRIVATE ${name})
  # The check is that each header compiles on its own: nothing of it runs,
  # so it is compiled without instrumentation or debug information, and the
  # compiler stops after the front end (cmake/syntax-only; the build tracks
  # the empty file it leaves in the object's place). Nothing links the
  # object library.
  target_compile_options(${name}_headers PRIVATE -fno-sanitize=all -g0)
  set(launcher ${CMAKE_SOURCE_DIR}/cmake/syntax-only ${CMAKE_CXX_COMPILER_LAUNCHER})
  set_target_properties(${name}_headers PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()

# Unity builds (SUITE_UNITY): a library's or a test program's sources are
# compiled SUITE_UNITY_BATCH at a time as one translation unit, so that the
# platform headers are parsed, and the inline code they hold is generated
# and instrumented, once a batch instead of once a file. This is what keeps
# a clean sanitizer build inside CI's time. It asks one thing of the code:
# the names a source file keeps to itself (in an unnamed namespace or
# static) are unique within its target, and a file leaves no macro or
# using-directive behind that another could trip over. A source that cannot
# join a batch is listed in cmake/unity-alone.txt and compiles alone.
# In a batch no source is the main file, so GCC takes a class that a .cpp
# file defines with a member of a file-local type for one a header defines
# (-Wsubobject-linkage); the build without batches keeps that warning.
function(suite_unity name)
  if(NOT SUITE_UNITY)
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SUITE_UNITY_BATCH})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  get_target_property(sources ${name} SOURCES)
  foreach(source ${sources})
    if(source IN_LIST SUITE_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

function(suite_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC;MODULE;INTERFACE" "INCLUDE_ROOT" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  set(kind SHARED)
  if(ARG_STATIC)
    set(kind STATIC)
  elseif(ARG_MODULE)
    set(kind MODULE)
  elseif(ARG_INTERFACE)
    set(kind INTERFACE)
  endif()
  if(NOT ARG_INCLUDE_ROOT)
    get_filename_component(ARG_INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  endif()
  if(NOT ARG_SOURCES)
    set(kind INTERFACE) # nothing to compile yet
  endif()
  if(kind STREQUAL "INTERFACE")
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    suite_header_check(${name} ${ARG_INCLUDE_ROOT})
    return()
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  if(kind STREQUAL "SHARED" OR kind STREQUAL "MODULE")
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden
                          VISIBILITY_INLINES_HIDDEN OFF)
    suite_library_pch(${name})
  endif()
  suite_unity(${name})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(kind STREQUAL "MODULE")
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  else()
    suite_header_check(${name} ${ARG_INCLUDE_ROOT})
  endif()
endfunction()

function(suite_tests name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  suite_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(SUITE_PCH)
    get_property(pch_owner GLOBAL PROPERTY SUITE_TEST_PCH_OWNER)
    if(pch_owner)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${name} PRIVATE ${SUITE_TEST_PCH_HEADERS})
      set_property(GLOBAL PROPERTY SUITE_TEST_PCH_OWNER ${name})
    endif()
  endif()
  # One ctest entry per test program: starting a sanitized program per test
  # case costs more than the cases themselves. Run one case alone with
  # build/tests/<program> --gtest_filter='Suite.Case'.
  # From the build folder: with a compiler cache that makes paths relative
  # (base_dir), __FILE__ names sources relative to it.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # CUPS_SERVER names no print service: a test never reaches a real printer.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SUITE_BUILD_DIR=${CMAKE_BINARY_DIR};SUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR};CUPS_SERVER=${CMAKE_BINARY_DIR}/no-print-service.sock")
endfunction()

function(suite_benchmark name)
  if(NOT SUITE_BENCHMARKS OR NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS})
endfunction()

function(suite_fuzzer name)
  if(NOT SUITE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/base/fuzz)
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# suite_corpus_test(NAME SOURCES ... DEPS ... [INCLUDES ...] [ARGS ...]): the
# fuzz target's SOURCES run over its seeds by the corpus driver as the test
# corpus_NAME of the ordinary test build (with ARGS); nothing in a fuzzing
# build, a build without tests or where the first of DEPS is not built.
function(suite_corpus_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;INCLUDES;ARGS" ${ARGN})
  list(GET ARG_DEPS 0 first)
  if(NOT SUITE_TESTS OR SUITE_FUZZ OR NOT TARGET ${first})
    return()
  endif()
  add_executable(corpus_${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/platform/testing/corpusmain.cpp)
  target_link_libraries(corpus_${name} PRIVATE ${ARG_DEPS})
  target_include_directories(corpus_${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/base/fuzz ${ARG_INCLUDES})
  set_target_properties(corpus_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME corpus_${name} COMMAND corpus_${name} ${ARG_ARGS})
endfunction()

# suite_part_batches(STEM LIST_VAR INCLUDES): gives the sources in LIST_VAR
# the part's private include directories. A source's own include
# directories keep it out of CMake's unity batches, so with SUITE_UNITY the
# part makes batches of its own: generated files STEM_<n>.cpp, each
# including SUITE_UNITY_BATCH of the part's sources, take their place in
# LIST_VAR (a source listed in cmake/unity-alone.txt stays alone).
function(suite_part_batches stem list_var includes)
  set(sources ${${list_var}})
  if(NOT sources)
    return()
  endif()
  if(NOT SUITE_UNITY)
    set_source_files_properties(${sources} PROPERTIES INCLUDE_DIRECTORIES "${includes}")
    return()
  endif()
  set(out)
  set(batch)
  set(count 0)
  set(index 0)
  list(LENGTH sources total)
  set(seen 0)
  foreach(source ${sources})
    math(EXPR seen "${seen} + 1")
    if(source IN_LIST SUITE_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES INCLUDE_DIRECTORIES "${includes}")
      list(APPEND out ${source})
    else()
      string(APPEND batch "#include \"${source}\"\n")
      math(EXPR count "${count} + 1")
    endif()
    if(count GREATER_EQUAL SUITE_UNITY_BATCH OR (seen EQUAL total AND count GREATER 0))
      set(unit ${CMAKE_CURRENT_BINARY_DIR}/Unity/${stem}_${index}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "${batch}" @ONLY)
      set_source_files_properties(${unit} PROPERTIES INCLUDE_DIRECTORIES "${includes}")
      list(APPEND out ${unit})
      set(batch)
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  set(${list_var} ${out} PARENT_SCOPE)
endfunction()

function(suite_module_parts name)
  cmake_parse_arguments(ARG "" "" "PARTS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(sources)
  set(test_sources)
  set(fixtures)
  foreach(part ${ARG_PARTS})
    if(IS_DIRECTORY ${dir}/${part}/tests)
      list(APPEND fixtures ${dir}/${part}/tests)
    endif()
  endforeach()
  foreach(part ${ARG_PARTS})
    if(IS_DIRECTORY ${dir}/${part}/src)
      set(private ${dir}/${part}/src)
      file(GLOB part_sources CONFIGURE_DEPENDS ${dir}/${part}/src/*.cpp)
    else()
      set(private ${dir}/${part})
      file(GLOB part_sources CONFIGURE_DEPENDS ${dir}/${part}/*.cpp)
    endif()
    file(GLOB part_tests CONFIGURE_DEPENDS ${dir}/${part}/tests/*.cpp)
    suite_part_batches(${name}_${part} part_sources "${private}")
    suite_part_batches(${name}_${part}_tests part_tests "${private};${fixtures}")
    list(APPEND sources ${part_sources})
    list(APPEND test_sources ${part_tests})
  endforeach()
  set(${name}_sources ${sources} PARENT_SCOPE)
  set(${name}_test_sources ${test_sources} PARENT_SCOPE)
endfunction()

macro(suite_add_subdirectories)
  file(GLOB _suite_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _suite_children)
  foreach(_child ${_suite_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
