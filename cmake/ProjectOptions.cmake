# Build settings every target of the project links PRIVATE, so that nothing is set globally.

option(DEMO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(DEMO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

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

# The one place a target picks up the project's language level, warnings and sanitizers.
function(demo_apply_options target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_link_libraries(${target} PRIVATE project_warnings project_sanitizers)
endfunction()
