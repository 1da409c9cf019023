# Run by CPack after each package it makes: SHA256SUMS beside the packages lists every release
# file of this build that is there, in sha256sum's format, so that `sha256sum -c SHA256SUMS`
# in that folder checks them all. Written anew each time, it is whole once the last is made.

# The package just made is still in CPack's own folder; it is copied beside the rest after.
set(sums "")
foreach(name IN LISTS CPACK_DEMO_RELEASE_FILES)
  set(path "${CPACK_PACKAGE_DIRECTORY}/${name}")
  foreach(made IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(made_name "${made}" NAME)
    if(made_name STREQUAL name)
      set(path "${made}")
    endif()
  endforeach()
  if(EXISTS "${path}")
    file(SHA256 "${path}" hash)
    string(APPEND sums "${hash}  ${name}\n")
  endif()
endforeach()
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${sums}")
