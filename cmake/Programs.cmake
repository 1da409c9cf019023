# The project's targets: what every one of them links, and the programs users run, each
# declared once with the facts that the tests, the install and the packages read.

include(CheckPIESupported)
check_pie_supported()

include(Processor)
include(Warnings)
include(Sanitizers)
include(Hardening)
include(Linkage)
include(Manual)

# The one place a target picks up the project's language level, warnings, sanitizers,
# hardening and its platform's options, and the source and build paths are kept out of what it
# builds.
function(demo_apply_options target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${target} PRIVATE project_warnings project_sanitizers project_hardening
                                          ${DEMO_PLATFORM_OPTIONS})
  if(NOT MSVC)
    target_compile_options(
      ${target} PRIVATE "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
                        "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
  endif()
endfunction()

# The programs, from the top CMakeLists.txt: each NAME is a folder whose CMakeLists.txt declares
# the program NAME with demo_add_program. The list is the global property DEMO_PROGRAMS, set
# before any folder is read, so that whatever reads it sees every program; once they are all
# declared, the layouts that list them (a web site's pages among them) are completed.
#   demo_programs(NAME...)
function(demo_programs)
  set_property(GLOBAL PROPERTY DEMO_PROGRAMS ${ARGN})
  foreach(program IN LISTS ARGN)
    add_subdirectory(${program})
    if(NOT TARGET ${program})
      message(FATAL_ERROR "${program}/CMakeLists.txt declares no program ${program} "
                          "(demo_add_program)")
    endif()
  endforeach()
  demo_complete_layouts()
endfunction()

# A program users run, from its folder's CMakeLists.txt:
#   demo_add_program(NAME SOURCE... REPORT "the line it writes" TESTS TEST_SOURCE...)
# Its manual page's own part, NAME.1, lies beside its sources, with @RELEASE_DAY@ for its date;
# the build completes the page (man/NAME.1, which Install.cmake installs) as Manual.cmake says.
# The TESTS are GoogleTest sources of its own record's tests, which the test suite builds into
# NAME_cwin_tests.
# The program must be in demo_programs' list. Its target carries DEMO_REPORT, DEMO_MANUAL and
# DEMO_TESTS, the tests' full paths.
function(demo_add_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REPORT" "TESTS")
  if(NOT arg_REPORT OR NOT arg_UNPARSED_ARGUMENTS OR NOT arg_TESTS)
    message(FATAL_ERROR "demo_add_program(${target} SOURCE... REPORT \"line\" TESTS SOURCE...)")
  endif()
  get_property(listed GLOBAL PROPERTY DEMO_PROGRAMS)
  if(NOT target IN_LIST listed)
    message(FATAL_ERROR "${target} is not in the list of programs: add it to demo_programs() in "
                        "CMakeLists.txt, in place of its add_subdirectory")
  endif()
  list(TRANSFORM arg_TESTS PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set(page "${CMAKE_CURRENT_SOURCE_DIR}/${target}.1")
  if(NOT EXISTS "${page}")
    message(FATAL_ERROR "${target} has no manual page: ${page}")
  endif()
  set(manual "${PROJECT_BINARY_DIR}/man/${target}.1")
  demo_configure_manual(${target} "${page}" "${arg_REPORT}" "${manual}")
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE platform)
  demo_apply_options(${target})
  demo_link_program(${target})
  set_target_properties(${target} PROPERTIES DEMO_REPORT "${arg_REPORT}" DEMO_MANUAL "${manual}"
                                             DEMO_TESTS "${arg_TESTS}")
  demo_platform_add_program(${target})
  demo_install_manual("${manual}")
endfunction()
