# Runs one Windows program with standard input the null device and checks what it did, byte for
# byte: its report line ends in CR LF (standard output is in text mode), nothing follows but
# what the host's "pause" writes, its standard error is empty, and its status is 0. The
# output goes through a file, since CMake drops the CR of CR LF from captured output.
#   cmake [-DEMULATOR=...] -DPROGRAM=... -DREPORT=... -DWORK_DIR=... [-DARGUMENTS=a|b]
#         -P check_report.cmake

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/ScriptHelpers.cmake")

string(REPLACE "|" ";" arguments "${ARGUMENTS}")
if(CMAKE_HOST_WIN32)
  set(null_device NUL)
else()
  set(null_device /dev/null)
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
set(out_file "${WORK_DIR}/stdout")
set(err_file "${WORK_DIR}/stderr")
# The same check may run at once in other locales, in the same folder: one at a time there.
file(LOCK "${WORK_DIR}/lock" GUARD PROCESS)
execute_process(
  COMMAND ${EMULATOR} ${PROGRAM} ${arguments}
  INPUT_FILE ${null_device}
  OUTPUT_FILE "${out_file}"
  ERROR_FILE "${err_file}"
  RESULT_VARIABLE status
  TIMEOUT 60)
file(READ "${out_file}" out HEX)
file(READ "${err_file}" err)

set(failures "")
string(HEX "${REPORT}\r\n" expected)
string(LENGTH "${expected}" expected_length)
string(SUBSTRING "${out}" 0 ${expected_length} head)
if(NOT head STREQUAL expected)
  string(APPEND failures "standard output does not begin with the report line and CR LF\n")
endif()

# Wine's "pause" words its prompt differently from Windows', so only its shape is checked:
# "Press any key", more printable text, and at most a line end.
string(LENGTH "${out}" out_length)
set(rest "")
if(out_length GREATER expected_length)
  string(SUBSTRING "${out}" ${expected_length} -1 rest)
endif()
string(HEX "Press any key" prompt)
set(printable "(2[0-9a-f]|[3-6][0-9a-f]|7[0-9a-e])")
if(NOT rest MATCHES "^(${prompt}${printable}*(0d0a)?)?$")
  string(APPEND failures "after the report comes more than the pause prompt\n")
endif()

if(NOT err STREQUAL "")
  string(APPEND failures "standard error is not empty\n")
endif()
if(NOT status STREQUAL "0")
  string(APPEND failures "the status is ${status}, not 0\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}standard output (hex): ${out}\nstandard error: \"${err}\"")
endif()
