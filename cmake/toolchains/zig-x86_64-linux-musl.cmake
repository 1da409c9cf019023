# Builds static x86-64 Linux programs with Zig, on musl and libc++ in place of glibc and
# libstdc++. They run on any x86-64 Linux, the build machine included.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DEMO_ZIG_TARGET x86_64-linux-musl)
include("${CMAKE_CURRENT_LIST_DIR}/Zig.cmake")
