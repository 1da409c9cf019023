# Checks a manual page as the two common formatters read it: mandoc's lint must find nothing,
# and groff, with every warning on, must warn of nothing. Its date (.Dd) must be the release's,
# and each run of its program that EXAMPLES shows must print the program's report line.
#   cmake -DPAGE=... -DMANDOC=... -DGROFF=... -DPROGRAMS="a;b" -DRELEASE_DATE=YYYY-MM-DD
#         -DPROGRAM=a -DREPORT="its line" -P check_manual.cmake
# mandoc looks for the pages that SEE ALSO names among those installed on this machine; the
# project's own pages, which are not installed here, are the one finding that says nothing.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/scripts/ScriptHelpers.cmake")

set(failures "")
execute_process(COMMAND "${MANDOC}" -Tlint "${PAGE}" OUTPUT_VARIABLE lint ERROR_VARIABLE lint)
foreach(program IN LISTS PROGRAMS)
  string(REGEX REPLACE "[^\n]*STYLE: referenced manual not found: Xr ${program} 1\n" "" lint
                       "${lint}")
endforeach()
execute_process(COMMAND "${GROFF}" -ww -z -mandoc -Tutf8 "${PAGE}" ERROR_VARIABLE warnings
                RESULT_VARIABLE status)
if(NOT lint STREQUAL "" OR NOT warnings STREQUAL "" OR NOT status STREQUAL "0")
  string(APPEND failures "${lint}${warnings}")
endif()

# The release day as mdoc writes it, read off by date(1), so that a fault in the build's own
# reading of it is not in the check too.
demo_run(release_day date -u -d "${RELEASE_DATE}" "+%B %-d, %Y")
string(STRIP "${release_day}" release_day)
file(STRINGS "${PAGE}" dated REGEX "^\\.Dd ")
if(NOT dated STREQUAL ".Dd ${release_day}")
  string(APPEND failures "dated \"${dated}\", but CHANGELOG.md's newest release is of "
                         "${RELEASE_DATE}: \".Dd ${release_day}\"\n")
endif()

# Each "$ PROGRAM ..." line of EXAMPLES, and the line after it.
file(STRINGS "${PAGE}" lines)
set(in_examples OFF)
set(runs 0)
set(after_run OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^\\.Sh ")
    set(in_examples OFF)
    if(line STREQUAL ".Sh EXAMPLES")
      set(in_examples ON)
    endif()
  elseif(after_run)
    if(NOT line STREQUAL REPORT)
      string(APPEND failures "EXAMPLES shows ${PROGRAM} printing \"${line}\", not its report "
                             "\"${REPORT}\"\n")
    endif()
    set(after_run OFF)
  elseif(in_examples AND line MATCHES "^\\$ ${PROGRAM}( |$)")
    math(EXPR runs "${runs} + 1")
    set(after_run ON)
  endif()
endforeach()
if(runs EQUAL 0)
  string(APPEND failures "EXAMPLES shows no run of ${PROGRAM} (\"$ ${PROGRAM}\")\n")
endif()

if(failures)
  message(FATAL_ERROR "${PAGE}:\n${failures}")
endif()
message(STATUS "${PAGE}: ${runs} runs in EXAMPLES, each printing the report")
