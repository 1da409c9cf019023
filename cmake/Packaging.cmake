# The release packages, made by CPack: a .tar.gz and a .deb of the Linux programs, a .zip of
# the Windows ones. Each holds the declared programs, stripped, with README.md, LICENSE and
# their manual pages. Beside them: SHA256SUMS, and, where asked and made from a git checkout,
# the source archive. DEMO_RELEASE_FILES lists them all; DEMO_TGZ_FILE, DEMO_DEB_FILE,
# DEMO_ZIP_FILE and DEMO_SOURCE_ARCHIVE_FILE name each where it is made.

include(SourceDate)

set(DEMO_PACKAGE_MAINTAINER
    "the windemo authors <authors@windemo.invalid>"
    CACHE STRING "The .deb's Maintainer, a name and an address")

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "the windemo authors")
set(CPACK_PACKAGE_CONTACT "${DEMO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, a line at a time as Debian shows it (at most 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "areademo and guarddemo each describe a window by a one-character identifier"
       "and two dimensions, print one line that reports its area, then pause for a key"
       "as the Windows console does. Small and complete programs, made to be read and"
       "learnt from.")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

# Debian's name for the target's architecture, not the build machine's.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(deb_architecture amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(deb_architecture arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
  set(deb_architecture armhf)
else()
  set(deb_architecture "${CMAKE_SYSTEM_PROCESSOR}")
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-windows-x86")
  set(DEMO_ZIP_FILE "${CPACK_PACKAGE_FILE_NAME}.zip")
  set(release_files "${DEMO_ZIP_FILE}")
else()
  set(CPACK_GENERATOR TGZ DEB)
  # The processor as its users name it: armhf for 32-bit ARM with hardware floating point.
  set(processor "${CMAKE_SYSTEM_PROCESSOR}")
  if(deb_architecture STREQUAL "armhf")
    set(processor armhf)
  endif()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${processor}" demo_system)
  set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${demo_system}")
  set(CPACK_DEBIAN_FILE_NAME "${PROJECT_NAME}_${PROJECT_VERSION}_${deb_architecture}.deb")
  set(DEMO_TGZ_FILE "${CPACK_PACKAGE_FILE_NAME}.tar.gz")
  set(DEMO_DEB_FILE "${CPACK_DEBIAN_FILE_NAME}")
  set(release_files "${DEMO_TGZ_FILE}" "${DEMO_DEB_FILE}")
endif()

set(DEMO_DEB_ARCHITECTURE "${deb_architecture}")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${deb_architecture}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DEMO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The source archive: exactly the files of the commit checked out, under one folder, as git
# archive makes it (cmake/commit-time then holds the commit's time). Only a checkout of its own
# can make it; an unpacked archive builds its packages without.
option(DEMO_SOURCE_ARCHIVE "Make the source archive beside the packages" OFF)
if(DEMO_SOURCE_ARCHIVE)
  demo_is_own_checkout("${PROJECT_SOURCE_DIR}" own_checkout)
  if(own_checkout)
    set(DEMO_SOURCE_ARCHIVE_FILE "${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz")
    set(source_archive "${DEMO_SOURCE_ARCHIVE_FILE}")
    add_custom_target(
      source_archive ALL
      COMMAND git -C "${PROJECT_SOURCE_DIR}" archive --format=tar.gz
              "--prefix=${PROJECT_NAME}-${PROJECT_VERSION}/"
              "--output=${PROJECT_BINARY_DIR}/${source_archive}" HEAD
      COMMENT "Packing the commit's files into ${source_archive}"
      VERBATIM)
    list(APPEND release_files "${source_archive}")
  else()
    message(STATUS "Not a git checkout of its own: no source archive")
  endif()
endif()

# Read by the CPack scripts below.
set(CPACK_DEMO_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
get_property(CPACK_DEMO_PROGRAMS GLOBAL PROPERTY DEMO_PROGRAMS)
set(CPACK_DEMO_READELF "${CMAKE_READELF}")
set(CPACK_DEMO_RELEASE_FILES ${release_files})
set(DEMO_RELEASE_FILES ${release_files})

# Runs in CPack before each generator: takes the packages' one timestamp from the last commit.
configure_file("${CMAKE_CURRENT_LIST_DIR}/cpack/project-config.cmake.in"
               "${PROJECT_BINARY_DIR}/cpack-project-config.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/cpack-project-config.cmake")
# Runs on the staged files: the layout of each kind of package, and the one timestamp.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack/stage.cmake")
# Runs once each package is made: SHA256SUMS beside them.
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack/checksums.cmake")

include(CPack)
