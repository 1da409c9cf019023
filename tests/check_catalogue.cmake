# The catalogues as their sources stand:
#   cmake -DTEMPLATE=po/windemo.pot -DXGETTEXT=... -DOPTIONS="a|b" -DSOURCES="x|y"
#         -DSOURCE_DIR=... -P check_catalogue.cmake
# checks that xgettext finds in the sources the texts of the template, no other, in its order;
# and
#   cmake -DTEMPLATE=po/windemo.pot -DCATALOGUE=po/de.po -DMSGFMT=... -P check_catalogue.cmake
# that msgfmt --check takes the catalogue, which translates each text of the template, and
# only those, keeping each text's {names} and the prompt's ending.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/scripts/ScriptHelpers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/Po.cmake")

# A template's texts, in their order, a line each: what a template says, whatever version of
# xgettext wrote it, and however it laid them out.
function(texts_of file output)
  demo_read_po("${file}" entries)
  set(texts "")
  foreach(i IN LISTS entries_ENTRIES)
    string(APPEND texts "${entries_ID_${i}}\n")
  endforeach()
  set(${output} "${texts}" PARENT_SCOPE)
endfunction()

if(DEFINED XGETTEXT)
  string(REPLACE "|" ";" options "${OPTIONS}")
  string(REPLACE "|" ";" sources "${SOURCES}")
  string(RANDOM LENGTH 8 scratch)
  set(made "${CMAKE_CURRENT_BINARY_DIR}/template-${scratch}.pot")
  execute_process(COMMAND "${XGETTEXT}" ${options} -o "${made}" ${sources}
                  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    file(REMOVE "${made}")
    message(FATAL_ERROR "xgettext failed (${status}): ${errors}")
  endif()
  texts_of("${made}" now)
  texts_of("${TEMPLATE}" kept)
  file(REMOVE "${made}")
  if(NOT now STREQUAL kept)
    message(FATAL_ERROR "${TEMPLATE} is not what the sources make: a marked text changed. Make "
                        "it again with `cmake --build --preset gcc --target pot`, then bring "
                        "each po/LANGUAGE.po up to date with msgmerge.")
  endif()
  message(STATUS "${TEMPLATE} is what the sources make")
  return()
endif()

# A file of its own: the catalogues' checks run side by side.
get_filename_component(language "${CATALOGUE}" NAME_WE)
set(compiled "${CMAKE_CURRENT_BINARY_DIR}/catalogue-check-${language}.mo")
demo_run(checked "${MSGFMT}" --check -o "${compiled}" "${CATALOGUE}")
file(REMOVE "${compiled}")
demo_read_po("${TEMPLATE}" template)
demo_read_po("${CATALOGUE}" po)
if(template_COUNT EQUAL 0)
  message(FATAL_ERROR "${TEMPLATE} holds no text")
endif()
demo_po_problems(po template problems)
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "${CATALOGUE}:\n  ${problems}")
endif()
message(STATUS "${CATALOGUE} translates the ${template_COUNT} texts of the template")
