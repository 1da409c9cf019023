# CHANGELOG.md, read once for all that is made from it: the version and release day of the
# build, and the packages' own changelogs. Each release is a heading "## VERSION (YYYY-MM-DD)",
# newest first, followed by its items, each a line "- text" continued on lines that begin with
# two spaces.

# A release day, YYYY-MM-DD, as mdoc's .Dd writes it ("December 22, 2026"), into output.
#   demo_mdoc_date(date output)
function(demo_mdoc_date date output)
  if(NOT date MATCHES "^([0-9]+)-([0-9]+)-([0-9]+)$")
    message(FATAL_ERROR "not a release day: ${date}")
  endif()
  set(months January February March April May June July August September October November
             December)
  math(EXPR month "${CMAKE_MATCH_2} - 1")
  math(EXPR day "${CMAKE_MATCH_3}")
  list(GET months ${month} month)
  set(${output} "${month} ${day}, ${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Reads the releases of a CHANGELOG.md into <prefix>_RELEASES, a list of the versions, newest
# first, and for each version <prefix>_DATE_<version>, and its items as <prefix>_ITEMS_<version>,
# their count, and <prefix>_ITEM_<version>_<n> from 1 on, each with its lines joined by "\n".
# (Items may hold semicolons, and so are no CMake list.)
#   demo_read_changelog(file prefix)
function(demo_read_changelog file prefix)
  file(STRINGS "${file}" lines)
  set(releases "")
  set(version "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
      set(version "${CMAKE_MATCH_1}")
      list(APPEND releases "${version}")
      set(${prefix}_DATE_${version} "${CMAKE_MATCH_2}" PARENT_SCOPE)
      set(count_${version} 0)
    elseif(line MATCHES "^## ")
      set(version "")
    elseif(version AND line MATCHES "^- (.*)$")
      math(EXPR count_${version} "${count_${version}} + 1")
      set(item_${version}_${count_${version}} "${CMAKE_MATCH_1}")
    elseif(version AND count_${version} GREATER 0 AND line MATCHES "^  (.*)$")
      string(APPEND item_${version}_${count_${version}} "\n${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT releases)
    message(FATAL_ERROR "${file} has no release heading \"## VERSION (YYYY-MM-DD)\"")
  endif()
  foreach(version IN LISTS releases)
    set(${prefix}_ITEMS_${version} ${count_${version}} PARENT_SCOPE)
    foreach(n RANGE 1 ${count_${version}})
      if(n GREATER 0)
        set(${prefix}_ITEM_${version}_${n} "${item_${version}_${n}}" PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
  set(${prefix}_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

# A release's items as text, a line each: each item after the bullet, its further lines after
# the indent.
#   demo_changelog_items(prefix version bullet indent output)
function(demo_changelog_items prefix version bullet indent output)
  set(text "")
  foreach(n RANGE 1 ${${prefix}_ITEMS_${version}})
    if(n GREATER 0)
      string(REPLACE "\n" "\n${indent}" item "${${prefix}_ITEM_${version}_${n}}")
      string(APPEND text "${bullet}${item}\n")
    endif()
  endforeach()
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# The parts of a date YYYY-MM-DD that the changelogs write: <prefix>_WEEKDAY and <prefix>_MONTH,
# their English abbreviations (Mon ... Sun, Jan ... Dec), <prefix>_DAY, the day of the month
# without a leading zero, and <prefix>_YEAR.
#   demo_date_parts(date prefix)
function(demo_date_parts date prefix)
  if(NOT date MATCHES "^([0-9]+)-([0-9]+)-([0-9]+)$")
    message(FATAL_ERROR "not a date YYYY-MM-DD: ${date}")
  endif()
  set(${prefix}_YEAR "${CMAKE_MATCH_1}" PARENT_SCOPE)
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(${prefix}_DAY "${day}" PARENT_SCOPE)
  # Sakamoto's rule, from the day of the week that each month begins on in a common year.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  math(EXPR weekday
       "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday)
  list(GET months ${index} month)
  set(${prefix}_WEEKDAY "${weekday}" PARENT_SCOPE)
  set(${prefix}_MONTH "${month}" PARENT_SCOPE)
endfunction()
