# README's table of programs, a row a program: "| `NAME` | what it does | its output |".
include_guard(GLOBAL)

# What the table says a program does, without Markdown's backticks, into output; nothing where
# the table has no row for the program.
#   demo_readme_says(README PROGRAM OUTPUT)
function(demo_readme_says readme program output)
  file(STRINGS "${readme}" rows REGEX "^\\| `${program}` \\| ")
  set(does "")
  if(rows)
    list(GET rows 0 row)
    string(REGEX REPLACE "^\\| `${program}` \\| ([^|]*[^ |]) *\\|.*$" "\\1" does "${row}")
    string(REPLACE "`" "" does "${does}")
  endif()
  set(${output} "${does}" PARENT_SCOPE)
endfunction()
