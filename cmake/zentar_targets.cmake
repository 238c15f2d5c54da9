# How every target of the tool chain is made: the warnings each one is compiled with, and the
# shapes of a library with its unit tests and of a program (a library and a thin main).

# The warnings, linked by every target instead of set in CMAKE_CXX_FLAGS, so that a preset or
# a user's own flags add to them rather than replace them.
option(ZENTAR_WERROR "Treat compiler warnings as errors" OFF)
option(ZENTAR_MORE_WARNINGS "Also warn on shadowed names and narrowing conversions" OFF)
add_library(zentar_warnings INTERFACE)
target_compile_options(zentar_warnings INTERFACE -Wall -Wextra)
# g++ 12 at -O3 takes every "x" + std::string + "y" for an overlapping copy inside the
# standard library (fixed in g++ 13); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zentar_warnings INTERFACE -Wno-restrict)
endif()
if(ZENTAR_MORE_WARNINGS)
  target_compile_options(zentar_warnings INTERFACE -Wshadow -Wconversion)
endif()
if(ZENTAR_WERROR)
  target_compile_options(zentar_warnings INTERFACE -Werror)
endif()

# The unit tests of a folder: every *_test.cpp beside its units, one binary.
function(zentar_add_unit_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest_main zentar_warnings)
  # g++ 12 at -O3 takes the vectors inside braced case tables for used uninitialised.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-maybe-uninitialized)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX ${name}. PROPERTIES TIMEOUT 600
                       SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# zentar_add_library(<library> SOURCES <unit>... [LINK <library>...] [TEST_LINK <library>...]
#                    [TEST_NEEDS <target>...])
# The units of the current folder as a static library that LINKs its dependencies publicly
# (includes are written from the project's root), and the folder's *_test.cpp files as
# <folder>_tests, linked with TEST_LINK and built after the programs named in TEST_NEEDS
# (the tests that run them).
function(zentar_add_library library)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK;TEST_LINK;TEST_NEEDS")
  add_library(${library} STATIC ${arg_SOURCES})
  target_include_directories(${library} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${library} PUBLIC ${arg_LINK} PRIVATE zentar_warnings)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  zentar_add_unit_tests(${folder}_tests ${library} ${arg_TEST_LINK})
  if(TARGET ${folder}_tests AND arg_TEST_NEEDS)
    add_dependencies(${folder}_tests ${arg_TEST_NEEDS})
  endif()
endfunction()

# zentar_add_program(<program> SOURCES <unit>... [LINK ...] [TEST_LINK ...] [TEST_NEEDS ...]
#                    [NOT_INSTALLED])
# A program folder: its units as the library zentar_<folder> (with its unit tests, as
# zentar_add_library), the folder's main.cpp as <program> on top of it, installed in the
# binary folder unless NOT_INSTALLED.
function(zentar_add_program program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NOT_INSTALLED" "" "SOURCES;LINK;TEST_LINK;TEST_NEEDS")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(library zentar_${folder})
  zentar_add_library(${library} SOURCES ${arg_SOURCES} LINK ${arg_LINK} TEST_LINK ${arg_TEST_LINK}
                     TEST_NEEDS ${arg_TEST_NEEDS})
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${library} zentar_warnings)
  if(NOT arg_NOT_INSTALLED)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()
