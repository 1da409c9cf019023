# What the Debian cross toolchain files share: the cross compilers of one GNU triple with their
# binutils and C library, and qemu-user to run what they build, given the target's libraries.
# The including file sets CMAKE_SYSTEM_PROCESSOR, DEMO_CROSS_TRIPLE and DEMO_QEMU first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${DEMO_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${DEMO_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${DEMO_CROSS_TRIPLE})
include("${CMAKE_CURRENT_LIST_DIR}/SearchTargetOnly.cmake")

# Passed down to every test, the end-to-end harness included, which starts the programs with
# it: nothing is registered with the machine's binfmt_misc. Without it the programs still
# build, and the tests that would run them report Skipped, naming it.
find_program(DEMO_QEMU_EXECUTABLE ${DEMO_QEMU})
if(EXISTS "${DEMO_QEMU_EXECUTABLE}")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${DEMO_QEMU_EXECUTABLE}" -L /usr/${DEMO_CROSS_TRIPLE})
endif()
