# Build settings every target of the project links PRIVATE, so that nothing is set globally.

include(CheckPIESupported)
check_pie_supported()

option(DEMO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(DEMO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DEMO_STATIC_PIE "Link the programs as static position-independent executables" OFF)
option(DEMO_STATIC "Link the programs statically, not as PIEs (for a C library without the \
static-PIE start file)" OFF)

add_library(project_warnings INTERFACE)
if(MSVC)
  target_compile_options(project_warnings INTERFACE /W4 /permissive-
                                                    $<$<BOOL:${DEMO_WARNINGS_AS_ERRORS}>:/WX>)
else()
  target_compile_options(
    project_warnings
    INTERFACE -Wall
              -Wextra
              -Wpedantic
              -Wconversion
              -Wsign-conversion
              -Wshadow
              -Wold-style-cast
              -Wnon-virtual-dtor
              $<$<BOOL:${DEMO_WARNINGS_AS_ERRORS}>:-Werror>)
endif()

add_library(project_sanitizers INTERFACE)
if(DEMO_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "DEMO_SANITIZE is for GCC and Clang")
  endif()
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  target_compile_options(project_sanitizers INTERFACE ${sanitizer_flags})
  target_link_options(project_sanitizers INTERFACE ${sanitizer_flags})
endif()

# The OpenSSF compiler hardening options, for every GCC and Clang build but the sanitizer one
# (the sanitizers bring checks and a runtime of their own that these would get in the way of).
add_library(project_hardening INTERFACE)
set(DEMO_HARDENED OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT DEMO_SANITIZE)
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

# The one place a target picks up the project's language level, warnings, sanitizers and
# hardening, and the source and build paths are kept out of what it builds.
function(demo_apply_options target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${target} PRIVATE project_warnings project_sanitizers project_hardening)
  if(NOT MSVC)
    target_compile_options(
      ${target} PRIVATE "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
                        "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
  endif()
  if(WIN32 AND NOT MSVC)
    # No link time in the header, so that a build of one commit always gives the same bytes.
    # The oldest Windows the programs load on is Vista (6.0): the C++ runtime's threads
    # library imports GetTickCount64, which Windows has only since then.
    target_link_options(
      ${target} PRIVATE LINKER:--no-insert-timestamp
      LINKER:--major-os-version,6,--minor-os-version,0
      LINKER:--major-subsystem-version,6,--minor-subsystem-version,0)
  endif()
endfunction()

# A program users run: linked as a static PIE where asked, so that it needs no shared library
# at run time and starts with no dynamic loader. Installed with its manual page, which lies
# beside its sources.
function(demo_add_program target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE host)
  demo_apply_options(${target})
  if((DEMO_STATIC_PIE OR DEMO_STATIC) AND (WIN32 OR DEMO_SANITIZE))
    message(FATAL_ERROR "DEMO_STATIC_PIE and DEMO_STATIC are for ELF hosts, without the "
                        "sanitizers")
  endif()
  if(DEMO_STATIC)
    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    target_link_options(${target} PRIVATE -static LINKER:--gc-sections)
  elseif(DEMO_STATIC_PIE)
    # CMake's own PIE link flag would make it a dynamic PIE, so the flags are given here.
    # Sections of their own let the linker leave out what the program never reaches, and
    # packed relative relocations, which Debian's linker makes for x86 alone, keep the
    # relocation pass at start-up short.
    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE)
    target_compile_options(${target} PRIVATE -fPIE -ffunction-sections -fdata-sections)
    target_link_options(${target} PRIVATE -static-pie LINKER:--gc-sections)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
      target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
    endif()
  endif()
  install(TARGETS ${target})
  install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/${target}.1"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endfunction()
