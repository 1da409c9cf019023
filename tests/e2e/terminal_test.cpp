// Each program at a terminal: after its report it waits for one key, as the Windows console's
// "pause" does, and leaves the terminal exactly as it found it on every way out.

#include "fixtures.h"
#include "process.h"
#include "support/rows.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <tuple>

#include <sys/wait.h>

namespace e2e {
namespace {

using namespace std::chrono_literals;

const std::string prompt{pause_prompt};

// How long a program that has nothing to do goes on doing nothing before a test believes it: a
// program that reacted would have done so long before.
constexpr auto still_waiting = 300ms;

// Whether the terminal is in the pause's own mode: each key read as it comes, and not echoed.
bool in_raw_mode(const termios& settings)
{
    return (settings.c_lflag & static_cast<tcflag_t>(ICANON | ECHO)) == 0;
}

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
    bool split = false;     // the terminal delivers the rest once the first byte has been read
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
        ASSERT_TRUE(terminal.typed_keys_read()) << "the key's first part was not read";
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
                {.bytes = "\xc3\x1b[A", .split = true, .after = "q"}},
            // No key is longer than 32 bytes: one that long is read whole, and a sequence
            // that never ends ends the wait at its 32nd byte.
            Key{{"longest_key"}, {.bytes = "\x1b[" + std::string(29, '1') + "~"}},
            Key{{"sequence_that_never_ends"},
                {.bytes = "\x1b[" + std::string(30, '1'), .after = "111q"}})),
    rows::Name{});

// How long the pause waits for the rest of a key that may go on, as the manual pages give it.
constexpr auto key_quiet_time = 100ms;

// Only the lower bound: a loaded machine makes the wait longer, never shorter.
TEST_P(AtTerminal, ALoneEscapeEndsTheWaitNoSoonerThanItsQuietTime)
{
    const Program& program = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    const auto typed = std::chrono::steady_clock::now();
    terminal.type("\x1b");
    const int status = terminal.next_status();

    // Compared as counts: a newer C++ library prints a duration with std::format, whose calls
    // (128-bit division, frexp) the table of C library calls does not hold.
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - typed);
    EXPECT_GE(waited.count(), key_quiet_time.count());
    EXPECT_TRUE(exited_with_zero(status));
}

TEST_P(AtTerminal, AHeldKeyEndsTheWaitAtItsFirstPressAndItsRepeatsAreLeft)
{
    const Program& program = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    // A key held down: its repeats come once the first press has been read.
    terminal.type("x");
    ASSERT_TRUE(terminal.typed_keys_read()) << "the first press was not read";
    terminal.type("xxxx");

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

    EXPECT_TRUE(terminal.unchanged_for(still_waiting)) << "the keys typed ahead ended the wait";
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
    ASSERT_TRUE(terminal.unchanged_for(still_waiting)) << "the refused stop ended the wait";
    EXPECT_TRUE(in_raw_mode(terminal.settings())) << "the terminal is not in the pause's mode";
    terminal.type("k");

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + "\r\n");
    EXPECT_TRUE(left_as_found(terminal, before));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NoJobControl,
    testing::Combine(testing::ValuesIn(programs()),
                     testing::Values(Unstoppable{{"session_leader"}, Job::session_leader},
                                     Unstoppable{{"in_leaders_group"}, Job::in_leaders_group},
                                     Unstoppable{{"orphaned_group"}, Job::orphaned_group})),
    rows::Name{});

// The shim the tests preload into the programs (call_shim.cpp), where this build has one, or
// why it cannot be preloaded into this build's programs.
#ifdef DEMO_CALL_SHIM
constexpr const char* call_shim = DEMO_CALL_SHIM;
constexpr const char* call_shim_missing = nullptr;
#else
constexpr const char* call_shim = nullptr;
constexpr const char* call_shim_missing = DEMO_CALL_SHIM_MISSING;
#endif

// What only the program's calls show, through the shim.
class Shimmed {
public:
    Shimmed() : log(dir.file("calls")) {}

    // The variables that preload the shim, and that say where it writes and what it does.
    [[nodiscard]] std::vector<std::string> env(const std::string& extra = {}) const
    {
        if (call_shim == nullptr) {
            return {};
        }
        std::vector<std::string> variables{std::string("LD_PRELOAD=") + call_shim,
                                           "DEMO_SHIM_LOG=" + log};
        if (!extra.empty()) {
            variables.push_back(extra);
        }
        return variables;
    }

    // The calls written so far, a line each.
    [[nodiscard]] std::string calls() const { return read_file(log); }

private:
    TempDir dir;
    std::string log;
};

