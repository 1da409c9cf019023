# Tests that need a tool of this machine's: always registered, so that none vanishes where the
# tool is missing. There such a test reports Skipped, naming what it needs; scripts/check
# --strict, as CI runs it, fails on any test that was skipped.

include_guard(GLOBAL)

# Where the tools the suite needs come from, for every message that names a missing one.
set(DEMO_INSTALL_HINT "scripts/install-toolchains installs it")

# Finds a tool for the checks by any of its names into DEMO_TOOL_<name>.
function(demo_find_tool name)
  find_program(DEMO_TOOL_${name} NAMES ${name} ${ARGN})
endfunction()

# A test in place of one that cannot run on this machine, which lacks what is said.
function(demo_add_missing name missing)
  add_test(NAME ${name} COMMAND "${CMAKE_COMMAND}" "-DCHECK=${name}" "-DMISSING=${missing}" -P
                                "${DEMO_MISSING_SCRIPT}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: no ")
endfunction()

#   demo_add_check(NAME name [NEEDS tool...] [LABELS label...] [PROPERTIES ...] COMMAND ...)
# Each tool NEEDS names was looked for with demo_find_tool, and the command may use its path,
# ${DEMO_TOOL_<tool>}.
function(demo_add_check)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "NEEDS;LABELS;PROPERTIES;COMMAND")
  set(missing "")
  foreach(tool IN LISTS arg_NEEDS)
    if(NOT DEMO_TOOL_${tool})
      list(APPEND missing "${tool}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " and " missing)
    demo_add_missing(${arg_NAME} "${missing} (${DEMO_INSTALL_HINT})")
  else()
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
    if(arg_PROPERTIES)
      set_tests_properties(${arg_NAME} PROPERTIES ${arg_PROPERTIES})
    endif()
  endif()
  if(arg_LABELS)
    set_tests_properties(${arg_NAME} PROPERTIES LABELS "${arg_LABELS}")
  endif()
endfunction()

set(DEMO_MISSING_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/missing-tool.cmake")

# The tools that read what was built, for every check: DEMO_TOOL_objdump, DEMO_TOOL_readelf
# (ELF hosts only) and DEMO_TOOL_nm, listed by name in DEMO_READ_TOOLS. Disassembly is GNU
# objdump's, which names the PLT entries that calls go through, as LLVM's does not, but for
# Mach-O, which only LLVM's reads. ELF headers are GNU readelf's, which reads every processor's,
# whichever readelf the toolchain came with: LLVM's writes some fields otherwise.
if(CMAKE_OBJDUMP MATCHES "llvm-objdump" AND NOT APPLE)
  demo_find_tool(objdump)
else()
  set(DEMO_TOOL_objdump "${CMAKE_OBJDUMP}")
endif()
set(DEMO_TOOL_nm "${CMAKE_NM}")
set(DEMO_READ_TOOLS objdump nm)
if(NOT APPLE AND NOT WIN32)
  demo_find_tool(readelf)
  list(APPEND DEMO_READ_TOOLS readelf)
endif()
