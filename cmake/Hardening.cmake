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
# WebAssembly has none of the machine code these options protect: it runs in the browser's
# sandbox, with its stack out of the program's reach.
if(DEMO_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT DEMO_SANITIZE
   AND NOT DEMO_OBJECT_FORMAT STREQUAL "WebAssembly")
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

  # Each option that applies to this build, unless the flags given set it.
  get_property(options GLOBAL PROPERTY DEMO_HARDENING_OPTIONS)
  foreach(name IN LISTS options)
    get_property(where GLOBAL PROPERTY DEMO_HARDENING_${name}_WHERE)
    if(name IN_LIST given OR (NOT where STREQUAL "" AND NOT (${where})))
      continue()
    endif()
    get_property(compile GLOBAL PROPERTY DEMO_HARDENING_${name}_COMPILE)
    get_property(link GLOBAL PROPERTY DEMO_HARDENING_${name}_LINK)
    target_compile_options(project_hardening INTERFACE ${compile})
    target_link_options(project_hardening INTERFACE ${link})
  endforeach()
endif()
