# The 32-bit Windows console, the programs' home. The pause is the command interpreter's own
# (this folder's source), which speaks the language Windows is set to; a release is a .zip, its
# text files in CR LF and the manual pages as text.

set(DEMO_TRANSLATED_PROMPT OFF)
set(DEMO_TREE_LAYOUT gnu)
set(DEMO_OBJECT_FORMAT PE)
# The programs themselves, as Windows runs them (tests/windows/): under Wine where they are
# built on Linux.
set(DEMO_PLATFORM_TESTS "")
set(DEMO_PLATFORM_TEST_FOLDERS windows)
set(DEMO_PLATFORM_BENCHMARKS OFF)
set(DEMO_TEST_RUNNER wine)
if(CMAKE_CROSSCOMPILING)
  include("${CMAKE_CURRENT_LIST_DIR}/Wine.cmake")
endif()
# What every target's header says (project_windows).
include("${CMAKE_CURRENT_LIST_DIR}/WindowsVersion.cmake")
set(DEMO_PLATFORM_OPTIONS project_windows)

function(demo_platform_add_program target)
  install(TARGETS ${target} COMPONENT programs)
endfunction()

function(demo_platform_package_manual page)
  # mandoc renders the page as text; without it the programs build all the same, and only
  # packing the .zip fails, saying why.
  find_program(DEMO_MANDOC mandoc)
  if(DEMO_MANDOC)
    get_filename_component(stem "${page}" NAME_WE)
    set(text "${PROJECT_BINARY_DIR}/packaging/zip/${stem}.txt")
    demo_make_package_file("${text}" text-page DEPENDS "${page}"
                           ARGS "-DINPUT=${page}" "-DMANDOC=${DEMO_MANDOC}" "-DOS=${PROJECT_NAME}")
    install(FILES "${text}" DESTINATION "${demo_archive_manual_dir}" COMPONENT zip
            EXCLUDE_FROM_ALL)
  else()
    set(why "The .zip carries the manual pages as text, rendered by mandoc, which this build "
            "did not find (${DEMO_INSTALL_HINT})")
    install(CODE "message(FATAL_ERROR \"${why}\")" COMPONENT zip EXCLUDE_FROM_ALL)
  endif()
endfunction()

function(demo_platform_package_documents documents licence)
  set(texts "")
  foreach(file IN LISTS documents licence)
    get_filename_component(name "${file}" NAME)
    set(text "${PROJECT_BINARY_DIR}/packaging/zip/${name}")
    demo_make_package_file("${text}" crlf DEPENDS "${file}" ARGS "-DINPUT=${file}")
    list(APPEND texts "${text}")
  endforeach()
  install(FILES ${texts} DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
endfunction()

function(demo_platform_complete_layouts programs)
endfunction()

macro(demo_platform_packages)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-windows-x86")
  set(DEMO_ZIP_FILE "${CPACK_PACKAGE_FILE_NAME}.zip")
  set(DEMO_RELEASE_FILES "${DEMO_ZIP_FILE}")
endmacro()

function(demo_platform_installed_files output)
  demo_gnu_tree_files(files)
  set(${output} ${files} PARENT_SCOPE)
endfunction()
