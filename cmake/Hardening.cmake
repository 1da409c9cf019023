# The OpenSSF compiler hardening options, for every GCC and Clang build but the sanitizer one
# (the sanitizers bring checks and a runtime of their own that these would get in the way of).
# Where the flags given to the build (CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS, which
# CXXFLAGS and LDFLAGS fill, and for the build type) already set one of these options, as a
# distribution's do, that setting stands and the project adds only the others. With
# DEMO_HARDENING off it adds none.
# DEMO_HARDENED tells whether the build is hardened as the project has it: the project added
# its options, and no flag given turned one of them off.

include(HardeningFlags)

option(DEMO_HARDENING "Add the hardening options that the flags given to the build lack" ON)

add_library(project_hardening INTERFACE)
set(DEMO_HARDENED OFF)
if(DEMO_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT DEMO_SANITIZE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  set(flags_given "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
  string(APPEND flags_given " ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")
  demo_given_hardening("${flags_given}" given turned_off)
  if(given)
    list(JOIN given ", " given_text)
    message(STATUS "Hardening: the flags given set ${given_text}; the project adds the rest")
  endif()
  set(DEMO_HARDENED ON)
  if(turned_off)
    list(JOIN turned_off ", " turned_off_text)
    message(STATUS "Hardening: the flags given turn off ${turned_off_text}; no hardening check")
    set(DEMO_HARDENED OFF)
  endif()

  # Adds the compile and link options of one hardening option, unless the flags given set it.
  function(harden name)
    cmake_parse_arguments(PARSE_ARGV 1 option "" "" "COMPILE;LINK")
    if(NOT name IN_LIST given)
      target_compile_options(project_hardening INTERFACE ${option_COMPILE})
      target_link_options(project_hardening INTERFACE ${option_LINK})
    endif()
  endfunction()

  # FORTIFY needs the optimiser; without it the C library warns and checks nothing. It is
  # undefined first, in case the compiler defines a level of its own.
  harden(fortify COMPILE "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
  harden(assertions COMPILE -D_GLIBCXX_ASSERTIONS)
  if(WIN32)
    # The stack protector's runtime (libssp) comes in at link time, statically like the rest.
    # Windows' loader gives ASLR and DEP to programs marked for them, as the linker does by
    # default: said here, so that they stay marked.
    harden(stack_protector COMPILE -fstack-protector-strong LINK -fstack-protector-strong)
    harden(dynamicbase LINK LINKER:--dynamicbase)
    harden(nxcompat LINK LINKER:--nxcompat)
  else()
    harden(stack_protector COMPILE -fstack-protector-strong)
    # Control-flow protection where the processor has it: CET on x86, and on 64-bit ARM
    # return addresses signed with pointer authentication and BTI landing pads.
    if(DEMO_PROCESSOR STREQUAL "x86")
      harden(cf_protection COMPILE -fcf-protection=full)
    elseif(DEMO_PROCESSOR STREQUAL "arm64")
      harden(branch_protection COMPILE -mbranch-protection=standard)
    endif()
    # Apple's toolchain has neither: clang protects no Darwin stack from clashes, and Apple's
    # linker, which makes every program a PIE with a stack that is not executable, takes no
    # -z options.
    if(NOT APPLE)
      harden(stack_clash COMPILE -fstack-clash-protection)
      harden(relro LINK LINKER:-z,relro)
      harden(now LINK LINKER:-z,now)
      harden(noexecstack LINK LINKER:-z,noexecstack)
    endif()
  endif()
endif()
