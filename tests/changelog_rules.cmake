# The rules that read CHANGELOG.md for the build and the packages' changelogs, on tables: the
# day names of dates, and the releases and items of a changelog.
#   cmake -DSCRATCH=... -P changelog_rules.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/Changelog.cmake")

set(failures "")

# Each row: a date, and its weekday, day, month and year as the changelogs write them.
set(days
    "2026-12-22 Tue 22 Dec 2026"
    "2000-01-01 Sat 1 Jan 2000"
    "2024-02-29 Thu 29 Feb 2024"
    "2023-03-01 Wed 1 Mar 2023"
    "1999-12-31 Fri 31 Dec 1999"
    "2100-03-01 Mon 1 Mar 2100"
    "2026-07-05 Sun 5 Jul 2026")
foreach(row IN LISTS days)
  string(REPLACE " " ";" row "${row}")
  list(POP_FRONT row date)
  list(JOIN row " " expected)
  demo_date_parts("${date}" day)
  set(found "${day_WEEKDAY} ${day_DAY} ${day_MONTH} ${day_YEAR}")
  if(NOT found STREQUAL expected)
    string(APPEND failures "  ${date}: ${found}, not ${expected}\n")
  endif()
endforeach()

# A changelog of two releases, with an item over two lines, a semicolon, and text that is
# neither a heading nor an item.
file(MAKE_DIRECTORY "${SCRATCH}")
file(WRITE "${SCRATCH}/CHANGELOG.md"
     "# Changes\n\nSome words.\n\n## 1.1.0 (2027-01-05)\n\n- Two lines;\n  the second.\n"
     "- One line.\n\n## Unreleased notes\n\n- Not an item of a release.\n\n"
     "## 1.0.0 (2026-12-22)\n\n- First.\n")
demo_read_changelog("${SCRATCH}/CHANGELOG.md" cl)
string(CONCAT expected "releases=1.1.0;1.0.0|date 1.1.0=2027-01-05|items 1.1.0=2"
       "|item 1=Two lines;\nthe second.|item 2=One line."
       "|date 1.0.0=2026-12-22|items 1.0.0=1|item 1.0.0=First.")
string(CONCAT found "releases=${cl_RELEASES}|date 1.1.0=${cl_DATE_1.1.0}"
       "|items 1.1.0=${cl_ITEMS_1.1.0}"
       "|item 1=${cl_ITEM_1.1.0_1}|item 2=${cl_ITEM_1.1.0_2}"
       "|date 1.0.0=${cl_DATE_1.0.0}|items 1.0.0=${cl_ITEMS_1.0.0}|item 1.0.0=${cl_ITEM_1.0.0_1}")
if(NOT found STREQUAL expected)
  string(APPEND failures "  the changelog reads as\n    ${found}\n  not\n    ${expected}\n")
endif()
demo_changelog_items(cl 1.1.0 "  * " "    " items)
if(NOT items STREQUAL "  * Two lines;\n    the second.\n  * One line.\n")
  string(APPEND failures "  the items of 1.1.0 as text:\n${items}")
endif()

if(failures)
  message(FATAL_ERROR "The changelog rules are wrong for:\n${failures}")
endif()
message(STATUS "all dates and the changelog as expected")
