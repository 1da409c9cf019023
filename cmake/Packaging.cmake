# The release packages, made by CPack: a .tar.gz and a .deb of the Linux programs, with an .rpm
# for x86-64 and 64-bit ARM where this machine has rpmbuild, a .zip of the Windows ones, and a
# .zip of the web pages. Each holds the declared programs, stripped where they are machine
# code, and beside them the layout that Install.cmake declares for it; this file only picks,
# for each generator, its layout, its name and its header. Beside the packages: SHA256SUMS,
# and, where asked and made from a git checkout, the source archive. DEMO_RELEASE_FILES lists
# those made; DEMO_TGZ_FILE, DEMO_DEB_FILE, DEMO_RPM_FILE, DEMO_ZIP_FILE, DEMO_WEB_ZIP_FILE and
# DEMO_SOURCE_ARCHIVE_FILE name each that belongs to this build, the .rpm with
# DEMO_RPM_ARCHITECTURE whether or not this machine can make it.

include(SourceDate)

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "the windemo authors")
set(CPACK_PACKAGE_CONTACT "${DEMO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, a line at a time as Debian shows it (at most 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Each program describes a window by a one-character identifier and two"
       "dimensions, prints one line that reports its area, then pauses for a key as"
       "the Windows console does. Small and complete programs, made to be read and"
       "learned from.")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

# Each generator packs the programs and its own layout, as one package.
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEMO_LAYOUT_TGZ archive)
set(CPACK_DEMO_LAYOUT_DEB deb)
set(CPACK_DEMO_LAYOUT_ZIP zip)
set(CPACK_DEMO_LAYOUT_RPM rpm)

# The platform's generators, and its packages' file names.
demo_platform_packages()
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${DEMO_DEB_ARCHITECTURE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DEMO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEMO_SYSTEM_PREFIX "${demo_system_prefix}")

set(CPACK_RPM_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_RPM_PACKAGE_RELEASE "${DEMO_RPM_RELEASE}")
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
set(CPACK_RPM_PACKAGE_ARCHITECTURE "${DEMO_RPM_ARCHITECTURE}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_RELOCATABLE OFF)
# Static programs need nothing of the system's; rpm's own rpmlib() needs it adds all the same.
set(CPACK_RPM_PACKAGE_AUTOREQ OFF)
set(CPACK_RPM_CHANGELOG_FILE "${PROJECT_BINARY_DIR}/packaging/rpm/changelog")
# The licence is marked as the licence; the directories the system owns are not the package's.
set(CPACK_RPM_USER_FILELIST "%license ${demo_system_prefix}/${demo_licences_dir}/LICENSE")
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    "${demo_system_prefix}/${demo_manual_dir}" "${demo_system_prefix}/${CMAKE_INSTALL_MANDIR}"
    "${demo_system_prefix}/${CMAKE_INSTALL_DATAROOTDIR}/licenses")
# Each catalogue is marked with its language, so that a system set to install only some
# languages leaves the others out; the locale folders are the system's.
if(DEMO_TRANSLATED_PROMPT)
  set(locales "${demo_system_prefix}/${CMAKE_INSTALL_LOCALEDIR}")
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION "${locales}")
  foreach(language IN LISTS DEMO_LANGUAGES)
    list(APPEND CPACK_RPM_USER_FILELIST
         "%lang(${language}) ${locales}/${language}/LC_MESSAGES/${DEMO_TEXT_DOMAIN}.mo")
    list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION "${locales}/${language}"
         "${locales}/${language}/LC_MESSAGES")
  endforeach()
endif()
# The same bytes whenever and wherever it is built: every time the commit's, no build host.
# No links under /usr/lib/.build-id either: those are for the debug symbols, which a stripped
# program has not.
string(JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE "%define use_source_date_epoch_as_buildtime 1"
       "%define clamp_mtime_to_source_date_epoch 1" "%define _buildhost reproducible"
       "%define _build_id_links none" "%define packager ${DEMO_PACKAGE_MAINTAINER}")

# The source archive: exactly the files of the commit checked out, under one folder, as git
# archive makes it (cmake/commit-time then holds the commit's time). Only a checkout of its own
# can make it; an unpacked archive builds its packages without.
option(DEMO_SOURCE_ARCHIVE "Make the source archive beside the packages" OFF)
if(DEMO_SOURCE_ARCHIVE)
  demo_is_own_checkout("${PROJECT_SOURCE_DIR}" own_checkout)
  if(own_checkout)
    set(DEMO_SOURCE_ARCHIVE_FILE "${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz")
    add_custom_target(
      source_archive ALL
      COMMAND git -C "${PROJECT_SOURCE_DIR}" archive --format=tar.gz
              "--prefix=${PROJECT_NAME}-${PROJECT_VERSION}/"
              "--output=${PROJECT_BINARY_DIR}/${DEMO_SOURCE_ARCHIVE_FILE}" HEAD
      COMMENT "Packing the commit's files into ${DEMO_SOURCE_ARCHIVE_FILE}"
      VERBATIM)
    list(APPEND DEMO_RELEASE_FILES "${DEMO_SOURCE_ARCHIVE_FILE}")
  else()
    message(STATUS "Not a git checkout of its own: no source archive")
  endif()
endif()

# Read by the CPack scripts below.
set(CPACK_DEMO_RELEASE_FILES ${DEMO_RELEASE_FILES})

# Runs in CPack before each generator: picks its layout, and takes the packages' one timestamp
# from the last commit.
configure_file("${CMAKE_CURRENT_LIST_DIR}/cpack/project-config.cmake.in"
               "${PROJECT_BINARY_DIR}/cpack-project-config.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/cpack-project-config.cmake")
# Runs on the staged files: gives them the one timestamp and the usual modes.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack/normalize.cmake")
# Run once each package is made: a .deb's members as dpkg-deb writes them, then SHA256SUMS
# beside the packages.
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack/deb-members.cmake"
                             "${CMAKE_CURRENT_LIST_DIR}/cpack/checksums.cmake")

include(CPack)
