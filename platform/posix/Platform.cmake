# The POSIX platforms: Linux, the BSDs, and macOS, whose programs are Mach-O. The programs do the
# pause themselves, at a terminal, in the user's language (this folder's sources); a release is
# a .tar.gz, a .deb and, for x86-64 and 64-bit ARM where this machine has rpmbuild, an .rpm.

# The programs read the catalogues themselves, with no gettext of the C library's.
set(DEMO_TRANSLATED_PROMPT ON)
set(DEMO_TREE_LAYOUT gnu)
if(APPLE)
  set(DEMO_OBJECT_FORMAT Mach-O)
else()
  set(DEMO_OBJECT_FORMAT ELF)
endif()
# The key decoding's tests, and its fuzzing; the C library's calls; the programs run as
# processes (tests/e2e/). Linux's programs may have a shim preloaded, and its glibc the
# hardening check's fixtures; the benchmarks time Linux programs.
set(DEMO_PLATFORM_TESTS key fuzz c_library)
set(DEMO_PLATFORM_TEST_FOLDERS e2e)
set(DEMO_PLATFORM_BENCHMARKS OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  list(APPEND DEMO_PLATFORM_TESTS call_shim hardening_fixtures)
  set(DEMO_PLATFORM_BENCHMARKS ON)
endif()

function(demo_platform_add_program target)
  install(TARGETS ${target} COMPONENT programs)
endfunction()

function(demo_platform_package_manual page)
  set(made "${PROJECT_BINARY_DIR}/packaging")
  get_filename_component(name "${page}" NAME)
  install(FILES "${page}" DESTINATION "${demo_archive_manual_dir}" COMPONENT archive
          EXCLUDE_FROM_ALL)
  demo_make_package_file("${made}/deb/${name}.gz" gzip DEPENDS "${page}" ARGS "-DINPUT=${page}")
  foreach(layout IN ITEMS deb rpm)
    install(FILES "${made}/deb/${name}.gz" DESTINATION "${demo_manual_dir}" COMPONENT ${layout}
            EXCLUDE_FROM_ALL)
  endforeach()
endfunction()

# The .deb has the licence as its copyright file, the .rpm marks it as the licence.
function(demo_platform_package_documents documents licence)
  set(made "${PROJECT_BINARY_DIR}/packaging")
  install(FILES ${documents} ${licence} DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
  demo_write_debian_changelog("${made}/deb/changelog")
  demo_make_package_file("${made}/deb/changelog.gz" gzip DEPENDS "${made}/deb/changelog"
                         ARGS "-DINPUT=${made}/deb/changelog")
  install(FILES ${documents} "${made}/deb/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}"
          COMPONENT deb EXCLUDE_FROM_ALL)
  install(FILES "${licence}" DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME copyright COMPONENT deb
          EXCLUDE_FROM_ALL)
  install(FILES ${documents} DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT rpm EXCLUDE_FROM_ALL)
  install(FILES "${licence}" DESTINATION "${demo_licences_dir}" COMPONENT rpm EXCLUDE_FROM_ALL)
  demo_write_rpm_changelog("${made}/rpm/changelog")
endfunction()

# What lintian is to set aside of the programs.
function(demo_platform_complete_layouts programs)
  if(NOT PROJECT_IS_TOP_LEVEL)
    return()
  endif()
  set(made "${PROJECT_BINARY_DIR}/packaging")
  demo_write_lintian_overrides("${made}/deb/overrides" "${programs}")
  if(EXISTS "${made}/deb/overrides")
    install(FILES "${made}/deb/overrides" DESTINATION "${demo_lintian_overrides_dir}"
            RENAME "${PROJECT_NAME}" COMPONENT deb EXCLUDE_FROM_ALL)
  endif()
endfunction()

macro(demo_platform_packages)
  set(CPACK_GENERATOR TGZ DEB)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${DEMO_PACKAGE_PROCESSOR}" system)
  set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${system}")
  set(CPACK_DEBIAN_FILE_NAME "${PROJECT_NAME}_${PROJECT_VERSION}_${DEMO_DEB_ARCHITECTURE}.deb")
  set(DEMO_TGZ_FILE "${CPACK_PACKAGE_FILE_NAME}.tar.gz")
  set(DEMO_DEB_FILE "${CPACK_DEBIAN_FILE_NAME}")
  set(DEMO_RELEASE_FILES "${DEMO_TGZ_FILE}" "${DEMO_DEB_FILE}")
  # Fedora, RHEL and openSUSE build for these two; not for 32-bit ARM.
  if(DEMO_PACKAGE_PROCESSOR MATCHES "^(x86_64|aarch64)$")
    set(DEMO_RPM_ARCHITECTURE "${DEMO_PACKAGE_PROCESSOR}")
    set(CPACK_RPM_FILE_NAME
        "${PROJECT_NAME}-${PROJECT_VERSION}-${DEMO_RPM_RELEASE}.${DEMO_RPM_ARCHITECTURE}.rpm")
    set(DEMO_RPM_FILE "${CPACK_RPM_FILE_NAME}")
    demo_find_tool(rpmbuild)
    if(DEMO_TOOL_rpmbuild)
      list(APPEND CPACK_GENERATOR RPM)
      list(APPEND DEMO_RELEASE_FILES "${DEMO_RPM_FILE}")
    else()
      message(STATUS "No rpmbuild: no ${DEMO_RPM_FILE} (${DEMO_INSTALL_HINT})")
    endif()
  endif()
endmacro()

function(demo_platform_installed_files output)
  demo_gnu_tree_files(files)
  set(${output} ${files} PARENT_SCOPE)
endfunction()
