# Run by CPack after each package it makes, before SHA256SUMS is written. CPack's .deb takes
# each ar member's owner and mode from the temporary file it packed, as the umask of whoever
# builds made it (0664 under an umask of 0002); dpkg-deb writes every member as root's, 0644,
# whatever the umask. So are these, rewritten in place in each member's header.

# An ar header is 60 bytes of text: name (16), time (12), owner (6), group (6), mode (8), size
# (10), then "`\n"; a member's data follows, padded to an even length.
function(demo_normalize_ar_members archive)
  file(SIZE "${archive}" archive_size)
  file(READ "${archive}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${archive} is not an ar archive")
  endif()
  set(fields "${archive}.owner-and-mode")
  # Owner 0, group 0, mode 100644, each left-aligned in its field.
  file(WRITE "${fields}" "0     0     100644  ")
  set(offset 8)
  while(offset LESS archive_size)
    file(READ "${archive}" header OFFSET ${offset} LIMIT 60)
    string(LENGTH "${header}" length)
    if(NOT length EQUAL 60 OR NOT header MATCHES "`\n$")
      message(FATAL_ERROR "${archive}: no ar header at byte ${offset}")
    endif()
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    math(EXPR fields_at "${offset} + 28")
    execute_process(COMMAND dd "of=${archive}" bs=1 "seek=${fields_at}" conv=notrunc
                    INPUT_FILE "${fields}" OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(REMOVE "${fields}")
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    demo_normalize_ar_members("${package}")
  endif()
endforeach()
