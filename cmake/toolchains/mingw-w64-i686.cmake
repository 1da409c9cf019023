# Cross-builds 32-bit Windows console programs with Debian's mingw-w64 compilers. The
# posix-threads variants are the ones GoogleTest builds with.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(DEMO_CROSS_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${DEMO_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DEMO_CROSS_TRIPLE}-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/${DEMO_CROSS_TRIPLE})
include("${CMAKE_CURRENT_LIST_DIR}/SearchTargetOnly.cmake")

# Linked statically, so that an .exe needs no DLL beyond Windows' own (KERNEL32, msvcrt).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
