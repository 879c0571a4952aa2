# Shared compile settings and helpers for every Quorvel target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

add_library(quorvel_options INTERFACE)
target_compile_options(quorvel_options INTERFACE -Wall -Wextra)
# One float rule for every target: no fused multiply-add contractions. A restored colouring is its
# picture converted again, so a page must be the same bits on every machine (ARM64 and newer x86
# contract a * b + c into one instruction that rounds once). Why: docs/same-pages.md.
target_compile_options(quorvel_options INTERFACE -ffp-contract=off)
if(QUORVEL_WERROR)
  target_compile_options(quorvel_options INTERFACE -Werror)
endif()
if(QUORVEL_PORTABLE)
  target_compile_definitions(quorvel_options INTERFACE QUORVEL_PORTABLE)
endif()
if(QUORVEL_SANITIZE)
  target_compile_options(quorvel_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(quorvel_options INTERFACE -fsanitize=address,undefined)
  target_sources(quorvel_options INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp>)
  # What the fast paths take for granted (QUORVEL_ASSUME) is checked, as in Debug builds.
  target_compile_definitions(quorvel_options INTERFACE QUORVEL_CHECK_ASSUMPTIONS)
endif()

# Clang 14 cannot emit a coroutine with both libFuzzer's coverage instrumentation and UBSan's
# function-type check ("Cannot represent a difference across sections"), so the fuzz build goes
# without that one check.
if(QUORVEL_FUZZ)
  target_compile_options(quorvel_options INTERFACE -fno-sanitize=function)
endif()

# Each library's headers are reachable only through the library, so that an include across the
# layers (the engine including game code, the conversion including storage) fails to compile
# instead of waiting for a reviewer: the headers of the library's folder, and of its subfolders
# that are no library of their own, are linked into an include root of the library's own, under
# the same paths they have below src/ ("engine/render/mesh.hpp"). The library offers that root to
# the targets that link it, and to nobody else. Headers added later are picked up when CMake runs
# again, which their glob asks for.
function(quorvel_expose_headers name)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.hpp ${folder}/*.h)
  foreach(header ${headers})
    # A subfolder with a CMakeLists.txt is another library's: its headers are not ours to offer.
    get_filename_component(dir ${header} DIRECTORY)
    set(owned TRUE)
    while(dir)
      if(EXISTS ${folder}/${dir}/CMakeLists.txt)
        set(owned FALSE)
      endif()
      get_filename_component(dir ${dir} DIRECTORY)
    endwhile()
    if(owned)
      get_filename_component(dir ${root}/${rel}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${folder}/${header} ${root}/${rel}/${header} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# quorvel_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...]): a static library of the source
# folder it is declared in, offering its headers as above. DEPS are the libraries its headers
# build on (offered on to its users), PRIVATE_DEPS those only its sources use (SDL, curl: game
# code never sees their headers). In the fuzz build the library carries libFuzzer's coverage
# instrumentation, so that a fuzzer steers by the code it reaches in the game's own libraries, not
# by its harness alone.
function(quorvel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  quorvel_expose_headers(${name})
  target_link_libraries(${name} PUBLIC quorvel_options ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  if(QUORVEL_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# quorvel_test(NAME SOURCES ... [DEPS ...]): a GoogleTest binary registered with CTest.
# Every test runs headless (tests/common/headless_environment.cpp sets the drivers before main;
# a list of variables in the tests' ENVIRONMENT property does not survive gtest_discover_tests,
# which set only the first) with a fresh app folder of its own.
# A test binary's files are compiled eight to a unit (QUORVEL_UNITY_TESTS): GoogleTest's headers
# and templates, most of a test file's compile time, are then compiled once a unit, which more
# than halves the tests' build. Helpers in a test file's anonymous namespace must therefore not
# take a name that another file of the same binary defines.
function(quorvel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/common/headless_environment.cpp)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QUORVEL_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 8)
  if(QUORVEL_UNITY_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes a unit's included files for headers and warns of a test fixture in an anonymous
    # namespace that a TEST_F outside it derives from, which is sound in a file of its own.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE quorvel_options GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE QUORVEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             QUORVEL_SAMPLES="${PROJECT_SOURCE_DIR}/assets/samples")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# quorvel_fuzzer(NAME SOURCES ... [DEPS ...] [CORPUS ...]): a libFuzzer target, run briefly by
# CTest. Each run is bounded: QUORVEL_FUZZ_SECONDS in all (CI may have two cores for the whole
# sanitizer run), 10 s and 2 GiB for any one input, so an input that stalls is a finding.
set(QUORVEL_FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzzer runs under CTest")
function(quorvel_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;CORPUS" ${ARGN})
  if(NOT QUORVEL_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE quorvel_options ${ARG_DEPS})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${QUORVEL_FUZZ_SECONDS} -timeout=10
                                -rss_limit_mb=2048 ${ARG_CORPUS})
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)
