#pragma once

#include <array>
#include <csignal>

namespace host {

// Holds back the signals that may end or suspend the pause's wait (Ctrl-C, Ctrl-\, Ctrl-Z, a
// termination or hang-up), except while the wait sleeps, so that each one is handled where the
// terminal can be put right first. Puts the signal state back on destruction.
class SignalGuard {
public:
    SignalGuard();
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;
    SignalGuard(SignalGuard&&) = delete;
    SignalGuard& operator=(SignalGuard&&) = delete;
    ~SignalGuard();

    // The mask to sleep with: the caller's own, less the signals this guard handles.
    [[nodiscard]] sigset_t mask_while_sleeping() const;

    // The signal that arrived while the wait slept, taken once; 0 when none did.
    [[nodiscard]] static int take_caught_signal();

    // Stops the process as the default action of SIGTSTP would, and takes the signal back
    // once the process is continued. Says whether it stopped: the kernel refuses to stop an
    // orphaned process group (one that no job-control shell looks after, as under `script`
    // or `tmux new-session`), and then the process goes straight on.
    [[nodiscard]] bool stop_process() const;

    // Ends the process with the signal, as its default action would have.
    void end_process(int signal_number) const;

private:
    struct Watched {
        int number;
        struct sigaction old_action;
        bool handled;
    };

    [[nodiscard]] const struct sigaction& old_action_of(int signal_number) const;

    sigset_t old_mask{};
    std::array<Watched, 5> signals{{
        {.number = SIGINT, .old_action = {}, .handled = false},
        {.number = SIGQUIT, .old_action = {}, .handled = false},
        {.number = SIGTERM, .old_action = {}, .handled = false},
        {.number = SIGHUP, .old_action = {}, .handled = false},
        {.number = SIGTSTP, .old_action = {}, .handled = false},
    }};
};

} // namespace host
