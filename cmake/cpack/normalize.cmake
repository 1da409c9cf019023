# Run by CPack on the staged files of each package, before it packs them: what the package
# records of each file is then the same whoever builds it, and whenever.

# install() gives files their modes, but makes directories under the umask of whoever builds.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
set(directories "${CPACK_TEMPORARY_DIRECTORY}")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND directories "${entry}")
  endif()
endforeach()
file(CHMOD ${directories} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
           GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# An archive takes each entry's time from the file; the .deb generator takes it from
# SOURCE_DATE_EPOCH itself.
if(NOT CPACK_GENERATOR STREQUAL "DEB" AND DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH}
                          "${CPACK_TEMPORARY_DIRECTORY}" ${entries} COMMAND_ERROR_IS_FATAL ANY)
endif()
