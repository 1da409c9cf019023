# Which hardening options the flags given to a build already set, so that the project adds only
# the others. A distribution's choice stands, whichever way it went: "-D_FORTIFY_SOURCE=2" keeps
# level 2, and "-Wl,-z,lazy" keeps lazy binding.
#
#   demo_given_hardening(FLAGS GIVEN OFF)
# FLAGS is one string of compiler and linker flags, as a shell would split them. GIVEN is set to
# the options that a flag sets, OFF to those of them that the last such flag turns off. The
# options: fortify, assertions, stack_protector, stack_clash, cf_protection, branch_protection,
# relro, now, noexecstack, dynamicbase, nxcompat.

# Each option, in three words: its name, the pattern of the flags that set it, and that of those
# that turn it off. Linker words are matched as "-zWORD" and "--WORD", however they were passed.
set(DEMO_HARDENING_FLAG_RULES
    "fortify ^-[DU]_FORTIFY_SOURCE(=.*)?$ ^(-U_FORTIFY_SOURCE|-D_FORTIFY_SOURCE=0)$"
    "assertions ^-[DU]_GLIBCXX_ASSERTIONS(=.*)?$ ^-U"
    "stack_protector ^-f(no-)?stack-protector(-all|-strong|-explicit)?$ \
^-f(no-stack-protector|stack-protector-explicit)$"
    "stack_clash ^-f(no-)?stack-clash-protection$ ^-fno-"
    "cf_protection ^-f(no-)?cf-protection(=.*)?$ ^-f(no-cf-protection|cf-protection=none)$"
    "branch_protection ^-mbranch-protection= =none$"
    "relro ^-z(no)?relro$ ^-znorelro$"
    "now ^-z(now|lazy)$ ^-zlazy$"
    "noexecstack ^-z(no)?execstack$ ^-zexecstack$"
    "dynamicbase ^--(disable-)?dynamicbase$ ^--disable-"
    "nxcompat ^--(disable-)?nxcompat$ ^--disable-")

function(demo_given_hardening flags given_output off_output)
  separate_arguments(arguments UNIX_COMMAND "${flags}")
  # The words the linker sees, one a word, after the compiler's own flags.
  set(words "")
  set(linker_next OFF)
  set(z_next OFF)
  foreach(argument IN LISTS arguments)
    if(linker_next)
      set(parts "${argument}")
      set(linker_next OFF)
    elseif(argument STREQUAL "-Xlinker")
      set(linker_next ON)
      continue()
    elseif(argument MATCHES "^-Wl,(.*)$")
      string(REPLACE "," ";" parts "${CMAKE_MATCH_1}")
    else()
      set(parts "${argument}")
    endif()
    foreach(part IN LISTS parts)
      if(z_next)
        list(APPEND words "-z${part}")
        set(z_next OFF)
      elseif(part STREQUAL "-z")
        set(z_next ON)
      else()
        list(APPEND words "${part}")
      endif()
    endforeach()
  endforeach()

  set(given "")
  set(off "")
  foreach(rule IN LISTS DEMO_HARDENING_FLAG_RULES)
    string(REPLACE " " ";" rule "${rule}")
    list(GET rule 0 name)
    list(GET rule 1 sets)
    list(GET rule 2 turns_off)
    # The last flag of the option is the one the compiler or linker goes by.
    set(last "")
    foreach(word IN LISTS words)
      if(word MATCHES "${sets}")
        set(last "${word}")
      endif()
    endforeach()
    if(NOT last STREQUAL "")
      list(APPEND given ${name})
      if(last MATCHES "${turns_off}")
        list(APPEND off ${name})
      endif()
    endif()
  endforeach()
  set(${given_output} "${given}" PARENT_SCOPE)
  set(${off_output} "${off}" PARENT_SCOPE)
endfunction()
