// A packaged program at a terminal, for the package checks: it must write its report and then
// the prompt given, in the environment given, and end with status 0 at a key.
//   e2e_prompt_check PROGRAM REPORT PROMPT [NAME=VALUE...]
// Exits 0 when it did, and 1, saying what the terminal showed, when it did not.

#include "process.h"
#include "terminal.h"

#include <cstddef>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::span<char*> words(argv, static_cast<std::size_t>(argc));
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (args.size() < 3) {
        std::cerr << "usage: e2e_prompt_check PROGRAM REPORT PROMPT [NAME=VALUE...]\n";
        return 2;
    }
    const e2e::Program program{{"packaged"}, args[0], args[1]};
    const std::string& prompt = args[2];
    const std::vector<std::string> env(args.begin() + 3, args.end());
    try {
        e2e::TerminalSession terminal(program, e2e::Job::foreground, env);
        const std::string expected = program.report + "\r\n" + prompt;
        const std::string screen = terminal.screen_until(prompt);
        if (screen != expected) {
            std::cerr << program.path << " showed \"" << screen << "\", not \"" << expected
                      << "\"\n";
            return 1;
        }
        terminal.type("k");
        const int status = terminal.next_status();
        if (!e2e::exited_with_zero(status)) {
            std::cerr << program.path << " " << e2e::describe_status(status) << " at a key\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << program.path << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
