#pragma once

// Runs the built programs as separate processes, with their standard streams set up the way a
// test needs them, and collects what they did.

#include "handles.h"
#include "programs.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace e2e {

// Long enough for a loaded machine; a program that is still running then has hung.
constexpr std::chrono::seconds deadline{20};

enum class Input : std::uint8_t {
    dev_null,
    closed,
    file,
    pipe_with_data, // text is waiting in the pipe; the program must leave it there
};

enum class Output : std::uint8_t {
    pipe,
    file,
    closed,
    dev_full,
    broken_pipe, // a pipe whose reader has gone
};

struct Launch {
    std::vector<std::string> args;
    std::vector<std::string> env;
    Input input = Input::dev_null;
    Output output = Output::pipe;
};

struct Result {
    std::string out; // only when the output is a pipe or a file
    std::string err;
    int status = 0; // as waitpid reports it
    std::string unread_input;
};

// The data that Input::pipe_with_data leaves waiting.
inline const std::string typed_ahead = "typed ahead\n";

// Runs the program to its end with every signal at its default action and none blocked, so
// that it meets the faults as it would when started from a shell.
Result run(const Program& program, const Launch& launch);

// Milliseconds left until the time point, and 0 once it has passed.
int remaining_ms(std::chrono::steady_clock::time_point until);

// Reads each pipe into its string until the pipe ends; a failure when the time runs out first.
void drain(std::vector<std::pair<int, std::string*>> sources,
           std::chrono::steady_clock::time_point until);

// Reads what fd has without waiting for more; fd must not block (O_NONBLOCK, or a terminal
// with VMIN and VTIME 0).
std::string read_available(int fd);

testing::AssertionResult exited_with_zero(int status);
std::string describe_status(int status);

// Strings in the form execve takes for argv and envp, kept alive with the pointers to them.
class CStringArray {
public:
    explicit CStringArray(std::vector<std::string> strings) : owned(std::move(strings))
    {
        pointers.reserve(owned.size() + 1);
        for (std::string& s : owned) {
            pointers.push_back(s.data());
        }
        pointers.push_back(nullptr);
    }

    [[nodiscard]] char* const* get() const { return pointers.data(); }

private:
    std::vector<std::string> owned;
    std::vector<char*> pointers;
};

} // namespace e2e
