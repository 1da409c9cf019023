# The release packages, made by CPack: a .tar.gz and a .deb of the Linux programs, a .zip of
# the Windows ones. Each holds the two programs, stripped, with README.md and LICENSE.

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "the windemo authors")
set(CPACK_PACKAGE_CONTACT "the windemo authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, a line at a time as Debian shows it (at most 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "areademo and guarddemo each describe a window by a one-character identifier"
       "and two dimensions, print one line that reports its area, then pause for a key"
       "as the Windows console does. Small and complete programs, made to be read and"
       "learnt from.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-windows-x86")
else()
  set(CPACK_GENERATOR TGZ DEB)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" demo_system)
  set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${demo_system}")
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# Runs in CPack before each generator: takes the packages' one timestamp from the last commit.
configure_file("${CMAKE_CURRENT_LIST_DIR}/cpack-project-config.cmake.in"
               "${PROJECT_BINARY_DIR}/cpack-project-config.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/cpack-project-config.cmake")
# Runs on the staged files: the layout of each kind of package, and the one timestamp.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack-stage.cmake")

include(CPack)
