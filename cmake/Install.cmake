# What is installed where, in each layout: tree (what `cmake --install` makes), archive (the
# .tar.gz), zip, deb and rpm, whose files docs/releases.md lists. The programs are the install
# component "programs", in every layout; each package's layout is a component of its own, which
# only CPack installs (Packaging.cmake picks it for its generator). The tree is laid out here,
# as the platform's DEMO_TREE_LAYOUT says; its packages' layouts, the platform's Platform.cmake
# declares. The files that a layout holds and the source does not have as it stands are made by
# the build, in packaging/LAYOUT/.

include(Changelog)
include(ToolTests)

set(DEMO_PACKAGE_MAINTAINER
    "the windemo authors <authors@windemo.invalid>"
    CACHE STRING "The packages' maintainer, a name and an address")
# The .rpm's release: how many times this version has been packaged.
set(DEMO_RPM_RELEASE 1)

# Where a system package (.deb, .rpm) installs.
set(demo_system_prefix /usr)
set(demo_manual_dir "${CMAKE_INSTALL_MANDIR}/man1")
set(demo_archive_manual_dir man)
set(demo_lintian_overrides_dir "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides")
set(demo_licences_dir "${CMAKE_INSTALL_DATAROOTDIR}/licenses/${PROJECT_NAME}")
set(demo_package_files_script "${CMAKE_CURRENT_LIST_DIR}/scripts/package-files.cmake")

# A file of a layout made by the build: OUTPUT, from DEPENDS, by package-files.cmake doing
# what MAKE says, with the arguments given. Each is made by a target of its own, in the
# directory that declares it (a program's page, in the program's).
function(demo_make_package_file output make)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS;ARGS")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DMAKE=${make}" "-DOUTPUT=${output}" ${arg_ARGS} -P
            "${demo_package_files_script}"
    DEPENDS ${arg_DEPENDS} "${demo_package_files_script}"
    VERBATIM)
  file(RELATIVE_PATH name "${PROJECT_BINARY_DIR}" "${output}")
  string(MAKE_C_IDENTIFIER "${name}" name)
  add_custom_target(${name} ALL DEPENDS "${output}")
endfunction()

# A program's manual page, in every layout of the platform's: demo_add_program calls it for
# each program, in whatever order the programs are declared. A site has none: a page's own text
# tells what it does.
#   demo_install_manual(PAGE)
function(demo_install_manual page)
  if(DEMO_TREE_LAYOUT STREQUAL "gnu")
    install(FILES "${page}" DESTINATION "${demo_manual_dir}" COMPONENT tree)
  endif()
  if(PROJECT_IS_TOP_LEVEL)
    demo_platform_package_manual("${page}")
  endif()
endfunction()

# The documents and the licence, in every layout of the platform's:
#   demo_install_documents(DOCUMENTS FILE... LICENSE_FILE FILE)
# The files are the source's, named from its top.
function(demo_install_documents)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "LICENSE_FILE" "DOCUMENTS")
  if(NOT arg_DOCUMENTS OR NOT arg_LICENSE_FILE OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "demo_install_documents(DOCUMENTS FILE... LICENSE_FILE FILE)")
  endif()
  set(documents ${arg_DOCUMENTS})
  list(TRANSFORM documents PREPEND "${PROJECT_SOURCE_DIR}/")
  set(licence "${PROJECT_SOURCE_DIR}/${arg_LICENSE_FILE}")
  set_property(GLOBAL PROPERTY DEMO_DOCUMENTS_INSTALLED ON)
  set(destination "${CMAKE_INSTALL_DOCDIR}")
  if(DEMO_TREE_LAYOUT STREQUAL "site")
    set(destination .)
  endif()
  install(FILES ${documents} ${licence} DESTINATION "${destination}" COMPONENT tree)
  if(PROJECT_IS_TOP_LEVEL)
    demo_platform_package_documents("${documents}" "${licence}")
  endif()
endfunction()

# What the layouts hold once the programs are declared: demo_programs calls it; the documents
# come first.
function(demo_complete_layouts)
  get_property(programs GLOBAL PROPERTY DEMO_PROGRAMS)
  get_property(documents GLOBAL PROPERTY DEMO_DOCUMENTS_INSTALLED)
  if(NOT programs OR NOT documents)
    message(FATAL_ERROR "The layouts need the documents (demo_install_documents) declared "
                        "before the programs (demo_programs)")
  endif()
  demo_platform_complete_layouts("${programs}")
endfunction()

