# What a Windows program's header says, for every target of a MinGW build: the oldest Windows it
# loads on is Vista (6.0), since the C++ runtime's threads library imports GetTickCount64, which
# Windows has only since then; and no link time, so that a build of one commit always gives the
# same bytes.

add_library(project_windows INTERFACE)
if(WIN32 AND NOT MSVC)
  target_link_options(
    project_windows INTERFACE LINKER:--no-insert-timestamp
    LINKER:--major-os-version,6,--minor-os-version,0
    LINKER:--major-subsystem-version,6,--minor-subsystem-version,0)
endif()
