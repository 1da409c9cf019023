# The rule that tells which call an object's undefined name stands for, on a table of names as
# the C libraries and toolchains of the programs' hosts write them.
#   cmake -P c_library_names.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/ScriptHelpers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/c_library.cmake")

# Each row: its name, the undefined name, and the call it stands for (nothing: none of the C
# library's), after a "|" each.
set(rows
    "a call by its own name|read|read"
    "a call no table lists|frobnicate|frobnicate"
    "a checked form of _FORTIFY_SOURCE|__memcpy_chk|memcpy"
    "a checked open that takes no mode|__open_2|open"
    "errno as glibc keeps it|__errno_location|errno"
    "assert as macOS fails|__assert_rtn|assert"
    "glibc's 64-bit time form|__pselect64|pselect"
    "glibc's 64-bit time form with its own suffix|__fcntl_time64|fcntl"
    "musl's 64-bit time form|__pselect_time64|pselect"
    "glibc's 64-bit time and file offset form|__fstat64_time64|fstat"
    "a 64-bit file offset form|fopen64|fopen"
    "a 64 that ends a name no table lists|__frobnicate64|__frobnicate64"
    "the C++ library's|_ZNSo5flushEv|"
    "the stack protector's|__stack_chk_fail|"
    "Apple's stack probe, without Mach-O's leading underscore|__chkstk_darwin|"
    "glibc's checked FD_SET|__fdelt_chk|select"
    "macOS's checked FD_SET|__darwin_check_fd_set_overflow|select"
    "the C++ runtime's|__cxa_atexit|")

set(failures "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 symbol)
  list(GET row 2 expected)
  demo_c_library_call("${symbol}" call)
  if(NOT call STREQUAL expected)
    string(APPEND failures "  ${name}: ${symbol} stands for \"${call}\", not \"${expected}\"\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The rule for the C library's names is wrong for:\n${failures}")
endif()
list(LENGTH rows count)
message(STATUS "all ${count} rows as expected")
