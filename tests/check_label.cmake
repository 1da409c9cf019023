# Checks that the tests a label selects are exactly those expected, so that a test preset which
# selects by the label runs a fixed set: none missing, none that merely happened to match.
#   cmake -DCTEST=... -DBUILD_DIR=... -DEXPECTED="a;b" [-DLABEL=reads-build] -P check_label.cmake
if(NOT DEFINED LABEL)
  set(LABEL reads-build)
endif()
execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" -N -L "^${LABEL}$"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" found "${listing}")
list(TRANSFORM found REPLACE "^Test +#[0-9]+: " "")
list(SORT found)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "label ${LABEL} selects:\n  ${found}\nnot:\n  ${expected}")
endif()
message(STATUS "label ${LABEL} selects all of, and only: ${found}")
