# Lists what the given objects call in the C library and checks it against c_library.cmake:
# every function must be there, and there for all six systems, but for what the system built
# for calls in its own code (c_library_own_calls).
#   cmake -DNM=... -DOBJECTS="a.o|b.o" [-DMACHO=ON] -P check_c_library.cmake
# Mach-O names carry a leading underscore and sometimes a $-suffix for the variant they bind.

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/ScriptHelpers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/c_library.cmake")

set(six glibc musl macos freebsd openbsd netbsd)

string(REPLACE "|" ";" objects "${OBJECTS}")
# POSIX's format, which GNU's and LLVM's nm both write alike: "name U" for each undefined name.
demo_run(listing "${NM}" -P -u ${objects})
string(REGEX MATCHALL "(^|\n)[^ \n]+ U" undefined "${listing}")
list(TRANSFORM undefined REPLACE "^\n?([^ ]+) U$" "\\1")
list(REMOVE_DUPLICATES undefined)

set(failures "")
set(checked "")
foreach(symbol IN LISTS undefined)
  if(MACHO)
    if(symbol MATCHES "^_([^$]*)")
      set(symbol "${CMAKE_MATCH_1}")
    endif()
  endif()
  demo_c_library_call("${symbol}" name)
  if(name STREQUAL "")
    continue()
  endif()

  demo_value_of(c_library_own_calls "${name}" own)
  if(MACHO AND own MATCHES "(^|[|])macos($|[|])")
    list(APPEND checked "${name}")
    continue()
  endif()
  demo_value_of(c_library_functions "${name}" systems)
  if(NOT systems)
    string(APPEND failures "  ${symbol}: not in tests/c_library/c_library.cmake; add it, with the "
                           "systems that have it\n")
    continue()
  endif()
  if(NOT systems STREQUAL "all")
    string(REPLACE "|" ";" systems "${systems}")
    set(missing ${six})
    list(REMOVE_ITEM missing ${systems})
    list(JOIN missing ", " missing)
    string(APPEND failures "  ${symbol}: not on ${missing}\n")
    continue()
  endif()
  list(APPEND checked "${name}")
endforeach()

if(failures)
  message(FATAL_ERROR "calls that some POSIX host's C library lacks:\n${failures}")
endif()
if(NOT checked)
  message(FATAL_ERROR "no call into the C library found: is ${NM} reading the objects?")
endif()
list(REMOVE_DUPLICATES checked)
list(LENGTH checked count)
message(STATUS "${count} C library functions, each on all six systems")
