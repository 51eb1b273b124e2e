# Shared compile settings and helpers for the project's own targets.

add_library(ostrel_options INTERFACE)
target_compile_options(ostrel_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# GCC 12 reports false overlaps (-Wrestrict) for std::string concatenation
# once it inlines at -O2 and above (GCC bug 105329); the warning says
# nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(ostrel_options INTERFACE -Wno-restrict)
endif()
# Warnings become errors only where the project's own scripts ask for it: a
# user's compiler or build type may warn where ours does not.
if(OSTREL_WARNINGS_AS_ERRORS)
  target_compile_options(ostrel_options INTERFACE -Werror)
endif()
target_include_directories(ostrel_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(ostrel_options INTERFACE
  OSTREL_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  OSTREL_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  OSTREL_VERSION_REVISION=${PROJECT_VERSION_PATCH})

if(OSTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every target for libFuzzer's coverage; only the
# fuzz targets link libFuzzer itself.
if(OSTREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "OSTREL_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ostrel_library(name SOURCES ... DEPS ...)
function(ostrel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ostrel_options ${ARG_DEPS}
                        PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# ostrel_test(name SOURCES ... DEPS ...): one GoogleTest executable, built
# into build/tests so the application folder stays clean.
function(ostrel_test name)
  if(NOT OSTREL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ostrel_options ${ARG_DEPS}
                        GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OSTREL_TEST_DIR})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${OSTREL_TEST_DIR}
                       PROPERTIES ENVIRONMENT "OSTREL_APP_DIR=${OSTREL_APP_DIR};OSTREL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                       DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
