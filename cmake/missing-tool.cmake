# Stands for a test that needs what this machine lacks (a tool, or a host of the kind its
# program was built for): Skipped, saying so. (scripts/check --strict fails on any skip.)
#   cmake -DCHECK=name -DMISSING="tool and tool" -P missing-tool.cmake
message(STATUS "${CHECK} skipped: no ${MISSING} on this machine")
