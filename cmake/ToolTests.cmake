# Tests that need a tool of this machine's: always registered, so that none vanishes where the
# tool is missing. There such a test reports Skipped, naming what it needs; with
# DEMO_REQUIRE_TOOLS, as scripts/check --strict and so CI configure every build, configure fails
# instead, saying the same.

include_guard(GLOBAL)

option(DEMO_REQUIRE_TOOLS
       "Fail configure where a check's tool or locale is missing, instead of skipping the check"
       OFF)

include("${CMAKE_CURRENT_LIST_DIR}/SuiteNeeds.cmake")

# Where the tools the suite needs come from, for every message that names a missing one.
set(DEMO_INSTALL_HINT "${demo_install_hint}")

# The Debian package of each tool that a check may need, or where else it comes from.
list(APPEND demo_tool_packages "playwright=npm's playwright-core" "axe=npm's axe-core")

# A tool by its name, and where it comes from, for a message: "mandoc (Debian's mandoc)".
#   demo_tool_and_package(tool output)
function(demo_tool_and_package tool output)
  set(text "${tool}")
  foreach(entry IN LISTS demo_tool_packages)
    if(entry MATCHES "^${tool}=(npm's .*)$")
      set(text "${tool} (${CMAKE_MATCH_1})")
    elseif(entry MATCHES "^${tool}=(.*)$")
      set(text "${tool} (Debian's ${CMAKE_MATCH_1})")
    endif()
  endforeach()
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# Finds a tool for the checks by any of its names into DEMO_TOOL_<name>.
function(demo_find_tool name)
  find_program(DEMO_TOOL_${name} NAMES ${name} ${ARGN})
endfunction()

# A test in place of one that cannot run on this machine, which lacks what is said: Skipped,
# saying so, or, with DEMO_REQUIRE_TOOLS, a failed configure that says the same. HOST says that
# what is lacking is a host of another kind, which no install brings: that test stays Skipped.
#   demo_add_missing(name missing [HOST])
function(demo_add_missing name missing)
  set(reason "no ${missing} on this machine")
  if(NOT "${ARGN}" STREQUAL "HOST")
    string(APPEND reason ": ${DEMO_INSTALL_HINT}")
    if(DEMO_REQUIRE_TOOLS)
      message(FATAL_ERROR "${name}: ${reason} (DEMO_REQUIRE_TOOLS is ON)")
    endif()
  endif()
  add_test(NAME ${name} COMMAND "${CMAKE_COMMAND}" "-DCHECK=${name}" "-DREASON=${reason}" -P
                                "${DEMO_MISSING_SCRIPT}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: no ")
endfunction()

# The languages that a check which reads a tool's words runs in as well, to show that it reads
# them in any: those scripts/install-toolchains generates. Which of them this machine has is
# what `locale -a` lists when the build is configured (it spells "et_EE.UTF-8" "et_EE.utf8"):
# configure again after generating one.
set(DEMO_TEST_LOCALES
    "${demo_test_locales}"
    CACHE STRING "The locales that the locale.* tests run checks in")
set(demo_locales_present "")
find_program(DEMO_TOOL_locale locale)
if(DEMO_TOOL_locale)
  execute_process(COMMAND "${DEMO_TOOL_locale}" -a OUTPUT_VARIABLE available ERROR_QUIET)
  string(TOLOWER "${available}" available)
  string(REPLACE "-" "" available "${available}")
  string(REPLACE "\n" ";" available "${available}")
  foreach(locale IN LISTS DEMO_TEST_LOCALES)
    string(TOLOWER "${locale}" spelled)
    string(REPLACE "-" "" spelled "${spelled}")
    if(spelled IN_LIST available)
      list(APPEND demo_locales_present "${locale}")
    endif()
  endforeach()
endif()

#   demo_add_check(NAME name [NEEDS tool...] [LABELS label...] [IN_LOCALES] [PROPERTIES ...]
#                  COMMAND ...)
# Each tool NEEDS names was looked for with demo_find_tool, and the command may use its path,
# ${DEMO_TOOL_<tool>}. IN_LOCALES adds the same check run in each of DEMO_TEST_LOCALES, as
# locale.<language>.<name> (label locale, and the check's own but reads-build, whose set is
# fixed); where this machine lacks the locale, it reports Skipped.
function(demo_add_check)
  cmake_parse_arguments(PARSE_ARGV 0 arg "IN_LOCALES" "NAME" "NEEDS;LABELS;PROPERTIES;COMMAND")
  set(missing "")
  foreach(tool IN LISTS arg_NEEDS)
    if(NOT DEMO_TOOL_${tool})
      demo_tool_and_package(${tool} named)
      list(APPEND missing "${named}")
    endif()
  endforeach()
  list(JOIN missing " and " missing)
  demo_add_check_as(${arg_NAME} "${missing}" "${arg_LABELS}")
  if(arg_IN_LOCALES)
    set(labels ${arg_LABELS})
    list(REMOVE_ITEM labels reads-build)
    foreach(locale IN LISTS DEMO_TEST_LOCALES)
      string(REGEX REPLACE "\\..*$" "" language "${locale}")
      set(name locale.${language}.${arg_NAME})
      if(missing)
        set(lacks "${missing}")
      elseif(locale IN_LIST demo_locales_present)
        set(lacks "")
      else()
        set(lacks "locale ${locale}")
      endif()
      demo_add_check_as(${name} "${lacks}" "locale;${labels}")
      if(lacks STREQUAL "")
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "LC_ALL=${locale}")
      endif()
    endforeach()
  endif()
endfunction()

# demo_add_check's test itself, under a name, or in its place one that says what is missing.
macro(demo_add_check_as name lacking labels)
  if("${lacking}" STREQUAL "")
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
    if(arg_PROPERTIES)
      set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
    endif()
  else()
    demo_add_missing(${name} "${lacking}")
  endif()
  if(NOT "${labels}" STREQUAL "")
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endmacro()

set(DEMO_MISSING_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/scripts/missing-tool.cmake")

# The tools that read what was built, for every check: DEMO_TOOL_objdump, DEMO_TOOL_readelf (but for
# Mach-O and PE programs) and DEMO_TOOL_nm, listed by name in DEMO_READ_TOOLS. Disassembly is GNU
# objdump's, which names the PLT entries that calls go through, as LLVM's does not, but for Mach-O,
# which only LLVM's reads. ELF headers are GNU readelf's, which reads every processor's, whichever
# readelf the toolchain came with: LLVM's writes some fields otherwise.
if(CMAKE_OBJDUMP MATCHES "llvm-objdump" AND NOT DEMO_OBJECT_FORMAT STREQUAL "Mach-O")
  demo_find_tool(objdump)
else()
  set(DEMO_TOOL_objdump "${CMAKE_OBJDUMP}")
endif()
set(DEMO_TOOL_nm "${CMAKE_NM}")
set(DEMO_READ_TOOLS objdump nm)
if(NOT DEMO_OBJECT_FORMAT MATCHES "^(Mach-O|PE)$")
  demo_find_tool(readelf)
  list(APPEND DEMO_READ_TOOLS readelf)
endif()
