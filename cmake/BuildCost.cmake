# What keeps a fresh build affordable (CI has two cores and 90 minutes):
#
# - Every module library and every test executable compiles against one of
#   two precompiled headers of the standard and third-party headers they use
#   most, so those are parsed once per build, not once per file.
# - Libraries and test executables are unity builds: their files are
#   compiled a few at a time as one unit, so the fixtures and templates they
#   share are parsed and generated once per batch.
# - Test executables' own files are not optimised.
#
# SCRIBORA_PRECOMPILED_HEADERS=OFF and SCRIBORA_UNITY_BUILD=OFF turn either off
# (for example to check that every file includes what it uses).
option(SCRIBORA_PRECOMPILED_HEADERS "Compile against shared precompiled headers" ON)
option(SCRIBORA_UNITY_BUILD "Compile libraries and test executables as unity builds" ON)
# Batches this small keep the heaviest unit, and the rebuild after touching one
# file, near ten seconds, for about a tenth more CPU time than batches of 16.
set(SCRIBORA_LIBRARY_UNITY_BATCH_SIZE 8 CACHE STRING "Library files compiled together as one unit")
set(SCRIBORA_TEST_UNITY_BATCH_SIZE 6 CACHE STRING "Test files compiled together as one unit")
# Most of a test unit's compile time is optimisation and code generation, and
# the code a test exercises lives in the libraries, which keep the build
# type's optimisation. Empty: tests are optimised as the build type says.
set(SCRIBORA_TEST_OPTIMIZATION "-O0" CACHE STRING "Optimisation of the test executables' own files")

set(scribora_common_headers
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <set> <stdexcept> <string> <string_view> <utility>
  <variant> <vector> <nlohmann/json.hpp>)

if(SCRIBORA_PRECOMPILED_HEADERS)
  # Libraries: position-independent objects.
  add_library(ScriboraLibraryPCH OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/PrecompiledHeaderHost.cpp)
  target_precompile_headers(ScriboraLibraryPCH PRIVATE ${scribora_common_headers})

  # Test executables: the same headers and GoogleTest's, as executables compile them.
  add_executable(ScriboraTestPCH EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch/PrecompiledHeaderHost.cpp)
  target_link_libraries(ScriboraTestPCH PRIVATE GTest::gmock)
  target_precompile_headers(ScriboraTestPCH PRIVATE ${scribora_common_headers}
    <gtest/gtest.h> <gmock/gmock.h>)
  # A precompiled header is only used by files optimised as it was.
  target_compile_options(ScriboraTestPCH PRIVATE ${SCRIBORA_TEST_OPTIMIZATION})
endif()

# In a unity build every file is included into the unit, so g++ takes each
# file's internal types for a header's and warns when a template instantiated
# with one of them has a member of that type: harmless here.
function(scribora_unity_build target batch_size)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

function(scribora_library_build_cost target)
  if(SCRIBORA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ScriboraLibraryPCH)
  endif()
  if(SCRIBORA_UNITY_BUILD)
    scribora_unity_build(${target} ${SCRIBORA_LIBRARY_UNITY_BATCH_SIZE})
  endif()
endfunction()

function(scribora_test_build_cost target)
  target_compile_options(${target} PRIVATE ${SCRIBORA_TEST_OPTIMIZATION})
  if(SCRIBORA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ScriboraTestPCH)
  endif()
  if(SCRIBORA_UNITY_BUILD)
    scribora_unity_build(${target} ${SCRIBORA_TEST_UNITY_BATCH_SIZE})
  endif()
endfunction()
