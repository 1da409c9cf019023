# The platform the programs run on, chosen once: POSIX, Windows or a web page, as the toolchain
# tells, or the folder that DEMO_PLATFORM names (a preset's, or -DDEMO_PLATFORM=NAME). Everything
# that differs between them lives in the platform's folder: its sources and library
# (CMakeLists.txt) and, in Platform.cmake, what the rest of the build asks of it:
#   DEMO_TRANSLATED_PROMPT      whether the programs read the catalogues themselves
#   DEMO_TREE_LAYOUT            gnu (bin/, share/ as GNUInstallDirs has them) or site (a web
#                               site's files side by side, without manual pages)
#   DEMO_OBJECT_FORMAT          ELF, Mach-O, PE or WebAssembly, which the hardening and the
#                               checks that read the programs go by
#   DEMO_PLATFORM_TESTS         which of the suite's tests run there: key, fuzz, c_library,
#                               call_shim, hardening_fixtures
#   DEMO_PLATFORM_TEST_FOLDERS  the folders of tests/ that are its own
#   DEMO_TEST_RUNNER            the tool that runs its test programs in a cross build (the
#                               build's emulator), if any
#   DEMO_PLATFORM_BENCHMARKS    whether the benchmarks can time its programs
#   DEMO_PLATFORM_OPTIONS, DEMO_PLATFORM_TEST_OPTIONS, DEMO_PLATFORM_THREADS (optional): what
#                               every target, or every test program, links, and whether the
#                               tests may use threads
#   demo_platform_add_program(target)            a program's install, and what else it has
#   demo_platform_package_manual(page)           a manual page, in each package's layout
#   demo_platform_package_documents(docs licence) the documents, in each package's layout
#   demo_platform_complete_layouts(programs)     the layouts, once the programs are declared
#   demo_platform_packages()                     a macro: CPack's generators and file names
#   demo_platform_installed_files(output)        what `cmake --install` puts where

if(NOT DEFINED DEMO_PLATFORM)
  if(EMSCRIPTEN)
    set(DEMO_PLATFORM web)
  elseif(WIN32)
    set(DEMO_PLATFORM windows)
  else()
    set(DEMO_PLATFORM posix)
  endif()
endif()
if(NOT EXISTS "${CMAKE_CURRENT_LIST_DIR}/${DEMO_PLATFORM}/Platform.cmake")
  message(FATAL_ERROR "No platform ${DEMO_PLATFORM}: no platform/${DEMO_PLATFORM}/Platform.cmake")
endif()
set(DEMO_PLATFORM_OPTIONS "")
set(DEMO_PLATFORM_TEST_OPTIONS "")
set(DEMO_PLATFORM_TEST_FOLDERS "")
set(DEMO_PLATFORM_THREADS ON)
set(DEMO_TEST_RUNNER "")
include("${CMAKE_CURRENT_LIST_DIR}/${DEMO_PLATFORM}/Platform.cmake")
