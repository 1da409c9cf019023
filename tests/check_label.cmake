# Checks that the tests a label selects are exactly those expected, so that a test preset which
# selects by the label runs a fixed set: none missing, none that merely happened to match.
#   cmake -DCTEST=... -DBUILD_DIR=... [-DCONFIG=Debug] -DEXPECTED="a;b" [-DLABEL=reads-build]
#         -P check_label.cmake
# CONFIG is the configuration of a multi-config build, whose tests are those listed.
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/scripts/ScriptHelpers.cmake")

if(NOT DEFINED LABEL)
  set(LABEL reads-build)
endif()
set(config "")
if(CONFIG)
  set(config -C "${CONFIG}")
endif()
demo_run(listing "${CTEST}" --test-dir "${BUILD_DIR}" ${config} -N -L "^${LABEL}$")
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" found "${listing}")
list(TRANSFORM found REPLACE "^Test +#[0-9]+: " "")
list(SORT found)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "label ${LABEL} selects:\n  ${found}\nnot:\n  ${expected}")
endif()
message(STATUS "label ${LABEL} selects all of, and only: ${found}")
