# Builds WebAssembly programs for a web page with Emscripten, as Debian packages it
# (emscripten), or any Emscripten given with -DDEMO_EMSCRIPTEN_ROOT. Its test programs run under
# Node.js, the emulator that Emscripten's own platform file picks.
#
# Emscripten's tools are partly Node.js scripts that need acorn. Debian's emscripten takes
# Debian's (node-acorn, in /usr/share/nodejs), which Debian's own nodejs finds by itself and a
# Node.js installed from elsewhere does not: there the link is run with that folder on
# NODE_PATH.

set(DEMO_EMSCRIPTEN_ROOT
    "/usr/share/emscripten"
    CACHE PATH "Emscripten's folder (Debian: apt-get install emscripten)")
if(NOT EXISTS "${DEMO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "No Emscripten in ${DEMO_EMSCRIPTEN_ROOT} (Debian: apt-get install "
                      "emscripten), or give its folder with -DDEMO_EMSCRIPTEN_ROOT")
endif()
set(EMSCRIPTEN_ROOT_PATH "${DEMO_EMSCRIPTEN_ROOT}")
# Its commands lie in its folder as it comes from Emscripten, in /usr/bin as Debian has them.
foreach(tool IN ITEMS emcc em++ emar emranlib)
  string(MAKE_C_IDENTIFIER "${tool}" variable)
  find_program(DEMO_${variable} ${tool} HINTS "${DEMO_EMSCRIPTEN_ROOT}" REQUIRED)
endforeach()
set(CMAKE_C_COMPILER "${DEMO_emcc}")
set(CMAKE_CXX_COMPILER "${DEMO_em__}")
set(CMAKE_AR "${DEMO_emar}")
set(CMAKE_RANLIB "${DEMO_emranlib}")
include("${DEMO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

set(debian_node_modules /usr/share/nodejs)
if(EXISTS "${debian_node_modules}/acorn/package.json")
  set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "NODE_PATH=${debian_node_modules}")
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_CXX_LINKER_LAUNCHER})
endif()
