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

# The Installed-Size of a data member's entries as dpkg-gencontrol reckons it: each regular file
# and link by its size in KiB, rounded up, and every other entry as 1 KiB. CPack's own reckoning
# (CMake 3.31, Debian 13's) counts a folder by its size on the file system it was staged on,
# 4 KiB on ext4 and less on tmpfs, and so gives another package wherever the build tree lies.
function(demo_installed_size data output)
  set(ENV{LC_ALL} C)
  execute_process(COMMAND tar -tvf "${data}" OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" lines "${listing}")
  set(kibibytes 0)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^(.)[^ ]+ +[^ ]+ +([0-9]+) +[^ ]+ +[^ ]+ +(.*)$")
      continue()
    endif()
    set(type "${CMAKE_MATCH_1}")
    set(size "${CMAKE_MATCH_2}")
    set(name "${CMAKE_MATCH_3}")
    if(name STREQUAL "./")
      continue()
    elseif(type STREQUAL "l" AND name MATCHES " -> (.*)$")
      string(LENGTH "${CMAKE_MATCH_1}" size)
    elseif(NOT type STREQUAL "-")
      set(size 1024)
    endif()
    math(EXPR kibibytes "${kibibytes} + (${size} + 1023) / 1024")
  endforeach()
  set(${output} ${kibibytes} PARENT_SCOPE)
endfunction()

# Writes the package's Installed-Size into its control member, where CPack reckoned another:
# that member is packed again as CPack packs it (owner root, the members' own order and modes,
# SOURCE_DATE_EPOCH's time, gzip without a name or a time), and the other members keep their
# bytes.
function(demo_set_installed_size archive)
  set(work "${archive}.control")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/files")
  # The second member, after debian-binary: its header's place and its size.
  file(READ "${archive}" first LIMIT 60 OFFSET 8)
  string(SUBSTRING "${first}" 48 10 first_size)
  string(STRIP "${first_size}" first_size)
  math(EXPR control_header "8 + 60 + ${first_size} + ${first_size} % 2")
  file(READ "${archive}" header LIMIT 60 OFFSET ${control_header})
  string(SUBSTRING "${header}" 0 16 name)
  string(STRIP "${name}" name)
  string(SUBSTRING "${header}" 48 10 control_size)
  string(STRIP "${control_size}" control_size)
  if(NOT name STREQUAL "control.tar.gz")
    message(FATAL_ERROR "${archive}: its second member is ${name}, not control.tar.gz")
  endif()
  math(EXPR control_at "${control_header} + 60")
  math(EXPR rest_at "${control_at} + ${control_size} + ${control_size} % 2")
  execute_process(
    COMMAND dd "if=${archive}" "of=${work}/old.tar.gz" bs=1 "skip=${control_at}"
            "count=${control_size}" COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET ERROR_QUIET)
  # The data member follows, whatever it is compressed with: tar tells by its bytes. Its own
  # size leaves out the byte that pads a member of odd size, which no decompressor would take.
  file(READ "${archive}" data_header LIMIT 60 OFFSET ${rest_at})
  string(SUBSTRING "${data_header}" 48 10 data_size)
  string(STRIP "${data_size}" data_size)
  math(EXPR data_from "${rest_at} + 60 + 1")
  execute_process(COMMAND tail -c +${data_from} "${archive}" COMMAND head -c ${data_size}
                  OUTPUT_FILE "${work}/data" COMMAND_ERROR_IS_FATAL ANY)
  demo_installed_size("${work}/data" kibibytes)
  execute_process(COMMAND tar -xpzf "${work}/old.tar.gz" -C "${work}/files"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND tar -tzf "${work}/old.tar.gz" OUTPUT_FILE "${work}/order"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(READ "${work}/files/control" control)
  if(NOT control MATCHES "\nInstalled-Size: ([0-9]+)\n")
    message(FATAL_ERROR "${archive}: its control file has no Installed-Size")
  endif()
  if(CMAKE_MATCH_1 EQUAL kibibytes)
    file(REMOVE_RECURSE "${work}")
    return()
  endif()
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kibibytes}\n" control
                       "${control}")
  file(WRITE "${work}/files/control" "${control}")
  # Each entry's time is SOURCE_DATE_EPOCH, as CPack gives it, where there is one: a file's own
  # time is the rewrite's, and a clock set otherwise (faketime) changes what stat says of it.
  set(time "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time "--mtime=@$ENV{SOURCE_DATE_EPOCH}")
  endif()
  execute_process(
    COMMAND tar --format=gnu --owner=root:0 --group=root:0 ${time} --no-recursion -C
            "${work}/files" -T "${work}/order" -cf -
    COMMAND gzip -9 -n
    OUTPUT_FILE "${work}/new.tar.gz" COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE "${work}/new.tar.gz" new_size)
  string(SUBSTRING "${header}" 0 48 before_size)
  string(SUBSTRING "${new_size}          " 0 10 size_field)
  file(WRITE "${work}/header" "${before_size}${size_field}`\n")
  file(WRITE "${work}/padding" "")
  math(EXPR odd "${new_size} % 2")
  if(odd)
    file(WRITE "${work}/padding" "\n")
  endif()
  execute_process(COMMAND head -c ${control_header} "${archive}" OUTPUT_FILE "${work}/head"
                  COMMAND_ERROR_IS_FATAL ANY)
  math(EXPR rest_from "${rest_at} + 1")
  execute_process(COMMAND tail -c +${rest_from} "${archive}" OUTPUT_FILE "${work}/rest"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND cat "${work}/head" "${work}/header" "${work}/new.tar.gz" "${work}/padding"
            "${work}/rest"
    OUTPUT_FILE "${archive}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${work}")
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    demo_set_installed_size("${package}")
    demo_normalize_ar_members("${package}")
  endif()
endforeach()
