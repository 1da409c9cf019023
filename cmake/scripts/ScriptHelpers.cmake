# What the project's `cmake -P` scripts (the checks, and those CPack runs) share.

# The checks read the words that the tools they run print (objdump's, Wine's, mandoc's): the
# tools print them in the C locale, whatever language the machine speaks.
set(ENV{LC_ALL} C)

# Runs a command and sets output to what it wrote to standard output; if it fails, the script
# fails, with what the command wrote to standard error.
#   demo_run(output COMMAND...)
function(demo_run output)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}): ${errors}")
  endif()
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# The value of key in the list of key=value entries named, or nothing.
#   demo_value_of(entries key output)
function(demo_value_of entries key output)
  set(found "")
  foreach(entry IN LISTS ${entries})
    if(entry MATCHES "^([^=]+)=(.*)$" AND CMAKE_MATCH_1 STREQUAL key)
      set(found "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(${output} "${found}" PARENT_SCOPE)
endfunction()