// A stop that the kernel would refuse (the leader's group is orphaned) is not tried: the
// terminal's mode is not touched even for a moment, when a key typed then would be echoed.
TEST_P(AtTerminal, CtrlZInTheLeadersGroupLeavesTheTerminalsModeUntouched)
{
    if (call_shim_missing != nullptr) {
        GTEST_SKIP() << call_shim_missing;
    }
    const Program& program = GetParam();
    const Shimmed shim;
    std::vector<std::string> env = shim.env();
    env.push_back(trap.path_variable());
    TerminalSession terminal(program, Job::in_leaders_group, env);
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);
    const std::string waiting = shim.calls();
    ASSERT_EQ(waiting, "tcsetattr\n") << "the pause's own mode, set once";

    terminal.type("\x1a");
    ASSERT_TRUE(terminal.unchanged_for(still_waiting)) << "the refused stop ended the wait";
    EXPECT_EQ(shim.calls(), waiting) << "the refused stop changed the terminal's mode";
    terminal.type("k");

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + "\r\n");
    EXPECT_TRUE(left_as_found(terminal, before));
}

struct FailedRead : rows::Row {
    const char* error;
};

using ReadFails = TrappedAtTerminal<std::tuple<Program, FailedRead>>;

// pselect said the terminal was readable, and the read then failed, as it may when a signal
// comes between or another reader took the byte: the wait goes on, and the key still ends it,
// read whole.
TEST_P(ReadFails, AfterTheTerminalWasReadableAndTheWaitGoesOn)
{
    if (call_shim_missing != nullptr) {
        GTEST_SKIP() << call_shim_missing;
    }
    const auto& [program, row] = GetParam();
    const Shimmed shim;
    std::vector<std::string> env = shim.env(std::string("DEMO_SHIM_READ_FAILS=") + row.error);
    env.push_back(trap.path_variable());
    TerminalSession terminal(program, Job::foreground, env);
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    terminal.type("x");

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_NE(shim.calls().find("read failed\n"), std::string::npos) << "no read failed";
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + "\r\n");
    EXPECT_TRUE(left_as_found(terminal, before)) << "the key was not read after the failure";
}

INSTANTIATE_TEST_SUITE_P(Programs, ReadFails,
                         testing::Combine(testing::ValuesIn(programs()),
                                          testing::Values(FailedRead{{"eintr"}, "EINTR"},
                                                          FailedRead{{"eagain"}, "EAGAIN"})),
                         rows::Name{});

TEST_P(AtTerminal, CtrlZStopsWithTheTerminalRestoredAndWaitsAgainAfterwards)
{
    const Program& program = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()});
    const termios before = terminal.initial_settings();
    std::string screen = on_screen(program) + prompt;
    ASSERT_EQ(terminal.screen_until(prompt), screen);

    // Each time, continued in the foreground, it shows the prompt again and waits as before; a
    // key typed then ends it.
    for (const char* stop : {"first", "second"}) {
        ASSERT_TRUE(stopped_by_ctrl_z(terminal)) << stop;
        EXPECT_TRUE(same_settings(before, terminal.settings())) << "while stopped, " << stop;
        terminal.continue_in_foreground();
        screen += prompt;
        ASSERT_EQ(terminal.screen_until(screen), screen) << "after the " << stop << " fg";
    }
    terminal.type("k");

    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), screen + "\r\n");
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

// The program ended by the signal: with the terminal's settings put back, nothing written after
// the prompt, and nothing on standard error.
void expect_ended_by(TerminalSession& terminal, const Program& program, int signal_number)
{
    const int status = terminal.next_status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
        << describe_status(status);
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt)
        << "written after the signal ended the wait";
    EXPECT_TRUE(same_settings(terminal.initial_settings(), terminal.settings()));
    EXPECT_EQ(without_emulator_notice(terminal.error_output()), "");
}

// Keys typed at the terminal where they are given, else the signal sent to the program.
void type_or_send(const TerminalSession& terminal, const char* keys, int signal_number)
{
    if (keys != nullptr) {
        terminal.type(keys);
    } else {
        terminal.send(signal_number);
    }
}

// A way to end the wait from outside: a key that makes the terminal signal the program, or a
// signal sent to it.
struct Interruption : rows::Row {
    const char* keys;  // typed at the terminal when given
    int signal_number; // sent when no keys are given; the signal the program ends by
};

using Interrupted = TrappedAtTerminal<std::tuple<Program, Interruption>>;

// The program started as the job given ends the wait by the signal that the keys or the
// sending give it.
void expect_interrupted(const Program& program, Job job, const PauseTrap& trap, const char* keys,
                        int signal_number)
{
    TerminalSession terminal(program, job, {trap.path_variable()});
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    type_or_send(terminal, keys, signal_number);

    expect_ended_by(terminal, program, signal_number);
}

TEST_P(Interrupted, EndsByTheSignalWithTheTerminalRestored)
{
    const auto& [program, interruption] = GetParam();
    expect_interrupted(program, Job::foreground, trap, interruption.keys,
                       interruption.signal_number);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Interrupted,
    testing::Combine(testing::ValuesIn(programs()),
                     testing::Values(Interruption{{"ctrl_c"}, "\x03", SIGINT},
                                     Interruption{{"ctrl_backslash"}, "\x1c", SIGQUIT},
                                     Interruption{{"sigterm"}, nullptr, SIGTERM},
                                     Interruption{{"sighup"}, nullptr, SIGHUP})),
    rows::Name{});

