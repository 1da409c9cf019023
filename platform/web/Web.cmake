# The web build, as docs/web.md tells it: a program's page (NAME.html) and its script (NAME.js,
# with the WebAssembly module inside, which a page opened from the disk can load), the console
# the pages share (console.js, console.css), and index.html, side by side in bin/ and in the
# installed site. The module asks for nothing but its console, and starts when the page calls
# its main.

include(ReadmeTable)

set(demo_web_sources "${CMAKE_CURRENT_LIST_DIR}")
# What the pages' descriptions say of each program comes from README's table.
set(demo_readme "${PROJECT_SOURCE_DIR}/README.md")
set(demo_web_shared "${demo_web_sources}/console.js" "${demo_web_sources}/console.css")

# A program's page, and its link as a module for it: demo_add_program calls it.
function(demo_add_web_page target)
  target_link_options(
    ${target}
    PRIVATE
    -sENVIRONMENT=web
    -sMODULARIZE
    -sEXPORT_NAME=${target}
    -sINVOKE_RUN=0
    -sEXPORTED_RUNTIME_METHODS=ccall
    -sINCOMING_MODULE_JS_API=print,printErr
    -sFILESYSTEM=0
    -sDYNAMIC_EXECUTION=0
    -sSINGLE_FILE
    -sWASM_ASYNC_COMPILATION=0
    -sMALLOC=emmalloc)
  set(PROGRAM ${target})
  demo_page_description(${target} DESCRIPTION)
  set(page "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${target}.html")
  configure_file("${demo_web_sources}/page.html.in" "${page}" @ONLY)
  install(FILES "${page}" DESTINATION . COMPONENT programs)
endfunction()

# What a program's page says of it to a search engine or a link's preview: what README's
# table of programs says it does, and its report line, as the text of an HTML attribute.
#   demo_page_description(program OUTPUT)
function(demo_page_description program output)
  demo_readme_says("${demo_readme}" ${program} does)
  if(does STREQUAL "")
    message(FATAL_ERROR "README.md's table of programs has no row for ${program}: add one")
  endif()
  get_target_property(report ${program} DEMO_REPORT)
  set(text "${program} ${does} \"${report}\", and waits for a key, in a console in this page.")
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# The site's own files by name, for the programs declared (the documents lie beside them):
# what the install and the .zip hold.
#   demo_web_site_files(OUTPUT)
function(demo_web_site_files output)
  get_property(programs GLOBAL PROPERTY DEMO_PROGRAMS)
  set(files index.html)
  foreach(file IN LISTS demo_web_shared)
    get_filename_component(name "${file}" NAME)
    list(APPEND files ${name})
  endforeach()
  list(APPEND files translations.js)
  foreach(program IN LISTS programs)
    list(APPEND files ${program}.html ${program}.js)
  endforeach()
  set(${output} ${files} PARENT_SCOPE)
endfunction()

# A test program of the web build: a command-line program for Node.js, whose exit status is its
# tests' verdict. Node.js has fetch(), which Emscripten's loader would take to the module's
# file; compiled at once, the module is read from the disk.
add_library(project_node_program INTERFACE)
target_link_options(project_node_program INTERFACE -sENVIRONMENT=node -sEXIT_RUNTIME=1
                    -sWASM_ASYNC_COMPILATION=0)

# The console's files, and index.html with a link to each page, once every program is declared:
# demo_programs calls it.
function(demo_complete_web_pages)
  get_property(programs GLOBAL PROPERTY DEMO_PROGRAMS)
  set(LINKS "")
  set(SUMMARY "${PROJECT_DESCRIPTION}, each in a page that behaves as a console window does.")
  foreach(program IN LISTS programs)
    string(APPEND LINKS "<li><a href=\"${program}.html\">${program}</a></li>\n")
  endforeach()
  set(index "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/index.html")
  configure_file("${demo_web_sources}/index.html.in" "${index}" @ONLY)
  file(COPY ${demo_web_shared} DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  # The pages' words in the catalogues' languages.
  set(translations "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations.js")
  set(catalogues ${DEMO_LANGUAGES})
  list(TRANSFORM catalogues PREPEND "${DEMO_PO_DIR}/")
  list(TRANSFORM catalogues APPEND ".po")
  list(JOIN DEMO_LANGUAGES "," languages)
  add_custom_command(
    OUTPUT "${translations}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${translations}" "-DPO_DIR=${DEMO_PO_DIR}"
            "-DLANGUAGES=${languages}" "-DTEMPLATE=${DEMO_POT}" -P
            "${PROJECT_SOURCE_DIR}/cmake/scripts/translations-js.cmake"
    DEPENDS ${catalogues} "${DEMO_POT}" "${PROJECT_SOURCE_DIR}/cmake/scripts/translations-js.cmake"
            "${PROJECT_SOURCE_DIR}/cmake/Po.cmake"
    VERBATIM)
  add_custom_target(web_translations ALL DEPENDS "${translations}")
  install(FILES "${index}" ${demo_web_shared} "${translations}" DESTINATION . COMPONENT programs)
endfunction()
# file(COPY) does not track what it copies, as configure_file does; nor does anything track
# README.
set_property(
  DIRECTORY "${PROJECT_SOURCE_DIR}"
  APPEND
  PROPERTY CMAKE_CONFIGURE_DEPENDS ${demo_web_shared} "${demo_readme}")
