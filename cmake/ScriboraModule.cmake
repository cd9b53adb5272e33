# One library target per module folder, one test executable per module.
#
#   scribora_module(<target> [DEPS <targets...>] [PRIVATE_DEPS <...>] [TEST_DEPS <...>]
#                   [EXCLUDE <regex>])
#
# Sources are every *.cpp below the module folder except tests/, tools/ and app/
# (an application's entry point);
# headers sit beside them and are included as "<folder>/<file>.hpp" from the
# repository root. Tests are every *.cpp in <folder>/tests/, built as
# <target>_tests, linked with gmock_main and labelled <target> for ctest -L.
# EXCLUDE leaves out the sources whose path matches it (another target's files).
function(scribora_module target)
  cmake_parse_arguments(PARSE_ARGV 1 M "" "EXCLUDE" "DEPS;PRIVATE_DEPS;TEST_DEPS")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^${dir}/(tests|tools|app)/")
  if(M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()

  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(test_sources)
    add_executable(${target}_tests ${test_sources})
    target_link_libraries(${target}_tests PRIVATE ${target} ${M_TEST_DEPS} GTest::gmock_main)
    gtest_discover_tests(${target}_tests
      PROPERTIES LABELS ${target}
      DISCOVERY_TIMEOUT 120)
  endif()
endfunction()
