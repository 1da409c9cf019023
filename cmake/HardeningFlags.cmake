# The hardening options, each declared once: where it applies, the compile and link options that
# turn it on, and the rule that tells whether the flags given to a build already set it, so that
# the project adds only the others. A distribution's choice stands, whichever way it went:
# "-D_FORTIFY_SOURCE=2" keeps level 2, and "-Wl,-z,lazy" keeps lazy binding.
#
#   demo_hardening_option(NAME [WHERE CONDITION...] SETS REGEX OFF REGEX
#                         [COMPILE OPTION...] [LINK OPTION...])
# WHERE is an if() condition on the build (all builds where there is none); SETS matches the
# flags that set the option, one flag at a time, OFF those of them that turn it off. Linker
# words are matched as "-zWORD" and "--WORD", however they were passed. The options are listed,
# in the order declared, in the global property DEMO_HARDENING_OPTIONS.
#
#   demo_given_hardening(FLAGS GIVEN OFF)
# FLAGS is one string of compiler and linker flags, as a shell would split them. GIVEN is set to
# the options that a flag sets, OFF to those of them that the last such flag turns off.

function(demo_hardening_option name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SETS;OFF" "WHERE;COMPILE;LINK")
  if(NOT arg_SETS OR NOT arg_OFF OR arg_UNPARSED_ARGUMENTS OR (NOT arg_COMPILE AND NOT arg_LINK))
    message(FATAL_ERROR "demo_hardening_option(${name}): a rule (SETS, OFF) and the options "
                        "(COMPILE, LINK) are what declare it")
  endif()
  set_property(GLOBAL APPEND PROPERTY DEMO_HARDENING_OPTIONS ${name})
  foreach(field IN ITEMS WHERE SETS OFF COMPILE LINK)
    set_property(GLOBAL PROPERTY DEMO_HARDENING_${name}_${field} "${arg_${field}}")
  endforeach()
endfunction()

# FORTIFY needs the optimiser; without it the C library warns and checks nothing. So it goes
# only where the build optimises, not into a Debug build nor one with no build type. It is
# undefined first, in case the compiler defines a level of its own.
demo_hardening_option(
  fortify
  SETS "^-[DU]_FORTIFY_SOURCE(=.*)?$"
  OFF "^(-U_FORTIFY_SOURCE|-D_FORTIFY_SOURCE=0)$"
  COMPILE "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
demo_hardening_option(assertions SETS "^-[DU]_GLIBCXX_ASSERTIONS(=.*)?$" OFF "^-U"
                      COMPILE -D_GLIBCXX_ASSERTIONS)
# On Windows, the stack protector's runtime (libssp) comes in at link time, statically like the
# rest.
demo_hardening_option(
  stack_protector
  SETS "^-f(no-)?stack-protector(-all|-strong|-explicit)?$"
  OFF "^-f(no-stack-protector|stack-protector-explicit)$"
  COMPILE -fstack-protector-strong
  LINK "$<$<STREQUAL:${DEMO_OBJECT_FORMAT},PE>:-fstack-protector-strong>")
# Windows' loader gives ASLR and DEP to programs marked for them, as the linker does by default:
# said here, so that they stay marked.
demo_hardening_option(
  dynamicbase
  WHERE DEMO_OBJECT_FORMAT STREQUAL "PE"
  SETS "^--(disable-)?dynamicbase$"
  OFF "^--disable-"
  LINK LINKER:--dynamicbase)
demo_hardening_option(
  nxcompat
  WHERE DEMO_OBJECT_FORMAT STREQUAL "PE"
  SETS "^--(disable-)?nxcompat$"
  OFF "^--disable-"
  LINK LINKER:--nxcompat)
# Control-flow protection where the processor has it: CET on x86, and on 64-bit ARM return
# addresses signed with pointer authentication and BTI landing pads.
demo_hardening_option(
  cf_protection
  WHERE NOT DEMO_OBJECT_FORMAT STREQUAL "PE" AND DEMO_PROCESSOR STREQUAL "x86"
  SETS "^-f(no-)?cf-protection(=.*)?$"
  OFF "^-f(no-cf-protection|cf-protection=none)$"
  COMPILE -fcf-protection=full)
demo_hardening_option(
  branch_protection
  WHERE NOT DEMO_OBJECT_FORMAT STREQUAL "PE" AND DEMO_PROCESSOR STREQUAL "arm64"
  SETS "^-mbranch-protection="
  OFF "=none$"
  COMPILE -mbranch-protection=standard)
# Apple's toolchain has neither of these: clang protects no Darwin stack from clashes, and
# Apple's linker, which makes every program a PIE with a stack that is not executable, takes no
# -z options.
demo_hardening_option(stack_clash WHERE DEMO_OBJECT_FORMAT STREQUAL "ELF"
                      SETS "^-f(no-)?stack-clash-protection$" OFF "^-fno-"
                      COMPILE -fstack-clash-protection)
demo_hardening_option(relro WHERE DEMO_OBJECT_FORMAT STREQUAL "ELF" SETS "^-z(no)?relro$"
                      OFF "^-znorelro$" LINK LINKER:-z,relro)
demo_hardening_option(now WHERE DEMO_OBJECT_FORMAT STREQUAL "ELF" SETS "^-z(now|lazy)$"
                      OFF "^-zlazy$" LINK LINKER:-z,now)
demo_hardening_option(noexecstack WHERE DEMO_OBJECT_FORMAT STREQUAL "ELF"
                      SETS "^-z(no)?execstack$" OFF "^-zexecstack$" LINK LINKER:-z,noexecstack)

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
  get_property(options GLOBAL PROPERTY DEMO_HARDENING_OPTIONS)
  foreach(name IN LISTS options)
    get_property(sets GLOBAL PROPERTY DEMO_HARDENING_${name}_SETS)
    get_property(turns_off GLOBAL PROPERTY DEMO_HARDENING_${name}_OFF)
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
