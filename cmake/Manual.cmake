# Each program's manual page: its own part, NAME.1 beside its sources (the page's header and what
# the program itself does), then what every program's page shares, cmake/templates/common.1.in (the
# pause, the environment and files, the exit status, the examples). The build fills in each fact
# from the one place that keeps it: the date from CHANGELOG.md, the report line from the program's
# declaration, the prompt from platform/pause_prompt.h, a key's quiet time from
# platform/posix/console.cpp, and the other programs from the list of programs.

include_guard(GLOBAL)

set(demo_manual_common "${CMAKE_CURRENT_LIST_DIR}/templates/common.1.in")
set(demo_quiet_source "${PROJECT_SOURCE_DIR}/platform/posix/console.cpp")

# The time a key may take to arrive whole, as a page gives it in seconds: "0.1".
file(STRINGS "${demo_quiet_source}" quiet_line REGEX "key_quiet_nanoseconds = ")
if(NOT quiet_line MATCHES "key_quiet_nanoseconds = ([0-9']+)")
  message(FATAL_ERROR "platform/posix/console.cpp gives no key_quiet_nanoseconds = N;")
endif()
string(REPLACE "'" "" quiet_ns "${CMAKE_MATCH_1}")
math(EXPR quiet_left "${quiet_ns} % 1000000")
if(NOT quiet_left EQUAL 0)
  message(FATAL_ERROR "key_quiet_nanoseconds is not whole milliseconds: ${quiet_ns}")
endif()
math(EXPR quiet_whole "${quiet_ns} / 1000000000")
math(EXPR quiet_fraction "${quiet_ns} / 1000000 % 1000 + 1000")
string(SUBSTRING "${quiet_fraction}" 1 3 quiet_fraction)
string(REGEX REPLACE "0+$" "" quiet_fraction "${quiet_fraction}")
set(DEMO_MANUAL_QUIET_SECONDS "${quiet_whole}")
if(NOT quiet_fraction STREQUAL "")
  string(APPEND DEMO_MANUAL_QUIET_SECONDS ".${quiet_fraction}")
endif()

# A text as a line of a literal display shows it: a backslash written as one, and a leading
# '.' or "'" kept from being read as a request.
function(demo_mdoc_literal text output)
  string(REPLACE "\\" "\\e" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# The page of a program, into output, from its own part, page:
#   demo_configure_manual(program page report output)
function(demo_configure_manual program page report output)
  set(PROGRAM ${program})
  demo_mdoc_date("${DEMO_RELEASE_DATE}" RELEASE_DAY)
  set(MANUAL_QUIET_SECONDS "${DEMO_MANUAL_QUIET_SECONDS}")
  # The prompt as the pause shows it, and as an argument of a macro, where a lone '.' would be
  # taken for punctuation.
  string(STRIP "${DEMO_PAUSE_PROMPT}" shown)
  demo_mdoc_literal("${shown}" MANUAL_PROMPT_SHOWN)
  string(REPLACE "\\" "\\e" MANUAL_PROMPT "${shown}")
  string(REGEX REPLACE "(^| )\\." "\\1\\\\&." MANUAL_PROMPT "${MANUAL_PROMPT}")
  demo_mdoc_literal("${report}" MANUAL_REPORT)

  file(READ "${page}" text)
  file(READ "${demo_manual_common}" common)
  string(APPEND text "${common}")
  get_property(programs GLOBAL PROPERTY DEMO_PROGRAMS)
  list(REMOVE_ITEM programs ${program})
  list(TRANSFORM programs PREPEND ".Xr ")
  list(TRANSFORM programs APPEND " 1")
  list(JOIN programs " ,\n" MANUAL_SEE_ALSO)
  if(MANUAL_SEE_ALSO STREQUAL "")
    string(REPLACE ".Sh SEE ALSO\n@MANUAL_SEE_ALSO@\n" "" text "${text}")
  endif()
  file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY)
  set_property(
    DIRECTORY "${PROJECT_SOURCE_DIR}"
    APPEND
    PROPERTY CMAKE_CONFIGURE_DEPENDS "${page}" "${demo_manual_common}" "${demo_quiet_source}")
endfunction()
