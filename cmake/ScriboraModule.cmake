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
    scribora_library_build_cost(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()

  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(test_sources)
    add_executable(${target}_tests ${test_sources})
    target_link_libraries(${target}_tests PRIVATE ${target} ${M_TEST_DEPS} GTest::gmock_main)
    scribora_test_build_cost(${target}_tests)
    gtest_discover_tests(${target}_tests
      PROPERTIES LABELS ${target}
      DISCOVERY_TIMEOUT 120)
  endif()
endfunction()

# The main application's library: ONE target made of several area folders that
# call each other directly. Each area keeps its own test executable, named and
# labelled after the area ("focus-tracking" -> ScriboraFocusTracking_tests,
# label ScriboraFocusTracking; "app-shell/application" -> ScriboraApplication;
# "ui-components" -> ScriboraUIComponents).
#
#   scribora_application(<target> AREAS <folders...> [DEPS <targets...>]
#                        [PRIVATE_DEPS <...>] [TEST_DEPS <...>] [EXCLUDE <regex>])
#
# An area folder that does not exist yet is skipped, so areas can be added one
# at a time. Sources of an area are its *.cpp except tests/ and app/.
# EXCLUDE leaves out the sources whose path matches it (a service target's
# folder inside an area).
function(scribora_area_label area out)
  string(REGEX REPLACE "^.*/" "" leaf "${area}")
  string(REPLACE "-" ";" words "${leaf}")
  set(camel "")
  foreach(word IN LISTS words)
    # An abbreviation stays in capitals ("ui-components" -> ScriboraUIComponents).
    if(word STREQUAL "ui")
      string(APPEND camel "UI")
      continue()
    endif()
    string(SUBSTRING "${word}" 0 1 first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    string(APPEND camel "${first}${rest}")
  endforeach()
  set(${out} "Scribora${camel}" PARENT_SCOPE)
endfunction()

function(scribora_application target)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "EXCLUDE" "AREAS;DEPS;PRIVATE_DEPS;TEST_DEPS")
  set(sources "")
  set(present "")
  foreach(area IN LISTS A_AREAS)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${area})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    list(APPEND present ${area})
    file(GLOB_RECURSE area_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER area_sources EXCLUDE REGEX "^${dir}/(tests|app)/")
    if(A_EXCLUDE)
      list(FILTER area_sources EXCLUDE REGEX "${A_EXCLUDE}")
    endif()
    list(APPEND sources ${area_sources})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  scribora_library_build_cost(${target})

  foreach(area IN LISTS present)
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/tests/*.cpp)
    if(NOT test_sources)
      continue()
    endif()
    scribora_area_label(${area} label)
    add_executable(${label}_tests ${test_sources})
    target_link_libraries(${label}_tests PRIVATE ${target} ${A_TEST_DEPS} GTest::gmock_main)
    scribora_test_build_cost(${label}_tests)
    gtest_discover_tests(${label}_tests
      PROPERTIES LABELS ${label}
      DISCOVERY_TIMEOUT 120)
  endforeach()
endfunction()