# What `cmake --install` puts where in the tree that GNUInstallDirs lays out (bin/, share/):
# the documents, each program and its manual page, and the catalogues where the programs read
# them.
#   demo_gnu_tree_files(OUTPUT)
function(demo_gnu_tree_files output)
  set(files "share/doc/${PROJECT_NAME}/LICENSE" "share/doc/${PROJECT_NAME}/README.md")
  get_property(programs GLOBAL PROPERTY DEMO_PROGRAMS)
  foreach(program IN LISTS programs)
    list(APPEND files "bin/${program}${CMAKE_EXECUTABLE_SUFFIX}" "share/man/man1/${program}.1")
  endforeach()
  if(DEMO_TRANSLATED_PROMPT)
    foreach(language IN LISTS DEMO_LANGUAGES)
      list(APPEND files
           "${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES/${DEMO_TEXT_DOMAIN}.mo")
    endforeach()
  endif()
  set(${output} ${files} PARENT_SCOPE)
endfunction()

# Writes text to a file where the file does not hold it already, so that what is made from the
# file is made again only when the text changes.
function(demo_write_if_changed file text)
  file(WRITE "${file}.new" "${text}")
  configure_file("${file}.new" "${file}" COPYONLY)
  file(REMOVE "${file}.new")
endfunction()

# A package's changelog, from CHANGELOG.md: an entry for each release, newest first, dated by
# the day it gives, so that it is the same whenever it is built. ENTRY is the entry's text,
# with @VERSION@, @ITEMS@ (the items, each after BULLET, its further lines after INDENT),
# @MAINTAINER@ and the day's @WEEKDAY@, @DAY@, @MONTH@ and @YEAR@ in it; entries are parted by
# a blank line.
#   demo_write_changelog(file entry bullet indent)
function(demo_write_changelog file entry bullet indent)
  demo_read_changelog("${PROJECT_SOURCE_DIR}/CHANGELOG.md" changelog)
  set(MAINTAINER "${DEMO_PACKAGE_MAINTAINER}")
  # Text, not lists: the entries may hold semicolons.
  set(text "")
  foreach(VERSION IN LISTS changelog_RELEASES)
    if(NOT text STREQUAL "")
      string(APPEND text "\n")
    endif()
    demo_changelog_items(changelog "${VERSION}" "${bullet}" "${indent}" ITEMS)
    demo_date_parts("${changelog_DATE_${VERSION}}" day)
    set(WEEKDAY "${day_WEEKDAY}")
    set(DAY "${day_DAY}")
    set(MONTH "${day_MONTH}")
    set(YEAR "${day_YEAR}")
    string(CONFIGURE "${entry}" configured @ONLY)
    string(APPEND text "${configured}")
  endforeach()
  demo_write_if_changed("${file}" "${text}")
endfunction()

# The Debian changelog of a native package.
function(demo_write_debian_changelog file)
  string(CONCAT entry "${PROJECT_NAME} (@VERSION@) unstable; urgency=medium\n\n@ITEMS@\n"
         " -- @MAINTAINER@  @WEEKDAY@, @DAY@ @MONTH@ @YEAR@ 00:00:00 +0000\n")
  demo_write_changelog("${file}" "${entry}" "  * " "    ")
endfunction()

# The .rpm's changelog, which rpm keeps in the package's header.
function(demo_write_rpm_changelog file)
  string(CONCAT entry "* @WEEKDAY@ @MONTH@ @DAY@ @YEAR@ @MAINTAINER@ - "
         "@VERSION@-${DEMO_RPM_RELEASE}\n@ITEMS@")
  demo_write_changelog("${file}" "${entry}" "- " "  ")
endfunction()

# What lintian says of static programs that is not so of these, for the programs as they are
# linked: no file where they are dynamic.
function(demo_write_lintian_overrides file programs)
  set(overrides "")
  foreach(program IN LISTS programs)
    set(installed "${demo_system_prefix}/${CMAKE_INSTALL_BINDIR}/${program}")
    string(REGEX REPLACE "^/" "" installed "${installed}")
    if(DEMO_PROGRAMS_STATIC AND DEMO_PROGRAMS_PIE)
      # Static PIEs are ELF files of the shared-object type that need no library at all, not
      # even the C library; lintian takes them for shared libraries that lack one.
      string(APPEND overrides
             "# Static position-independent executables, not shared libraries: they need no "
             "library.\n${PROJECT_NAME}: shared-library-lacks-prerequisites "
             "[${installed}]\n")
    elseif(DEMO_PROGRAMS_STATIC)
      # Static on purpose, as the release for every architecture is; Debian's armhf C library
      # has no start file for static PIEs, so these are static programs at fixed addresses.
      string(APPEND overrides
             "# Static on purpose, so that it runs on any Linux of this architecture: the C "
             "library has no static-PIE start file.\n${PROJECT_NAME}: "
             "statically-linked-binary [${installed}]\n")
    endif()
  endforeach()
  if(overrides)
    demo_write_if_changed("${file}" "${overrides}")
  else()
    file(REMOVE "${file}")
  endif()
endfunction()
