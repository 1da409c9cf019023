# Writes the web pages' translations.js from the catalogues, at build time:
#   cmake -DOUTPUT=file -DPO_DIR=po -DLANGUAGES=de,fr,... -DTEMPLATE=po/windemo.pot -P this
# It defines window.demoTranslations, each language's translations of the English words, by
# their originals; a catalogue with a fault fails the build, naming it.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../Po.cmake")

# A string as JSON writes it.
function(json_string text output)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  set(${output} "\"${text}\"" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
demo_read_po("${TEMPLATE}" template)
set(languages "")
foreach(language IN LISTS LANGUAGES)
  demo_read_po("${PO_DIR}/${language}.po" po)
  demo_po_problems(po template problems)
  if(problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "po/${language}.po:\n  ${problems}")
  endif()
  set(entries "")
  foreach(i IN LISTS po_ENTRIES)
    json_string("${po_ID_${i}}" original)
    json_string("${po_STR_${i}}" translation)
    list(APPEND entries "    ${original}: ${translation}")
  endforeach()
  list(JOIN entries ",\n" entries)
  list(APPEND languages "  ${language}: {\n${entries},\n  }")
endforeach()
list(JOIN languages ",\n" languages)
file(WRITE "${OUTPUT}.new"
     "// Made by the build from po/LANGUAGE.po: the pages' words in each language.\n"
     "\"use strict\";\nwindow.demoTranslations = {\n${languages},\n};\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
