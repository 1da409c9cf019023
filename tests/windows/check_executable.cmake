# Checks that a program is a 32-bit Windows console executable that needs no DLL beyond
# Windows' own: Wine exits 53 and prints nothing when one is missing, which says little.
#   cmake -DFILE_COMMAND=file -DOBJDUMP=... -DPROGRAM=... -P check_executable.cmake

execute_process(COMMAND "${FILE_COMMAND}" -b "${PROGRAM}" OUTPUT_VARIABLE kind RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT kind MATCHES "^PE32 executable \\(console\\) Intel 80386")
  message(FATAL_ERROR "not a 32-bit Windows console executable: ${kind}")
endif()

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers
                RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
string(REPLACE "DLL Name: " "" imports "${imports}")
string(TOUPPER "${imports}" imports)
list(SORT imports)
list(REMOVE_DUPLICATES imports)
if(NOT imports STREQUAL "KERNEL32.DLL;MSVCRT.DLL")
  message(FATAL_ERROR "needs DLLs beyond Windows' own: ${imports}")
endif()
