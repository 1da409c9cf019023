# Checks a manual page as the two common formatters read it: mandoc's lint must find nothing,
# and groff, with every warning on, must warn of nothing.
#   cmake -DPAGE=... -DMANDOC=... -DGROFF=... -P check_manual.cmake
# mandoc looks for the pages that SEE ALSO names among those installed on this machine; the
# project's own pages, which are not installed here, are the one finding that says nothing.

execute_process(COMMAND "${MANDOC}" -Tlint "${PAGE}" OUTPUT_VARIABLE lint ERROR_VARIABLE lint)
string(REGEX REPLACE "[^\n]*STYLE: referenced manual not found: Xr (areademo|guarddemo) 1\n" ""
                     lint "${lint}")
execute_process(COMMAND "${GROFF}" -ww -z -mandoc -Tutf8 "${PAGE}" ERROR_VARIABLE warnings
                RESULT_VARIABLE status)
if(NOT lint STREQUAL "" OR NOT warnings STREQUAL "" OR NOT status STREQUAL "0")
  message(FATAL_ERROR "${PAGE}:\n${lint}${warnings}")
endif()
