# The OpenSSF compiler hardening options, for every GCC and Clang build but the sanitizer one
# (the sanitizers bring checks and a runtime of their own that these would get in the way of).
# With DEMO_HARDENING off the project adds none of its own, and a distribution's flags
# (dpkg-buildflags) decide alone. DEMO_HARDENED tells whether the project hardened the build.

option(DEMO_HARDENING "Add the project's own hardening flags" ON)

add_library(project_hardening INTERFACE)
set(DEMO_HARDENED OFF)
if(DEMO_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT DEMO_SANITIZE)
  set(DEMO_HARDENED ON)
  # FORTIFY needs the optimiser; without it the C library warns and checks nothing. It is
  # undefined first, in case the compiler defines a level of its own.
  target_compile_options(
    project_hardening INTERFACE "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>"
                                -D_GLIBCXX_ASSERTIONS -fstack-protector-strong)
  if(WIN32)
    # The stack protector's runtime (libssp) comes in at link time, statically like the rest.
    # Windows' loader gives ASLR and DEP to programs marked for them, as the linker does by
    # default: said here, so that they stay marked.
    target_link_options(project_hardening INTERFACE -fstack-protector-strong
                        LINKER:--dynamicbase LINKER:--nxcompat)
  else()
    # Control-flow protection where the processor has it: CET on x86, and on 64-bit ARM
    # return addresses signed with pointer authentication and BTI landing pads.
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
      target_compile_options(project_hardening INTERFACE -fcf-protection=full)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
      target_compile_options(project_hardening INTERFACE -mbranch-protection=standard)
    endif()
    # Apple's toolchain has neither: clang protects no Darwin stack from clashes, and Apple's
    # linker, which makes every program a PIE with a stack that is not executable, takes no
    # -z options.
    if(NOT APPLE)
      target_compile_options(project_hardening INTERFACE -fstack-clash-protection)
      target_link_options(project_hardening INTERFACE LINKER:-z,relro LINKER:-z,now
                          LINKER:-z,noexecstack)
    endif()
  endif()
endif()
