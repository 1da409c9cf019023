# Installs the build into a fresh prefix and checks that the two programs, their two
# documents and their manual pages, and nothing else, land there.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DSUFFIX=.exe -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
set(expected "bin/areademo${SUFFIX};bin/guarddemo${SUFFIX};share/doc/windemo/LICENSE"
             "share/doc/windemo/README.md;share/man/man1/areademo.1;share/man/man1/guarddemo.1")
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()
