# README's table of programs has a row for each program of the build's list.
#   cmake -DREADME=README.md -DPROGRAMS="a;b" -P check_readme.cmake

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/ReadmeTable.cmake")

set(failures "")
foreach(program IN LISTS PROGRAMS)
  demo_readme_says("${README}" ${program} does)
  if(does STREQUAL "")
    string(APPEND failures "  ${program}: no row \"| `${program}` | what it does | ... |\"\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "README.md's table of programs lacks programs of demo_programs():\n"
                      "${failures}")
endif()
list(LENGTH PROGRAMS count)
message(STATUS "README.md's table has a row for each of the ${count} programs")
