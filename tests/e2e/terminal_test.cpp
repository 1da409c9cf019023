// Each program at a terminal: after its report it waits for one key, as the Windows console's
// "pause" does, and leaves the terminal exactly as it found it on every way out.

#include "support/row_name.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <tuple>

#include <sys/wait.h>

namespace e2e {
namespace {

using namespace std::chrono_literals;

const std::string prompt = "Press any key to continue . . . ";

// The terminal turns each newline the program writes into CR LF.
std::string on_screen(const Program& program)
{
    return program.report + "\r\n";
}

class AtTerminal : public testing::TestWithParam<Program> {
protected:
    PauseTrap trap;
};

struct Key {
    const char* name;
    std::string bytes;
    bool split; // the terminal delivers the bytes in two parts, a moment apart
};

void PrintTo(const Key& key, std::ostream* out)
{
    *out << key.name;
}

class KeyPress : public testing::TestWithParam<std::tuple<Program, Key>> {
protected:
    PauseTrap trap;
};

TEST_P(KeyPress, EndsTheWaitAndIsConsumedWhole)
{
    const auto& [program, key] = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    const termios before = terminal.initial_settings();

    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);
    if (key.split) {
        terminal.type(key.bytes.substr(0, 1));
        std::this_thread::sleep_for(10ms);
        terminal.type(key.bytes.substr(1));
    } else {
        terminal.type(key.bytes);
    }

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + "\r\n")
        << "the key is not echoed, and the line is ended";
    EXPECT_TRUE(same_settings(before, terminal.settings()));
    EXPECT_EQ(terminal.unread_input(), "") << "part of the key was left for the shell";
    EXPECT_EQ(terminal.error_output(), "");
    EXPECT_FALSE(trap.sprung());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, KeyPress,
    testing::Combine(testing::ValuesIn(programs()),
                     testing::Values(Key{"letter", "x", false}, Key{"enter", "\r", false},
                                     Key{"space", " ", false}, Key{"arrow_up", "\x1b[A", false},
                                     Key{"function_key_f5", "\x1b[15~", false},
                                     Key{"non_ascii_e_acute", "\xc3\xa9", false},
                                     Key{"arrow_up_split", "\x1b[A", true})),
    row_name<Key>);

TEST_P(AtTerminal, CtrlZStopsWithTheTerminalRestoredAndWaitsAgainAfterwards)
{
    const Program& program = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    terminal.type("\x1a");
    const int stopped = terminal.next_status();
    ASSERT_TRUE(WIFSTOPPED(stopped) && WSTOPSIG(stopped) == SIGTSTP) << describe_status(stopped);
    EXPECT_TRUE(same_settings(before, terminal.settings())) << "while stopped";

    // Continued, it shows the prompt again and waits as before; a key typed then ends it.
    terminal.send(SIGCONT);
    ASSERT_EQ(terminal.screen_until(prompt + prompt), on_screen(program) + prompt + prompt);
    terminal.type("k");

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + prompt + "\r\n");
    EXPECT_TRUE(same_settings(before, terminal.settings()));
    EXPECT_EQ(terminal.unread_input(), "");
    EXPECT_EQ(terminal.error_output(), "");
}

TEST_P(AtTerminal, InTheBackgroundReturnsAtOnceWithoutTouchingTheTerminal)
{
    const Program& program = GetParam();
    TerminalSession terminal(program, Job::background, {trap.path_variable()});
    const termios before = terminal.initial_settings();

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program));
    EXPECT_TRUE(same_settings(before, terminal.settings()));
    EXPECT_EQ(terminal.error_output(), "");
    EXPECT_FALSE(trap.sprung());
}

// A way to end the wait from outside: a key that makes the terminal signal the program, or a
// signal sent to it.
struct Interruption {
    const char* name;
    const char* keys;  // typed at the terminal when given
    int signal_number; // sent when no keys are given; the signal the program ends by
};

void PrintTo(const Interruption& interruption, std::ostream* out)
{
    *out << interruption.name;
}

class Interrupted : public testing::TestWithParam<std::tuple<Program, Interruption>> {
protected:
    PauseTrap trap;
};

TEST_P(Interrupted, EndsByTheSignalWithTheTerminalRestored)
{
    const auto& [program, interruption] = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    if (interruption.keys != nullptr) {
        terminal.type(interruption.keys);
    } else {
        terminal.send(interruption.signal_number);
    }

    const int status = terminal.next_status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == interruption.signal_number)
        << describe_status(status);
    EXPECT_TRUE(same_settings(terminal.initial_settings(), terminal.settings()));
    EXPECT_EQ(terminal.error_output(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, Interrupted,
                         testing::Combine(testing::ValuesIn(programs()),
                                          testing::Values(Interruption{"ctrl_c", "\x03", SIGINT},
                                                          Interruption{"sigterm", nullptr, SIGTERM},
                                                          Interruption{"sighup", nullptr, SIGHUP})),
                         row_name<Interruption>);

INSTANTIATE_TEST_SUITE_P(Programs, AtTerminal, testing::ValuesIn(programs()), RowName{});

} // namespace
} // namespace e2e
