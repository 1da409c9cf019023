# Stands for a test that needs what this machine lacks (a tool, a locale, or a host of the kind
# its program was built for): Skipped, giving the reason demo_add_missing wrote.
#   cmake -DCHECK=name -DREASON="no tool on this machine" -P missing-tool.cmake
message(STATUS "${CHECK} skipped: ${REASON}")
