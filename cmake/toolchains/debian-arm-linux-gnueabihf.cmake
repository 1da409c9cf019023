# Cross-builds 32-bit ARM Linux programs (armhf: ARMv7, Thumb-2, hardware floating point) with
# Debian's cross compilers; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(DEMO_CROSS_TRIPLE arm-linux-gnueabihf)
set(DEMO_QEMU qemu-arm-static)
include("${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake")
