# Stands for a test that needs what this machine lacks (a tool, or a host of the kind its
# program was built for): Skipped, saying so, or under CI a failure.
#   cmake -DCHECK=name -DMISSING="tool and tool" -P missing-tool.cmake
if("$ENV{CI}" STREQUAL "true")
  message(FATAL_ERROR "${CHECK} needs ${MISSING}, which this machine lacks")
endif()
message(STATUS "${CHECK} skipped: no ${MISSING} on this machine")
