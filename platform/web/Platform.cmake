# A web page: WebAssembly built with Emscripten. There is no command interpreter and no
# terminal; the page's console does the pause (console.js), in the browser's language. A
# release is a .zip of the site.

set(DEMO_TRANSLATED_PROMPT OFF)
set(DEMO_TREE_LAYOUT site)
set(DEMO_OBJECT_FORMAT WebAssembly)
# The console's rules under Node.js and the pages in Chromium (tests/web/); the test programs
# run under Node.js. WebAssembly's threads need workers and shared memory, which the web build
# does without.
set(DEMO_PLATFORM_TESTS "")
set(DEMO_PLATFORM_TEST_FOLDERS web)
set(DEMO_PLATFORM_BENCHMARKS OFF)
set(DEMO_TEST_RUNNER node)
set(DEMO_PLATFORM_THREADS OFF)
# The pages, the site's files, and how a test program is linked (project_node_program).
include("${CMAKE_CURRENT_LIST_DIR}/Web.cmake")
set(DEMO_PLATFORM_TEST_OPTIONS project_node_program)

function(demo_platform_add_program target)
  demo_add_web_page(${target})
  install(TARGETS ${target} DESTINATION . COMPONENT programs)
endfunction()

# The site is its own package, as installed.
function(demo_platform_package_manual page)
endfunction()

function(demo_platform_package_documents documents licence)
endfunction()

function(demo_platform_complete_layouts programs)
  demo_complete_web_pages()
endfunction()

# The site, as installed.
macro(demo_platform_packages)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_DEMO_LAYOUT_ZIP tree)
  set(CPACK_STRIP_FILES OFF)
  set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-web")
  set(DEMO_WEB_ZIP_FILE "${CPACK_PACKAGE_FILE_NAME}.zip")
  set(DEMO_RELEASE_FILES "${DEMO_WEB_ZIP_FILE}")
endmacro()

function(demo_platform_installed_files output)
  demo_web_site_files(files)
  list(APPEND files LICENSE README.md)
  set(${output} ${files} PARENT_SCOPE)
endfunction()
