# Run by CPack on the staged files of each package, before it packs them. The installed layout
# keeps README.md and LICENSE in share/doc/windemo and the manual pages in share/man/man1.
#   - A .deb has them where Debian looks: the licence as copyright, the pages compressed, and
#     beside them the Debian changelog, made from CHANGELOG.md, and lintian's overrides.
#   - An archive has README.md and LICENSE at its top, beside bin/, and the pages in man/:
#     as they are in the .tar.gz, rendered as text in the .zip, whose text files end their
#     lines in CR LF, as Windows' do.

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(prefix "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(docs "${prefix}/share/doc/${CPACK_PACKAGE_NAME}")
set(manuals "${prefix}/share/man/man1")
if(NOT IS_DIRECTORY "${docs}" OR NOT IS_DIRECTORY "${manuals}")
  message(FATAL_ERROR "nothing staged in ${docs} or ${manuals}")
endif()
file(GLOB pages "${manuals}/*.1")

# Compresses as Debian does: at the highest level, with no name or time in the header.
function(compress file)
  execute_process(COMMAND gzip -9 -n -f "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The Debian changelog of a native package: one entry for each release in CHANGELOG.md, dated
# by the day it gives, so that it is the same whenever it is built.
function(write_debian_changelog file)
  file(STRINGS "${CPACK_DEMO_SOURCE_DIR}/CHANGELOG.md" lines)
  set(text "")
  set(trailer "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
      string(APPEND text "${trailer}")
      execute_process(
        COMMAND date --utc --rfc-email --date "${CMAKE_MATCH_2}"
        OUTPUT_VARIABLE day
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      string(APPEND text "${CPACK_PACKAGE_NAME} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${day}\n\n")
    elseif(trailer AND line MATCHES "^- (.*)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(trailer AND line MATCHES "^  (.*)$")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  if(NOT trailer)
    message(FATAL_ERROR "no release in CHANGELOG.md")
  endif()
  string(REGEX REPLACE "\n\n$" "\n" text "${text}${trailer}")
  file(WRITE "${file}" "${text}")
endfunction()

# Text as Windows shows it, each line ended by CR LF.
function(to_crlf file)
  file(READ "${file}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${file}" "${text}")
endfunction()

# install() gives files their modes, but makes directories under the umask of whoever builds.
function(fix_directory_modes)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${stage}/*")
  set(directories "${stage}")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
      list(APPEND directories "${entry}")
    endif()
  endforeach()
  file(CHMOD ${directories} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
  file(RENAME "${docs}/LICENSE" "${docs}/copyright")
  foreach(page IN LISTS pages)
    compress("${page}")
  endforeach()
  write_debian_changelog("${docs}/changelog")
  compress("${docs}/changelog")
  # What lintian says of static programs that is not so of these, for each program as it was
  # linked.
  set(overrides "")
  foreach(program IN LISTS CPACK_DEMO_PROGRAMS)
    set(file "${prefix}/bin/${program}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${program} is not staged in ${prefix}/bin")
    endif()
    execute_process(COMMAND "${CPACK_DEMO_READELF}" --file-header --program-headers "${file}"
                    OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    if(headers MATCHES "\n +INTERP ")
      continue()
    elseif(headers MATCHES "Type: +DYN")
      # Static PIEs are ELF files of the shared-object type that need no library at all, not
      # even the C library; lintian takes them for shared libraries that lack one.
      string(APPEND overrides
             "# Static position-independent executables, not shared libraries: they need no "
             "library.\n${CPACK_PACKAGE_NAME}: shared-library-lacks-prerequisites "
             "[usr/bin/${program}]\n")
    else()
      # Static on purpose, as the release for every architecture is; Debian's armhf C library
      # has no start file for static PIEs, so these are static programs at fixed addresses.
      string(APPEND overrides
             "# Static on purpose, so that it runs on any Linux of this architecture: the C "
             "library has no static-PIE start file.\n${CPACK_PACKAGE_NAME}: "
             "statically-linked-binary [usr/bin/${program}]\n")
    endif()
  endforeach()
  if(overrides)
    file(MAKE_DIRECTORY "${prefix}/share/lintian/overrides")
    file(WRITE "${prefix}/share/lintian/overrides/${CPACK_PACKAGE_NAME}" "${overrides}")
  endif()
  fix_directory_modes()
else()
  file(RENAME "${docs}/README.md" "${stage}/README.md")
  file(RENAME "${docs}/LICENSE" "${stage}/LICENSE")
  file(MAKE_DIRECTORY "${stage}/man")
  if(CPACK_GENERATOR STREQUAL "ZIP")
    find_program(MANDOC mandoc)
    if(NOT MANDOC)
      message(FATAL_ERROR "The .zip carries the manual pages as text, rendered by mandoc "
                          "(scripts/install-toolchains installs it)")
    endif()
    string(ASCII 8 backspace)
    foreach(page IN LISTS pages)
      get_filename_component(name "${page}" NAME_WE)
      execute_process(COMMAND "${MANDOC}" -T ascii "-Ios=${CPACK_PACKAGE_NAME}" "${page}"
                      OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
      # Bold and underlined letters are overstruck; a text file has the letters alone.
      string(REGEX REPLACE ".${backspace}" "" text "${text}")
      file(WRITE "${stage}/man/${name}.txt" "${text}")
      to_crlf("${stage}/man/${name}.txt")
    endforeach()
    to_crlf("${stage}/README.md")
    to_crlf("${stage}/LICENSE")
  else()
    foreach(page IN LISTS pages)
      get_filename_component(name "${page}" NAME)
      file(RENAME "${page}" "${stage}/man/${name}")
    endforeach()
  endif()
  file(REMOVE_RECURSE "${stage}/share")
  fix_directory_modes()

  # An archive takes each entry's time from the file; the .deb generator takes it from
  # SOURCE_DATE_EPOCH itself.
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${stage}/*")
    execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} "${stage}"
                            ${entries} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
