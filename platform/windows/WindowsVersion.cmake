# What a Windows program's header says, for every target of a MinGW build: no link time, so that
# a build of one commit always gives the same bytes; and the oldest Windows it loads on, which
# is the oldest that has every function it imports (the windows.*.executable checks compare the
# two). What decides it is the C++ runtime's threads library: where it imports GetTickCount64
# (Debian 12's MinGW), that is Vista, 6.0; where it imports only GetTickCount (Debian 13's), the
# rest of the runtime asks for XP, 5.1 (vectored exception handlers, the stack protector's
# CryptAcquireContext).

add_library(project_windows INTERFACE)
if(NOT MSVC)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libwinpthread.a
                  OUTPUT_VARIABLE threads_library OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND "${CMAKE_NM}" -u "${threads_library}" OUTPUT_VARIABLE threads_imports
                  ERROR_QUIET)
  if(threads_imports MATCHES "__imp__GetTickCount64@")
    set(DEMO_WINDOWS_VERSION 6 0)
  else()
    set(DEMO_WINDOWS_VERSION 5 1)
  endif()
  list(JOIN DEMO_WINDOWS_VERSION "." windows_version)
  message(STATUS "The Windows programs load on Windows ${windows_version} and later")
  list(GET DEMO_WINDOWS_VERSION 0 windows_major)
  list(GET DEMO_WINDOWS_VERSION 1 windows_minor)
  target_link_options(
    project_windows INTERFACE LINKER:--no-insert-timestamp
    LINKER:--major-os-version,${windows_major},--minor-os-version,${windows_minor}
    LINKER:--major-subsystem-version,${windows_major},--minor-subsystem-version,${windows_minor})
endif()
