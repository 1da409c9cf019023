#pragma once

// The programs under test, as the build declares them: each with its name (the row's), where the
// build put it, and the report line it must write.

#include "support/rows.h"

#include <string>
#include <vector>

namespace e2e {

struct Program : rows::Row {
    std::string path;
    std::string report; // the program's own line, without its newline
};

// Every program the build declares, in the order it declares them.
const std::vector<Program>& programs();

// The words that start the program with the given arguments: in a cross build, the
// emulator's words come first.
std::vector<std::string> command_line(const Program& program,
                                      const std::vector<std::string>& args = {});

// Standard error without what the emulator of a cross build says of its own when a signal ends
// the program (qemu-user: "qemu: uncaught target signal 3 (Quit) - core dumped").
std::string without_emulator_notice(const std::string& err);

} // namespace e2e
