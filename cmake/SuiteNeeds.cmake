# What the suite needs and where it comes from, as scripts/needs.sh gives it to the scripts too:
#   demo_tool_packages  TOOL=PACKAGE for each command a part needs, with its Debian package
#   demo_test_locales   the locales the part tests needs, which the locale.* tests run in
#   demo_npm_home       where scripts/install-toolchains puts the npm packages, in a checkout
#   demo_install_hint   what a message about a missing tool says of where it comes from
# The table's lines lie between `suite_needs='` and `'`; the other two are plain assignments.

include_guard(GLOBAL)

file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../scripts/needs.sh" demo_needs_lines
     REGEX "^([a-z-]+ [^ ]+ [^ ]+|suite_needs='|'|npm_home=.*|install_hint=.*)$")
set(demo_tool_packages "")
set(demo_test_locales "")
set(demo_npm_home "")
set(demo_install_hint "")
set(demo_in_table FALSE)
foreach(line IN LISTS demo_needs_lines)
  if(line STREQUAL "suite_needs='")
    set(demo_in_table TRUE)
  elseif(line STREQUAL "'")
    set(demo_in_table FALSE)
  elseif(demo_in_table AND line MATCHES "^([a-z-]+) ([^ ]+) ([^ ]+)$")
    set(part "${CMAKE_MATCH_1}")
    set(what "${CMAKE_MATCH_2}")
    set(package "${CMAKE_MATCH_3}")
    if(what MATCHES "^locale:(.*)$")
      if(part STREQUAL "tests")
        list(APPEND demo_test_locales "${CMAKE_MATCH_1}")
      endif()
    elseif(NOT what MATCHES "^/")
      list(APPEND demo_tool_packages "${what}=${package}")
    endif()
  elseif(line MATCHES "^(npm_home|install_hint)='?([^']*)'?$")
    set(demo_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
foreach(fact IN ITEMS tool_packages test_locales npm_home install_hint)
  if("${demo_${fact}}" STREQUAL "")
    message(FATAL_ERROR "scripts/needs.sh gives no ${fact}")
  endif()
endforeach()
