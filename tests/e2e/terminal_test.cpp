// Each program at a terminal: after its report it waits for one key, as the Windows console's
// "pause" does, and leaves the terminal exactly as it found it on every way out.

#include "fixtures.h"
#include "process.h"
#include "support/rows.h"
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

const std::string prompt{pause_prompt};

// The terminal turns each newline the program writes into CR LF.
std::string on_screen(const Program& program)
{
    return program.report + "\r\n";
}

// A table of cases at the terminal, each run with a trap for a "pause" program first in PATH.
template <typename Row>
class TrappedAtTerminal : public NeedsPseudoTerminal<testing::TestWithParam<Row>> {
protected:
    PauseTrap trap;
};

using AtTerminal = TrappedAtTerminal<Program>;

// How a key reaches the terminal.
struct Typing {
    std::string bytes;
    bool split = false;     // the terminal delivers the bytes in two parts, a moment apart
    const char* after = ""; // typed right after the key, arriving with its last part
};

struct Key : rows::Row {
    Typing typing;
};

using KeyPress = TrappedAtTerminal<std::tuple<Program, Key>>;

TEST_P(KeyPress, EndsTheWaitAndIsConsumedWholeAndAlone)
{
    const auto& [program, key] = GetParam();
    const Typing& typed = key.typing;
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    const termios before = terminal.initial_settings();

    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);
    if (typed.split) {
        terminal.type(typed.bytes.substr(0, 1));
        std::this_thread::sleep_for(10ms);
        terminal.type(typed.bytes.substr(1) + typed.after);
    } else {
        terminal.type(typed.bytes + typed.after);
    }

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + "\r\n")
        << "the key is not echoed, and the line is ended";
    EXPECT_TRUE(left_as_found(terminal, before, typed.after))
        << "part of the key was left for the shell, or what came after it was taken";
    EXPECT_FALSE(trap.sprung());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, KeyPress,
    testing::Combine(
        testing::ValuesIn(programs()),
        testing::Values(
            Key{{"letter"}, {.bytes = "x"}}, Key{{"enter"}, {.bytes = "\r"}},
            Key{{"space"}, {.bytes = " "}}, Key{{"arrow_up"}, {.bytes = "\x1b[A"}},
            Key{{"function_key_f5"}, {.bytes = "\x1b[15~"}},
            Key{{"ctrl_right"}, {.bytes = "\x1b[1;5C"}},
            Key{{"ss3_function_key_f1"}, {.bytes = "\x1bOP"}}, Key{{"alt_x"}, {.bytes = "\x1bx"}},
            Key{{"non_ascii_e_acute"}, {.bytes = "\xc3\xa9"}},
            Key{{"four_byte_emoji"}, {.bytes = "\xf0\x9f\x98\x80"}},
            Key{{"lone_escape"}, {.bytes = "\x1b"}},
            Key{{"arrow_up_split"}, {.bytes = "\x1b[A", .split = true}},
            Key{{"emoji_split"}, {.bytes = "\xf0\x9f\x98\x80", .split = true}},
            Key{{"letter_then_letters"}, {.bytes = "x", .after = "ls"}},
            Key{{"arrow_then_letter"}, {.bytes = "\x1b[A", .after = "q"}},
            Key{{"f5_then_arrow"}, {.bytes = "\x1b[15~", .after = "\x1b[B"}},
            Key{{"ss3_f1_then_letter"}, {.bytes = "\x1bOP", .after = "q"}},
            Key{{"alt_x_then_letter"}, {.bytes = "\x1bx", .after = "q"}},
            Key{{"e_acute_then_e_acute"}, {.bytes = "\xc3\xa9", .after = "\xc3\xa9"}},
            Key{{"emoji_then_letter"}, {.bytes = "\xf0\x9f\x98\x80", .after = "q"}},
            Key{{"arrow_split_then_letter"}, {.bytes = "\x1b[A", .split = true, .after = "q"}},
            Key{{"sequence_cut_short_by_an_arrow"}, {.bytes = "\x1b[1;\x1b[A", .split = true}},
            Key{{"escape_bracket_cut_short_by_an_arrow"}, {.bytes = "\x1b[\x1b[A", .after = "q"}},
            Key{{"ss3_cut_short_by_an_arrow"}, {.bytes = "\x1bO\x1b[A", .after = "q"}},
            Key{{"character_cut_short_by_an_arrow_split"},
                {.bytes = "\xc3\x1b[A", .split = true, .after = "q"}})),
    rows::Name{});

TEST_P(AtTerminal, AHeldKeyEndsTheWaitAtItsFirstPressAndItsRepeatsAreLeft)
{
    const Program& program = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    // A key held down: the terminal repeats it every few milliseconds.
    for (int press = 0; press < 5; ++press) {
        terminal.type("x");
        std::this_thread::sleep_for(20ms);
    }

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    // Repeats that come once the terminal is back in its own mode are echoed, as they would
    // be at the shell's prompt.
    const std::string screen = terminal.whole_screen();
    const std::string waited = on_screen(program) + prompt + "\r\n";
    EXPECT_TRUE(screen.starts_with(waited) &&
                screen.find_first_not_of('x', waited.size()) == std::string::npos)
        << screen;
    EXPECT_TRUE(left_as_found(terminal, before, "xxxx")) << "the repeats go to the shell";
}

