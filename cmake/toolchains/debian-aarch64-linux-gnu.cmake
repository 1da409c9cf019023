# Cross-builds 64-bit ARM Linux programs (arm64) with Debian's cross compilers; the tests run
# under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(DEMO_CROSS_TRIPLE aarch64-linux-gnu)
set(DEMO_QEMU qemu-aarch64-static)
include("${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake")
