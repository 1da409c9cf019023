# Installs the build into a fresh prefix and checks that the expected files, and nothing else,
# land there: each program and its manual page, README.md and LICENSE.
#   cmake -DBUILD_DIR=... [-DCONFIG=Debug] -DPREFIX=... -DEXPECTED="bin/a;share/man/man1/a.1;..."
#         -P check_install.cmake
# CONFIG is the configuration of a multi-config build, whose files are those to install.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/scripts/ScriptHelpers.cmake")

file(REMOVE_RECURSE "${PREFIX}")
set(config "")
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
demo_run(installing "${CMAKE_COMMAND}" --install "${BUILD_DIR}" ${config} --prefix "${PREFIX}")

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT expected OR NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()