// The same where no shell does job control: the program leads its session, or is in its
// leader's group, as under `script -c`, `ssh -t` or `tmux new-session`.
struct UnstoppableInterruption : rows::Row {
    Job job;
    const char* keys;  // typed at the terminal when given
    int signal_number; // sent when no keys are given; the signal the program ends by
};

using InterruptedWithoutJobControl =
    TrappedAtTerminal<std::tuple<Program, UnstoppableInterruption>>;

TEST_P(InterruptedWithoutJobControl, EndsByTheSignalWithTheTerminalRestored)
{
    const auto& [program, interruption] = GetParam();
    expect_interrupted(program, interruption.job, trap, interruption.keys,
                       interruption.signal_number);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, InterruptedWithoutJobControl,
    testing::Combine(testing::ValuesIn(programs()),
                     testing::Values(
                         UnstoppableInterruption{
                             {"session_leader_ctrl_c"}, Job::session_leader, "\x03", SIGINT},
                         UnstoppableInterruption{
                             {"session_leader_sigterm"}, Job::session_leader, nullptr, SIGTERM},
                         UnstoppableInterruption{
                             {"session_leader_sighup"}, Job::session_leader, nullptr, SIGHUP},
                         UnstoppableInterruption{
                             {"in_leaders_group_ctrl_c"}, Job::in_leaders_group, "\x03", SIGINT},
                         UnstoppableInterruption{
                             {"in_leaders_group_sigterm"}, Job::in_leaders_group, nullptr, SIGTERM},
                         UnstoppableInterruption{
                             {"in_leaders_group_sighup"}, Job::in_leaders_group, nullptr, SIGHUP})),
    rows::Name{});

// What the caller ignores or holds back stays so: such a signal leaves the program waiting, and
// what comes after it still ends the wait as it would have.
enum class Then : std::uint8_t {
    a_key,   // ends the wait; the program exits with status 0
    sigterm, // ends the program by SIGTERM
    hang_up, // the terminal goes away; the program exits with status 0 at once
};

struct CallersChoice : rows::Row {
    TerminalSetup setup;
    const char* keys;  // typed first, when given
    int signal_number; // sent first, when no keys are given
    Then then;
};

using CallerChose = TrappedAtTerminal<std::tuple<Program, CallersChoice>>;

TEST_P(CallerChose, SignalsItIgnoresOrBlocksLeaveItWaiting)
{
    const auto& [program, row] = GetParam();
    TerminalSession terminal(program, Job::foreground, {trap.path_variable()}, row.setup);
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);

    type_or_send(terminal, row.keys, row.signal_number);
    ASSERT_TRUE(terminal.unchanged_for(still_waiting)) << "the signal ended the wait";
    switch (row.then) {
    case Then::a_key:
        terminal.type("k");
        EXPECT_TRUE(exited_with_zero(terminal.next_status()));
        EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + "\r\n");
        EXPECT_TRUE(left_as_found(terminal, before)) << "the key was not the one that ended it";
        break;
    case Then::sigterm:
        terminal.send(SIGTERM);
        expect_ended_by(terminal, program, SIGTERM);
        break;
    case Then::hang_up:
        terminal.hang_up();
        EXPECT_TRUE(exited_with_zero(terminal.next_status())) << "it did not end at once";
        EXPECT_EQ(without_emulator_notice(terminal.error_output()), "");
        break;
    }
    EXPECT_FALSE(trap.sprung());
}

constexpr TerminalSetup sigint_ignored{
    .keys_typed_ahead = {}, .tostop = false, .ignored_signal = SIGINT, .blocked_signal = 0};
constexpr TerminalSetup sighup_ignored{
    .keys_typed_ahead = {}, .tostop = false, .ignored_signal = SIGHUP, .blocked_signal = 0};
constexpr TerminalSetup sigint_blocked{
    .keys_typed_ahead = {}, .tostop = false, .ignored_signal = 0, .blocked_signal = SIGINT};

INSTANTIATE_TEST_SUITE_P(
    Programs, CallerChose,
    testing::Combine(
        testing::ValuesIn(programs()),
        testing::Values(
            // A script that ran `trap '' INT` first.
            CallersChoice{
                {"sigint_ignored_ctrl_c_then_a_key"}, sigint_ignored, "\x03", 0, Then::a_key},
            CallersChoice{
                {"sigint_ignored_ctrl_c_then_sigterm"}, sigint_ignored, "\x03", 0, Then::sigterm},
            // nohup.
            CallersChoice{
                {"sighup_ignored_sighup_then_a_key"}, sighup_ignored, nullptr, SIGHUP, Then::a_key},
            CallersChoice{{"sighup_ignored_sighup_then_the_terminal_gone"},
                          sighup_ignored,
                          nullptr,
                          SIGHUP,
                          Then::hang_up},
            CallersChoice{
                {"sigint_blocked_ctrl_c_then_a_key"}, sigint_blocked, "\x03", 0, Then::a_key})),
    rows::Name{});

INSTANTIATE_TEST_SUITE_P(Programs, AtTerminal, testing::ValuesIn(programs()), rows::Name{});

} // namespace
} // namespace e2e
