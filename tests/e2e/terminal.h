#pragma once

// A program run at a real (pseudo-)terminal under a minimal job-control shell, so that a test
// can type at it, signal it, stop and continue it, and check the terminal afterwards.

#include "process.h"

#include <string>
#include <string_view>

#include <sys/types.h>
#include <termios.h>

namespace e2e {

// How the program is started. In the last two, no shell does job control, and the kernel
// refuses to stop the program: its process group is orphaned.
enum class Job {
    foreground,
    background,
    // Leading a session of its own, as under `script -c` or `ssh -t`.
    session_leader,
    // In the session leader's own process group, as under `tmux new-session 'areademo; sh'`.
    in_leaders_group,
};

class TerminalSession {
public:
    // Keys typed ahead are in the terminal's input queue before the program starts, as when
    // typed while an earlier command still ran.
    TerminalSession(const Program& program, Job job, const std::vector<std::string>& env,
                    std::string_view keys_typed_ahead = {});
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;
    TerminalSession(TerminalSession&&) = delete;
    TerminalSession& operator=(TerminalSession&&) = delete;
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
    void send(int signal_number) const;

    // Whether the program is still as it was (running, or stopped) after the given time.
    [[nodiscard]] bool unchanged_for(std::chrono::milliseconds time) const;

    // The program's next change of state, as waitpid reports it: stopped, exited or ended by
    // a signal.
    int next_status();

    // What the program left in the terminal's input queue, for the shell to read next.
    [[nodiscard]] std::string unread_input() const;

    // What the program wrote to its standard error, a pipe; read once it has ended.
    [[nodiscard]] std::string error_output() const;

private:
    void read_screen(int timeout_ms);

    int master = -1;
    int slave = -1;
    int errors = -1;
    int reports = -1;
    pid_t shell = -1;
    pid_t job_pid = -1;
    termios initial{};
    std::string screen;
};

testing::AssertionResult same_settings(const termios& expected, const termios& actual);

} // namespace e2e
