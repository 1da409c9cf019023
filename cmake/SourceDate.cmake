# When the sources were committed, for the packages' one timestamp, wherever the sources lie:
# in a git checkout of their own, or unpacked from the source archive, which carries the time
# in cmake/commit-time (git writes it there as it makes the archive; see .gitattributes).

# Whether dir is the top of a git checkout of its own. git answers for any repository that
# holds a folder, and sources unpacked or vendored inside another repository must not take
# that repository's history for theirs.
function(demo_is_own_checkout dir output)
  execute_process(
    COMMAND git -C "${dir}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status
    ERROR_QUIET)
  set(own OFF)
  if(status STREQUAL "0")
    file(REAL_PATH "${dir}" dir)
    file(REAL_PATH "${top}" top)
    if(dir STREQUAL top)
      set(own ON)
    endif()
  endif()
  set(${output} ${own} PARENT_SCOPE)
endfunction()

# The commit time in seconds since 1970, or nothing when neither git nor the archive's file
# can tell it.
function(demo_commit_time dir output)
  set(time "")
  demo_is_own_checkout("${dir}" own)
  if(own)
    execute_process(
      COMMAND git -C "${dir}" log -1 --format=%ct
      OUTPUT_VARIABLE time
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
  elseif(EXISTS "${dir}/cmake/commit-time")
    file(STRINGS "${dir}/cmake/commit-time" time LIMIT_COUNT 1)
  endif()
  if(NOT time MATCHES "^[0-9]+$")
    set(time "")
  endif()
  set(${output} "${time}" PARENT_SCOPE)
endfunction()
