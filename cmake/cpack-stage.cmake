# Run by CPack on the staged files of each package, before it packs them. The installed layout
# keeps README.md and LICENSE in share/doc/windemo; an archive has them at its top, beside
# bin/, and a .deb has the licence where Debian looks for it.

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(docs "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")
if(NOT IS_DIRECTORY "${docs}")
  message(FATAL_ERROR "nothing staged in ${docs}")
endif()

# install() gives files their modes, but makes directories under the umask of whoever builds.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${stage}/*")
set(directories "${stage}")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND directories "${entry}")
  endif()
endforeach()
file(CHMOD ${directories} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(CPACK_GENERATOR STREQUAL "DEB")
  file(RENAME "${docs}/LICENSE" "${docs}/copyright")
else()
  file(RENAME "${docs}/README.md" "${stage}/README.md")
  file(RENAME "${docs}/LICENSE" "${stage}/LICENSE")
  file(REMOVE_RECURSE "${stage}/share")

  # An archive takes each entry's time from the file; the .deb generator takes it from
  # SOURCE_DATE_EPOCH itself.
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${stage}/*")
    execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} "${stage}"
                            ${entries} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
