# Runs cross-built Windows executables under Wine, in a prefix of the build tree's own, so
# that CTest can test them on the build machine. Sets DEMO_EMULATOR_TEST_PROPERTIES for the
# tests that run under it.

include(ToolTests)

find_program(WINE_EXECUTABLE wine)
find_program(WINESERVER_EXECUTABLE wineserver)
find_program(WINEBOOT_EXECUTABLE wineboot)

if(CMAKE_CROSSCOMPILING_EMULATOR)
  message(STATUS "Windows programs run under ${CMAKE_CROSSCOMPILING_EMULATOR}")
elseif(WINE_EXECUTABLE AND WINESERVER_EXECUTABLE AND WINEBOOT_EXECUTABLE)
  set(DEMO_WINE_PREFIX "${PROJECT_BINARY_DIR}/wineprefix")
  configure_file(
    "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in" "${PROJECT_BINARY_DIR}/wine-run" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                     WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_BINARY_DIR}/wine-run")
  set(DEMO_EMULATOR_TEST_PROPERTIES FIXTURES_REQUIRED wine)
else()
  message(WARNING "Wine not found: the Windows programs build, but no test can run them "
                  "(${DEMO_INSTALL_HINT})")
endif()
