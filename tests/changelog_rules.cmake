# The rules that read CHANGELOG.md for the build and the packages' changelogs, on tables: the
# day names of dates, and the releases and items of a changelog.
#   cmake -DSCRATCH=... -P changelog_rules.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/Changelog.cmake")

set(failures "")

# Each row: a date, its weekday and its month.
set(days
    "2026-12-22 Tue Dec"
    "2000-01-01 Sat Jan"
    "2024-02-29 Thu Feb"
    "2023-03-01 Wed Mar"
    "1999-12-31 Fri Dec"
    "2100-03-01 Mon Mar"
    "2026-07-05 Sun Jul")
foreach(row IN LISTS days)
  string(REPLACE " " ";" row "${row}")
  list(GET row 0 date)
  list(GET row 1 expected_weekday)
  list(GET row 2 expected_month)
  demo_day_names("${date}" weekday month)
  if(NOT weekday STREQUAL expected_weekday OR NOT month STREQUAL expected_month)
    string(APPEND failures "  ${date}: ${weekday} ${month}, not ${expected_weekday} "
                           "${expected_month}\n")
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

if(failures)
  message(FATAL_ERROR "The changelog rules are wrong for:\n${failures}")
endif()
message(STATUS "all dates and the changelog as expected")
