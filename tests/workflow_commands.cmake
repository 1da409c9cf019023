# Checks that each step the hosted workflow runs is a command that a person is given: a line of
# a shell block in README.md or docs/, one of .ci/run, or a command quoted in their text. So the
# workflow cannot drift from what a person runs, and holds no build or test logic of its own.
#   cmake -DSOURCE_DIR=... -P workflow_commands.cmake
# A step's command stands on its `run:` line; a block (`run: |`) is refused, being a script.

cmake_minimum_required(VERSION 3.25)

set(workflow "${SOURCE_DIR}/.github/workflows/ci.yml")
file(GLOB documents "${SOURCE_DIR}/docs/*.md")
list(PREPEND documents "${SOURCE_DIR}/README.md" "${SOURCE_DIR}/.ci/run")

# The commands the documents give: each line (a shell block's, or .ci/run's) without its
# indent and its trailing comment, and each quoted `command` of their text.
set(given "")
foreach(document IN LISTS documents)
  file(STRINGS "${document}" lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+#.*$" "" command "${line}")
    string(STRIP "${command}" command)
    if(NOT command STREQUAL "")
      list(APPEND given "${command}")
    endif()
    string(REGEX MATCHALL "`[^`]+`" quoted "${line}")
    list(TRANSFORM quoted REPLACE "^`(.*)`$" "\\1")
    list(APPEND given ${quoted})
  endforeach()
endforeach()

file(STRINGS "${workflow}" lines)
set(failures "")
set(steps 0)
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(NOT line MATCHES "^[ \t]*(- )?run:[ \t]*(.*)$")
    continue()
  endif()
  math(EXPR steps "${steps} + 1")
  string(STRIP "${CMAKE_MATCH_2}" command)
  if(command MATCHES "^[|>]")
    string(APPEND failures "  line ${number}: a script of its own, not a command people are "
                           "given\n")
  elseif(NOT command IN_LIST given)
    string(APPEND failures "  line ${number}: `${command}` is not given by README.md, docs/ or "
                           ".ci/run\n")
  endif()
endforeach()
if(steps EQUAL 0)
  string(APPEND failures "  no step runs anything\n")
endif()
if(failures)
  message(FATAL_ERROR "${workflow}:\n${failures}")
endif()
message(STATUS "each of the workflow's ${steps} commands is one that people are given")
