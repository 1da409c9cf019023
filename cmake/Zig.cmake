# What the Zig toolchain files share: Zig's clang, with libc++ and the target's C library, as
# the C and C++ compilers, and Zig's archiver. The including file sets CMAKE_SYSTEM_NAME,
# CMAKE_SYSTEM_PROCESSOR and DEMO_ZIG_TARGET (a Zig target triple) first.

set(DEMO_ZIG
    "${CMAKE_CURRENT_LIST_DIR}/../.toolchains/zig-0.11.0/zig"
    CACHE FILEPATH "Zig 0.11.0 (scripts/install-toolchains puts it here)")
if(NOT EXISTS "${DEMO_ZIG}")
  message(FATAL_ERROR "No Zig at ${DEMO_ZIG}: scripts/install-toolchains installs it")
endif()

set(zig_driver "${CMAKE_CURRENT_LIST_DIR}/zig-driver.sh")
set(CMAKE_C_COMPILER "${zig_driver}" "${DEMO_ZIG}" cc -target ${DEMO_ZIG_TARGET})
set(CMAKE_CXX_COMPILER "${zig_driver}" "${DEMO_ZIG}" c++ -target ${DEMO_ZIG_TARGET})
foreach(lang IN ITEMS C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "\"${zig_driver}\" \"${DEMO_ZIG}\" ar qc <TARGET> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "\"${zig_driver}\" \"${DEMO_ZIG}\" ar q <TARGET> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "\"${zig_driver}\" \"${DEMO_ZIG}\" ranlib <TARGET>")
endforeach()

# Zig has no install_name_tool, which CMake wants for Mach-O programs; LLVM's does the same.
if(CMAKE_SYSTEM_NAME STREQUAL "Darwin")
  find_program(CMAKE_INSTALL_NAME_TOOL NAMES install_name_tool llvm-install-name-tool
                                             llvm-install-name-tool-14 REQUIRED)
endif()

# Nothing of the build machine's own libraries or headers may leak into the target's build.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