TEST_P(AtTerminal, KeysTypedBeforeThePromptDoNotEndTheWait)
{
    const Program& program = GetParam();
    const std::string early_keys = "ls -l\r";
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()},
                             {.keys_typed_ahead = early_keys});
    const termios before = terminal.initial_settings();
    ASSERT_TRUE(terminal.screen_until(prompt).ends_with(on_screen(program) + prompt));

    EXPECT_TRUE(terminal.unchanged_for(300ms)) << "the keys typed ahead ended the wait";
    terminal.type("k");

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    const std::string screen = terminal.whole_screen();
    EXPECT_TRUE(screen.ends_with(on_screen(program) + prompt + "\r\n")) << screen;
    EXPECT_EQ(screen.find(prompt), screen.rfind(prompt)) << "the prompt shows once: " << screen;
    EXPECT_TRUE(left_as_found(terminal, before)) << "the keys typed ahead are thrown away";
}

struct Unstoppable : rows::Row {
    Job job;
};

using NoJobControl = TrappedAtTerminal<std::tuple<Program, Unstoppable>>;

TEST_P(NoJobControl, CtrlZThatCannotStopItLeavesItWaitingWithOnePrompt)
{
    const auto& [program, row] = GetParam();
    TerminalSession terminal(program, row.job, {trap.path_variable()});
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    // Had the refused stop left the terminal in its line mode, "k" would be echoed and held
    // back for a whole line, and the wait would not end on it.
    terminal.type("\x1a");
    terminal.type("k");

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + "\r\n");
    EXPECT_TRUE(left_as_found(terminal, before));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NoJobControl,
    testing::Combine(testing::ValuesIn(programs()),
                     testing::Values(Unstoppable{{"session_leader"}, Job::session_leader},
                                     Unstoppable{{"in_leaders_group"}, Job::in_leaders_group})),
    rows::Name{});

TEST_P(AtTerminal, CtrlZStopsWithTheTerminalRestoredAndWaitsAgainAfterwards)
{
    const Program& program = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    ASSERT_TRUE(stopped_by_ctrl_z(terminal));
    EXPECT_TRUE(same_settings(before, terminal.settings())) << "while stopped";

    // Continued in the foreground, it shows the prompt again and waits as before; a key typed
    // then ends it.
    terminal.continue_in_foreground();
    ASSERT_EQ(terminal.screen_until(prompt + prompt), on_screen(program) + prompt + prompt);
    terminal.type("k");

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + prompt + "\r\n");
    EXPECT_TRUE(left_as_found(terminal, before));
}

struct Tostop : rows::Row {
    TerminalSetup setup;
};

using ContinuedInBackground = TrappedAtTerminal<std::tuple<Program, Tostop>>;

// Stopped by Ctrl-Z, then continued by the shell's bg: the terminal is the shell's again, and
// anything the program wrote there now would follow the shell's own prompt, or, under tostop,
// stop the job again for good.
TEST_P(ContinuedInBackground, EndsAtOnceWritingNothingAndStoppingNoMore)
{
    const auto& [program, tostop] = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()}, tostop.setup);
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    ASSERT_TRUE(stopped_by_ctrl_z(terminal));
    const std::string at_stop = terminal.whole_screen();
    terminal.continue_in_background();

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), at_stop) << "written to the terminal after bg";
    EXPECT_TRUE(left_as_found(terminal, before));
    EXPECT_FALSE(trap.sprung());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ContinuedInBackground,
    testing::Combine(
        testing::ValuesIn(programs()),
        testing::Values(Tostop{{"tostop_off"}, {.keys_typed_ahead = {}, .tostop = false}},
                        Tostop{{"tostop_on"}, {.keys_typed_ahead = {}, .tostop = true}})),
    rows::Name{});

TEST_P(AtTerminal, InTheBackgroundReturnsAtOnceWithoutTouchingTheTerminal)
{
    const Program& program = GetParam();
    TerminalSession terminal(program, Job::background, {trap.path_variable()});
    const termios before = terminal.initial_settings();

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program));
    EXPECT_TRUE(left_as_found(terminal, before));
    EXPECT_FALSE(trap.sprung());
}

// A way to end the wait from outside: a key that makes the terminal signal the program, or a
// signal sent to it.
struct Interruption : rows::Row {
    const char* keys;  // typed at the terminal when given
    int signal_number; // sent when no keys are given; the signal the program ends by
};

using Interrupted = TrappedAtTerminal<std::tuple<Program, Interruption>>;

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
    EXPECT_EQ(without_emulator_notice(terminal.error_output()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Interrupted,
    testing::Combine(testing::ValuesIn(programs()),
                     testing::Values(Interruption{{"ctrl_c"}, "\x03", SIGINT},
                                     Interruption{{"ctrl_backslash"}, "\x1c", SIGQUIT},
                                     Interruption{{"sigterm"}, nullptr, SIGTERM},
                                     Interruption{{"sighup"}, nullptr, SIGHUP})),
    rows::Name{});

INSTANTIATE_TEST_SUITE_P(Programs, AtTerminal, testing::ValuesIn(programs()), rows::Name{});

} // namespace
} // namespace e2e
