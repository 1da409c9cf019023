# The compiler's warnings, strict, for every target of the project: linked PRIVATE, so that
# nothing is set globally. Errors where asked, as CI asks.

option(DEMO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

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
