# The rule that tells which hardening options the flags given to a build already set, on a table
# of flags as distributions and users give them.
#   cmake -P flags_rule.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/HardeningFlags.cmake")

# Each row: its name, then the flags, the options they set, and those they turn off, each part
# after a "|".
set(rows
    "nothing given|||"
    "dpkg-buildflags|-g -O2 -ffile-prefix-map=/src=. -fstack-protector-strong -Wformat \
-Werror=format-security -Wdate-time -D_FORTIFY_SOURCE=2 -Wl,-z,relro|fortify stack_protector relro|"
    "dpkg-buildflags with bindnow|-fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wl,-z,relro \
-Wl,-z,now|fortify stack_protector relro now|"
    "linker words in one -Wl|-Wl,-z,relro,-z,now,-z,noexecstack|relro now noexecstack|"
    "linker words joined|-Wl,-zrelro -Wl,-znow|relro now|"
    "linker words by -Xlinker|-Xlinker -z -Xlinker lazy|now|now"
    "-z as its own flag|-z now|now|"
    "the last flag wins|-fstack-protector-strong -fno-stack-protector|stack_protector|stack_protector"
    "turned off, then on again|-fno-stack-protector -fstack-protector-strong|stack_protector|"
    "fortify undefined alone|-U_FORTIFY_SOURCE|fortify|fortify"
    "fortify undefined, then defined|-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3|fortify|"
    "fortify at level 0|-D_FORTIFY_SOURCE=0|fortify|fortify"
    "fortify without a level|-D_FORTIFY_SOURCE|fortify|"
    "assertions|-D_GLIBCXX_ASSERTIONS|assertions|"
    "assertions undefined|-U_GLIBCXX_ASSERTIONS|assertions|assertions"
    "a macro that only begins alike|-D_FORTIFY_SOURCE_LEVEL=2 -D_GLIBCXX_ASSERTIONS_ON|||"
    "stack protector for all|-fstack-protector-all|stack_protector|"
    "stack protector where asked only|-fstack-protector-explicit|stack_protector|stack_protector"
    "stack clash|-fno-stack-clash-protection|stack_clash|stack_clash"
    "CET|-fcf-protection=full|cf_protection|"
    "CET off|-fcf-protection=none|cf_protection|cf_protection"
    "branch protection|-mbranch-protection=standard|branch_protection|"
    "branch protection off|-mbranch-protection=none|branch_protection|branch_protection"
    "RELRO off|-Wl,-z,norelro|relro|relro"
    "executable stack|-Wl,-z,execstack|noexecstack|noexecstack"
    "Windows' loader flags|-Wl,--dynamicbase -Wl,--disable-nxcompat|dynamicbase nxcompat|nxcompat"
    "a path that holds a flag's words|-I/src/-fno-stack-protector -ffile-prefix-map=/x/-z/now=.|||")

set(failures "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 flags)
  list(GET row 2 expected_given)
  list(GET row 3 expected_off)
  string(REPLACE " " ";" expected_given "${expected_given}")
  string(REPLACE " " ";" expected_off "${expected_off}")
  demo_given_hardening("${flags}" given off)
  if(NOT given STREQUAL expected_given OR NOT off STREQUAL expected_off)
    string(APPEND failures "  ${name}: \"${flags}\" sets \"${given}\", turns off \"${off}\"; "
                           "expected \"${expected_given}\" and \"${expected_off}\"\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The hardening flags rule is wrong for:\n${failures}")
endif()
list(LENGTH rows count)
message(STATUS "all ${count} rows as expected")
