# GoogleTest as the machine has it. A native build uses the installed package; a cross build
# compiles Debian's googletest sources with the cross compiler, since the installed library
# is for the build machine.

if(CMAKE_CROSSCOMPILING)
  set(DEMO_GOOGLETEST_SOURCE_DIR
      "/usr/src/googletest"
      CACHE PATH "GoogleTest sources to build for the target")
  if(NOT EXISTS "${DEMO_GOOGLETEST_SOURCE_DIR}/googletest/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest sources in ${DEMO_GOOGLETEST_SOURCE_DIR} "
                        "(Debian: apt-get install googletest)")
  endif()
  set(INSTALL_GTEST OFF)
  set(gtest_disable_pthreads OFF)
  if(NOT DEMO_PLATFORM_THREADS)
    set(gtest_disable_pthreads ON)
  endif()
  add_subdirectory("${DEMO_GOOGLETEST_SOURCE_DIR}/googletest" googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest 1.10 CONFIG REQUIRED)
endif()
