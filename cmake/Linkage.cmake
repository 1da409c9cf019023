# How the programs users run are linked: one choice, DEMO_LINKAGE.
#   dynamic     against the shared C and C++ libraries, as a PIE (the default)
#   static      needing no shared library, at a fixed address: for a C library that has no
#               start file for static PIEs (Debian's armhf)
#   static-pie  needing no shared library, not even the loader, at a random address
# A Windows build keeps dynamic here: its toolchain links every program statically.

set(demo_linkages dynamic static static-pie)
list(JOIN demo_linkages ", " demo_linkages_text)
set(DEMO_LINKAGE
    dynamic
    CACHE STRING "How the programs are linked: one of ${demo_linkages_text}")
set_property(CACHE DEMO_LINKAGE PROPERTY STRINGS ${demo_linkages})
if(NOT DEMO_LINKAGE IN_LIST demo_linkages)
  message(FATAL_ERROR "DEMO_LINKAGE is \"${DEMO_LINKAGE}\": it must be one of "
                      "${demo_linkages_text}")
endif()
if(NOT DEMO_LINKAGE STREQUAL "dynamic" AND (DEMO_OBJECT_FORMAT STREQUAL "PE" OR DEMO_SANITIZE))
  message(FATAL_ERROR "DEMO_LINKAGE ${DEMO_LINKAGE} is for ELF hosts, without the sanitizers")
endif()

# What the programs are, as linked: DEMO_PROGRAMS_STATIC, needing no shared library (Zig links
# musl programs so by itself), and DEMO_PROGRAMS_PIE, loaded at a random address.
set(DEMO_PROGRAMS_STATIC OFF)
if(NOT DEMO_LINKAGE STREQUAL "dynamic" OR DEMO_ZIG_TARGET MATCHES "-musl$")
  set(DEMO_PROGRAMS_STATIC ON)
endif()
set(DEMO_PROGRAMS_PIE ON)
if(DEMO_LINKAGE STREQUAL "static")
  set(DEMO_PROGRAMS_PIE OFF)
endif()

# Links one program as DEMO_LINKAGE says.
function(demo_link_program target)
  if(DEMO_LINKAGE STREQUAL "static")
    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    target_link_options(${target} PRIVATE -static LINKER:--gc-sections)
  elseif(DEMO_LINKAGE STREQUAL "static-pie")
    # CMake's own PIE link flag would make it a dynamic PIE, so the flags are given here.
    # Sections of their own let the linker leave out what the program never reaches, and
    # packed relative relocations, which Debian's linker makes for x86 alone, keep the
    # relocation pass at start-up short.
    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE)
    target_compile_options(${target} PRIVATE -fPIE -ffunction-sections -fdata-sections)
    target_link_options(${target} PRIVATE -static-pie LINKER:--gc-sections)
    if(DEMO_PROCESSOR STREQUAL "x86")
      target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
    endif()
  endif()
endfunction()
