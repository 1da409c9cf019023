#pragma once

// Runs the built programs as separate processes, with their standard streams set up the way a
// test needs them, and collects what they did.

#include <array>
#include <chrono>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace e2e {

// Long enough for a loaded machine; a program that is still running then has hung.
constexpr std::chrono::seconds deadline{20};

struct Program {
    const char* name;
    std::string path;
    std::string report; // the program's own line, without its newline
};

inline void PrintTo(const Program& program, std::ostream* out)
{
    *out << program.name;
}

std::vector<Program> programs();

// The words that start the program with the given arguments: in a cross build, the
// emulator's words come first.
std::vector<std::string> command_line(const Program& program,
                                      const std::vector<std::string>& args = {});

enum class Input {
    dev_null,
    closed,
    file,
    pipe_with_data, // text is waiting in the pipe; the program must leave it there
};

enum class Output {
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

// Throws, naming the call and errno, when a system call the test relies on has failed.
void check(bool ok, const char* what);

// Milliseconds left until the time point, and 0 once it has passed.
int remaining_ms(std::chrono::steady_clock::time_point until);

// Reads each pipe into its string until the pipe ends; a failure when the time runs out first.
void drain(std::vector<std::pair<int, std::string*>> sources,
           std::chrono::steady_clock::time_point until);

// A pipe whose ends are closed in the programs it starts, as pipe2 with O_CLOEXEC would
// make it where the host has pipe2 (macOS has not).
std::array<int, 2> open_pipe();

// Reads what fd has without waiting for more; fd must not block (O_NONBLOCK, or a terminal
// with VMIN and VTIME 0).
std::string read_available(int fd);

testing::AssertionResult exited_with_zero(int status);
std::string describe_status(int status);

// A folder of its own for one test, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&&) = delete;
    TempDir& operator=(TempDir&&) = delete;
    ~TempDir();

    [[nodiscard]] const std::string& path() const { return dir; }
    [[nodiscard]] std::string file(const std::string& name) const { return dir + "/" + name; }

private:
    std::string dir;
};

// A folder holding an executable "pause" that leaves a mark when run, to put first in PATH:
// the programs must never start it.
class PauseTrap {
public:
    PauseTrap();
    [[nodiscard]] std::string path_variable() const { return "PATH=" + dir.path(); }
    [[nodiscard]] bool sprung() const;

private:
    TempDir dir;
};

std::string read_file(const std::string& path);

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

// Names of rows of a test table that combine a program with a case.
template <typename Case>
std::string row_name(const testing::TestParamInfo<std::tuple<Program, Case>>& row)
{
    return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
}

} // namespace e2e
