# Cross-builds 64-bit Intel macOS programs with Zig: they compile and link against macOS's own
# headers and system library, for macOS 11 and later. They cannot run on the build machine.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DEMO_ZIG_TARGET x86_64-macos.11.0)
include("${CMAKE_CURRENT_LIST_DIR}/Zig.cmake")
