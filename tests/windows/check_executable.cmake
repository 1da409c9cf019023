# Checks that a program is a 32-bit Windows console executable that needs no DLL beyond
# Windows' own (Wine exits 53 and prints nothing when one is missing, which says little), and
# that the Windows version its header declares is the oldest that has everything it imports.
# What it is, it reads from the PE headers' numbers, as objdump gives them, not from any tool's
# description of them.
#   cmake -DOBJDUMP=... -DPROGRAM=... -P check_executable.cmake

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/ScriptHelpers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/windows_versions.cmake")

demo_run(headers "${OBJDUMP}" -p "${PROGRAM}")
set(failures "")
# BFD's name for a PE image for the i386.
if(NOT headers MATCHES "file format pei-i386\n")
  string(APPEND failures "not a PE image for the i386\n")
endif()
# The optional header's magic number: 0x10b is PE32, a 32-bit image (PE32+ is 0x20b).
if(NOT headers MATCHES "\nMagic\t+010b\t")
  string(APPEND failures "not a 32-bit image (no PE32 magic, 010b)\n")
endif()
# IMAGE_FILE_EXECUTABLE_IMAGE (0x2) is set, IMAGE_FILE_DLL (0x2000) is not.
if(NOT headers MATCHES "\nCharacteristics 0x([0-9a-f]+)\n")
  message(FATAL_ERROR "no Characteristics in the header of ${PROGRAM}")
endif()
math(EXPR executable "0x${CMAKE_MATCH_1} & 0x2")
math(EXPR dll "0x${CMAKE_MATCH_1} & 0x2000")
if(executable EQUAL 0 OR NOT dll EQUAL 0)
  string(APPEND failures "not an executable image (Characteristics 0x${CMAKE_MATCH_1})\n")
endif()
# IMAGE_SUBSYSTEM_WINDOWS_CUI is 3: the console's.
if(NOT headers MATCHES "\nSubsystem\t+0*3\t")
  string(APPEND failures "not for the console subsystem (3)\n")
endif()
if(failures)
  message(FATAL_ERROR "${PROGRAM} is not a 32-bit Windows console executable:\n${failures}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${headers}")
string(REPLACE "DLL Name: " "" dlls "${dlls}")
string(TOUPPER "${dlls}" dlls)
list(SORT dlls)
list(REMOVE_DUPLICATES dlls)
# ADVAPI32 comes with the stack protector, and is part of every Windows too.
if(NOT dlls STREQUAL "ADVAPI32.DLL;KERNEL32.DLL;MSVCRT.DLL"
   AND NOT dlls STREQUAL "KERNEL32.DLL;MSVCRT.DLL")
  message(FATAL_ERROR "needs DLLs beyond Windows' own: ${dlls}")
endif()


# The import table lists each DLL, then its functions a line each: the address, the hint (and,
# from binutils 2.43 on, the ordinal before it), the name.
set(needed 0.0)
set(needed_by "")
set(unknown "")
set(dll "")
string(REPLACE "\n" ";" lines "${headers}")
foreach(line IN LISTS lines)
  if(line MATCHES "DLL Name: (.+)$")
    string(TOUPPER "${CMAKE_MATCH_1}" dll)
    continue()
  endif()
  if(dll STREQUAL "" OR NOT line MATCHES "^\t[0-9a-f]+[\t ][^\t]*[\t ]([A-Za-z_][A-Za-z0-9_]*)$")
    continue()
  endif()
  set(function "${CMAKE_MATCH_1}")
  if(dll STREQUAL "MSVCRT.DLL")
    set(version ${msvcrt_version})
  else()
    demo_value_of(windows_versions "${function}" version)
    if(NOT version)
      list(APPEND unknown "${dll}!${function}")
      continue()
    endif()
  endif()
  if(version VERSION_GREATER needed)
    set(needed "${version}")
    set(needed_by "${dll}!${function}")
  endif()
endforeach()
if(unknown)
  message(FATAL_ERROR "imports of no known Windows version (add them to windows_versions.cmake): "
                      "${unknown}")
endif()

foreach(field IN ITEMS OSystem Subsystem)
  if(NOT headers MATCHES "Major${field}Version\t+([0-9]+)\nMinor${field}Version\t+([0-9]+)")
    message(FATAL_ERROR "no ${field} version in the header of ${PROGRAM}")
  endif()
  set(declared "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
  if(NOT declared VERSION_EQUAL needed)
    message(FATAL_ERROR "the header declares Windows ${declared} (${field} version), but the "
                        "oldest Windows that has every import is ${needed} (${needed_by})")
  endif()
endforeach()
