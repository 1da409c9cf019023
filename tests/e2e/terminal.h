#pragma once

// A program run at a real (pseudo-)terminal under a minimal job-control shell, so that a test
// can type at it, signal it, stop and continue it, and check the terminal afterwards.
//
// When a session leader exits, macOS's kernel and the BSDs' first wait until the terminal's
// output has been read, then revoke the terminal: its slave side fails every call (EBADF), and
// what was typed and never read is thrown away. So the harness reads the terminal's output
// whenever it waits, checks the terminal through its master side, and keeps the session until
// the test has checked everything: its leader's exit is the last thing that happens. Set
// DEMO_E2E_REVOKE=1 and the harness revokes the slave side itself the moment a session leader
// has exited, as those kernels do, also on Linux.

#include "handles.h"
#include "programs.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

namespace e2e {

// What the pause shows at a terminal, after the report line, as the manual pages give it.
constexpr std::string_view pause_prompt = "Press any key to continue . . . ";

// How the program is started. In the last three, no shell does job control, and the kernel
// refuses to stop the program: its process group is orphaned.
enum class Job : std::uint8_t {
    foreground,
    background,
    // Leading a session of its own, as under `script -c` or `ssh -t`.
    session_leader,
    // In the session leader's own process group, as under `tmux new-session 'areademo; sh'`.
    in_leaders_group,
    // In the terminal's foreground, in a group of its own whose parent has left the session,
    // as when the shell that gave it the terminal has gone.
    orphaned_group,
};

// The terminal as the program finds it.
struct TerminalSetup {
    // In the terminal's input queue before the program starts, as when typed while an earlier
    // command still ran.
    std::string_view keys_typed_ahead;
    // `stty tostop`: a background job that writes to the terminal is stopped.
    bool tostop = false;
    // A signal the program starts with ignored, as after `trap '' INT` or under nohup.
    int ignored_signal = 0;
    // A signal the program starts with blocked by its caller.
    int blocked_signal = 0;
};

class TerminalSession {
public:
    TerminalSession(const Program& program, Job job, const std::vector<std::string>& env,
                    TerminalSetup setup = {});
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;
    TerminalSession(TerminalSession&&) = delete;
    TerminalSession& operator=(TerminalSession&&) = delete;
    // Ends the job, if it still runs, and then the session.
    ~TerminalSession();

    // The settings of the new terminal, before the program started.
    [[nodiscard]] const termios& initial_settings() const { return initial; }
    // The settings of the terminal now.
    [[nodiscard]] termios settings() const;

    // What the program has written to the terminal so far, waiting until it ends with the
    // given text (or the deadline passes).
    std::string screen_until(std::string_view ending);
    // Everything written to the terminal, once the program has ended.
    std::string whole_screen();

    void type(std::string_view keys) const;
    // Whether the program has read all that was typed, waiting up to the deadline for it.
    [[nodiscard]] bool typed_keys_read() const;
    void send(int signal_number) const;
    // The terminal goes away, as when its window is closed: its master side is closed, and
    // the program's reads find the end of it. Nothing more is read from it then.
    void hang_up();

    // Once the job has stopped, the shell holds the terminal, as a job-control shell does.
    // These continue it as the shell's fg does (the terminal handed back to the job first) and
    // as its bg does (SIGCONT alone, the terminal kept by the shell).
    void continue_in_foreground() const;
    void continue_in_background() const;

    // Whether the program is still as it was (running, or stopped) after the given time.
    [[nodiscard]] bool unchanged_for(std::chrono::milliseconds time) const;

    // The program's next change of state, as waitpid reports it: stopped, exited or ended by
    // a signal. What the program writes meanwhile is read into the screen.
    int next_status();

    // What the program left in the terminal's input queue, for the shell to read next: nothing
    // once the terminal has been revoked.
    [[nodiscard]] std::string unread_input() const;

    // What the program, or the shell about it, wrote to standard error, a pipe; read once the
    // program has ended.
    [[nodiscard]] std::string error_output() const;

private:
    // The shell and the job it started: the job is killed first, while the shell still
    // holds it, then the shell.
    struct Processes {
        Processes() = default;
        Processes(const Processes&) = delete;
        Processes& operator=(const Processes&) = delete;
        Processes(Processes&&) = delete;
        Processes& operator=(Processes&&) = delete;
        ~Processes() { end_job(); }

        void end_job();

        Child shell;
        // 0 once the shell has reported its end: the pid may be another process's by then.
        pid_t job = 0;
    };

    template <typename Value> Value next_report();
    // Reads what the terminal has, waiting up to the timeout for it; false once its master side
    // is at its end.
    bool read_screen(int timeout_ms);
    void command(char what) const;
    void session_left_by_its_leader();

    Job job_kind;
    Fd master;
    Fd slave;
    std::string slave_name;
    Fd errors;
    Fd reports;
    Fd commands;
    Processes processes;
    termios initial{};
    std::string screen;
};

testing::AssertionResult same_settings(const termios& expected, const termios& actual);

// The terminal as the program found it, once the program has ended: the settings it had before,
// nothing left in its input queue but what is given, and nothing written to standard error.
testing::AssertionResult left_as_found(const TerminalSession& terminal, const termios& before,
                                       std::string_view unread = "");

// Ctrl-Z typed at the terminal, and the program stopped by it.
testing::AssertionResult stopped_by_ctrl_z(TerminalSession& terminal);

// A new pseudo-terminal, both its sides open (close-on-exec), or a runtime_error that says why
// this machine can give none (a build chroot without /dev/pts mounted, say).
struct PseudoTerminal {
    Fd master;
    Fd slave;
    std::string slave_name;
};
PseudoTerminal open_pseudo_terminal();

// Why this machine can give the tests no pseudo-terminal, or nothing where it can.
std::string no_pseudo_terminal();

// A test at a pseudo-terminal: skipped, saying why, where the machine has none; failed instead
// in a build that requires every tool (DEMO_REQUIRE_TOOLS).
template <typename Base = testing::Test> class NeedsPseudoTerminal : public Base {
protected:
    void SetUp() override
    {
        const std::string why = no_pseudo_terminal();
        if (why.empty()) {
            return;
        }
        if constexpr (DEMO_REQUIRE_TOOLS) {
            FAIL() << why;
        } else {
            GTEST_SKIP() << why;
        }
    }
};

} // namespace e2e
