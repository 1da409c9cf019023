# Makes one file of a package's layout from a file of the source or the build:
#   cmake -DMAKE=gzip -DINPUT=... -DOUTPUT=... -P package-files.cmake
#       compressed as Debian compresses: at the highest level, with no name or time in it
#   cmake -DMAKE=crlf -DINPUT=... -DOUTPUT=... -P package-files.cmake
#       the text with each line ended by CR LF, as Windows' text files are
#   cmake -DMAKE=text-page -DINPUT=page.1 -DMANDOC=... -DOS=... -DOUTPUT=... -P package-files.cmake
#       a manual page rendered as plain text, each line ended by CR LF

include("${CMAKE_CURRENT_LIST_DIR}/ScriptHelpers.cmake")

function(write_crlf text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${OUTPUT}" "${text}")
endfunction()

if(MAKE STREQUAL "gzip")
  execute_process(COMMAND gzip -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}"
                  COMMAND_ERROR_IS_FATAL ANY)
elseif(MAKE STREQUAL "crlf")
  file(READ "${INPUT}" text)
  write_crlf("${text}")
elseif(MAKE STREQUAL "text-page")
  demo_run(text "${MANDOC}" -T ascii "-Ios=${OS}" "${INPUT}")
  # Bold and underlined letters are overstruck; a text file has the letters alone.
  string(ASCII 8 backspace)
  string(REGEX REPLACE ".${backspace}" "" text "${text}")
  write_crlf("${text}")
else()
  message(FATAL_ERROR "package-files.cmake: nothing to make called \"${MAKE}\"")
endif()
