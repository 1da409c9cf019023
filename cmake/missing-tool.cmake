# Stands for a check whose tool this machine lacks: Skipped, saying so, or under CI a failure.
#   cmake -DCHECK=name -DMISSING="tool and tool" -P missing-tool.cmake
if("$ENV{CI}" STREQUAL "true")
  message(FATAL_ERROR "${CHECK} needs ${MISSING}, which this machine lacks "
                      "(scripts/install-toolchains installs it)")
endif()
message(STATUS "${CHECK} skipped: no ${MISSING} on this machine "
               "(scripts/install-toolchains installs it)")
