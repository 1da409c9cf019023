# AddressSanitizer and UndefinedBehaviorSanitizer, where asked, for every target of the project.

option(DEMO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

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
