# What the Zig toolchain files share: Zig's clang, with libc++ and the target's C library, as
# the C and C++ compilers, and Zig's archiver. The including file sets CMAKE_SYSTEM_NAME,
# CMAKE_SYSTEM_PROCESSOR and DEMO_ZIG_TARGET (a Zig target triple) first.
#
# DEMO_ZIG is the Zig to use: by default the one scripts/install-toolchains puts in this
# checkout (zig.env says which and where), or any Zig of that version given with -DDEMO_ZIG.
# Whichever it is, its caches stay in this checkout's .toolchains/zig-cache.

get_filename_component(zig_checkout "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/zig.env" zig_settings REGEX "^zig_[a-z]+=")
foreach(setting IN LISTS zig_settings)
  string(REGEX MATCH "^([^=]+)=(.*)$" setting "${setting}")
  string(CONFIGURE "${CMAKE_MATCH_2}" ${CMAKE_MATCH_1})
endforeach()

set(DEMO_ZIG
    "${zig_checkout}/${zig_home}/zig"
    CACHE FILEPATH "Zig ${zig_version} (scripts/install-toolchains puts it in .toolchains/)")
# The compiler checks run in projects of their own, which see only what is passed on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DEMO_ZIG)
if(NOT EXISTS "${DEMO_ZIG}")
  include("${CMAKE_CURRENT_LIST_DIR}/../SuiteNeeds.cmake")
  message(FATAL_ERROR "No Zig at ${DEMO_ZIG}: ${demo_install_hint}, or give "
                      "one of version ${zig_version} with -DDEMO_ZIG=/path/to/zig")
endif()

set(zig_driver "${CMAKE_CURRENT_LIST_DIR}/zig-driver.sh" "${zig_checkout}/.toolchains/zig-cache"
               "${DEMO_ZIG}")
set(CMAKE_C_COMPILER ${zig_driver} cc -target ${DEMO_ZIG_TARGET})
set(CMAKE_CXX_COMPILER ${zig_driver} c++ -target ${DEMO_ZIG_TARGET})
list(JOIN zig_driver "\" \"" zig_command)
foreach(lang IN ITEMS C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "\"${zig_command}\" ar qc <TARGET> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "\"${zig_command}\" ar q <TARGET> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "\"${zig_command}\" ranlib <TARGET>")
endforeach()

# Zig has no install_name_tool, which CMake wants for Mach-O programs; LLVM's does the same,
# of whichever version: Debian keeps each LLVM's tools in a folder of its own.
if(CMAKE_SYSTEM_NAME STREQUAL "Darwin")
  file(GLOB llvm_folders LIST_DIRECTORIES true /usr/lib/llvm-*/bin)
  list(SORT llvm_folders COMPARE NATURAL ORDER DESCENDING)
  find_program(CMAKE_INSTALL_NAME_TOOL NAMES install_name_tool llvm-install-name-tool
               HINTS ${llvm_folders} REQUIRED)
endif()

include("${CMAKE_CURRENT_LIST_DIR}/SearchTargetOnly.cmake")
