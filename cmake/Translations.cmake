# The catalogues: the pause prompt, and the web pages' own words, in the languages of
# po/LINGUAS, each translated in po/LANGUAGE.po from the template, which xgettext makes from the
# sources that mark their texts (DEMO_TRANSLATED_SOURCES). The programs of a POSIX host read
# them as msgfmt makes them (.mo), from share/locale beside their own folder, in the build tree
# and in every layout; the web pages read them as translations.js. Windows needs none: cmd's
# own pause speaks the user's language.

include(ToolTests)
include(Po)

set(DEMO_TEXT_DOMAIN "${PROJECT_NAME}")
set(DEMO_PO_DIR "${PROJECT_SOURCE_DIR}/po")
set(DEMO_POT "${DEMO_PO_DIR}/${DEMO_TEXT_DOMAIN}.pot")
set(DEMO_TRANSLATED_SOURCES platform/pause_prompt.h platform/web/console.js)
# How xgettext makes the template: files without line numbers, so that it changes only when a
# text does.
set(DEMO_XGETTEXT_OPTIONS
    --from-code=UTF-8 --keyword=translatable --keyword=translated
    --add-comments=TRANSLATORS: --add-location=file "--package-name=${PROJECT_NAME}")

# The prompt, as its one source gives it: the text that the catalogues translate.
file(STRINGS "${PROJECT_SOURCE_DIR}/platform/pause_prompt.h" prompt_line
     REGEX "pause_prompt = translatable\\(\"")
if(NOT prompt_line MATCHES "translatable\\(\"([^\"]+)\"\\)")
  message(FATAL_ERROR "platform/pause_prompt.h gives no pause_prompt = translatable(\"...\")")
endif()
set(DEMO_PAUSE_PROMPT "${CMAKE_MATCH_1}")

# The prompt as a language's catalogue translates it, for the checks.
#   demo_catalogue_prompt(language output)
function(demo_catalogue_prompt language output)
  demo_read_po("${DEMO_PO_DIR}/${language}.po" po)
  set(prompt "")
  foreach(i IN LISTS po_ENTRIES)
    if(po_ID_${i} STREQUAL DEMO_PAUSE_PROMPT)
      set(prompt "${po_STR_${i}}")
    endif()
  endforeach()
  if(prompt STREQUAL "")
    message(FATAL_ERROR "po/${language}.po does not translate the prompt")
  endif()
  set(${output} "${prompt}" PARENT_SCOPE)
endfunction()

file(STRINGS "${DEMO_PO_DIR}/LINGUAS" DEMO_LANGUAGES REGEX "^[^#]")
list(TRANSFORM DEMO_LANGUAGES STRIP)
list(REMOVE_ITEM DEMO_LANGUAGES "")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                              "${DEMO_PO_DIR}/LINGUAS")

# Where the programs find the catalogues from their own folder, as every layout puts them.
file(RELATIVE_PATH DEMO_LOCALE_FROM_PROGRAMS "/${CMAKE_INSTALL_BINDIR}"
     "/${CMAKE_INSTALL_LOCALEDIR}")

# The tools that make the template and the catalogues, which the checks use too.
demo_find_tool(msgfmt)
demo_find_tool(xgettext)

# The catalogues of the programs, where DEMO_TRANSLATED_PROMPT: made by msgfmt into the build
# tree (DEMO_LOCALE_BUILD_DIR, where the built programs find them) by the target catalogues,
# and installed in each layout.
set(DEMO_LOCALE_BUILD_DIR "${DEMO_BUILD_TREE}/${CMAKE_INSTALL_LOCALEDIR}")
# The German catalogue as built, which the tests read and copy.
set(DEMO_GERMAN_CATALOGUE "${DEMO_LOCALE_BUILD_DIR}/de/LC_MESSAGES/${DEMO_TEXT_DOMAIN}.mo")
function(demo_add_catalogues)
  if(NOT DEMO_TRANSLATED_PROMPT)
    return()
  endif()
  if(NOT DEMO_TOOL_msgfmt)
    demo_tool_and_package(msgfmt tool)
    message(FATAL_ERROR "The prompt's catalogues are made by ${tool}, which this build did not "
                        "find")
  endif()
  set(made "")
  foreach(language IN LISTS DEMO_LANGUAGES)
    set(folder "${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES")
    set(built_folder "${DEMO_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES")
    set(catalogue "${built_folder}/${DEMO_TEXT_DOMAIN}.mo")
    # Ninja makes the folder of a command's output; Make and the IDEs' generators do not.
    add_custom_command(
      OUTPUT "${catalogue}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${built_folder}"
      COMMAND "${DEMO_TOOL_msgfmt}" --check -o "${catalogue}" "${DEMO_PO_DIR}/${language}.po"
      DEPENDS "${DEMO_PO_DIR}/${language}.po"
      VERBATIM)
    list(APPEND made "${catalogue}")
    install(FILES "${catalogue}" DESTINATION "${folder}" COMPONENT tree)
    foreach(layout IN ITEMS archive deb rpm)
      install(FILES "${catalogue}" DESTINATION "${folder}" COMPONENT ${layout} EXCLUDE_FROM_ALL)
    endforeach()
  endforeach()
  add_custom_target(catalogues ALL DEPENDS ${made})
endfunction()

# The template made again from the sources: `cmake --build --preset gcc --target pot`, after a
# marked text changed.
if(DEMO_TOOL_xgettext)
  add_custom_target(
    pot
    COMMAND "${DEMO_TOOL_xgettext}" ${DEMO_XGETTEXT_OPTIONS} -o "${DEMO_POT}" ${DEMO_TRANSLATED_SOURCES}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Making ${DEMO_POT} from the sources"
    VERBATIM)
endif()
