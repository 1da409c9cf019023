// A POSIX shell has no "pause" command, and handing it one would report an error on standard
// error and run whatever program of that name comes first in PATH. So the Windows console's
// command is done here instead: it starts no process and reads no environment variable.

#include "host/console.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <iostream>

#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

namespace host {
namespace {

constexpr int keyboard = STDIN_FILENO;
constexpr const char* prompt = "Press any key to continue . . . ";

// The bytes of one key (an arrow, a function key, a non-ASCII character) reach the terminal
// together; once it has been this quiet, the key is over.
constexpr long key_quiet_nanoseconds = 100'000'000;

volatile std::sig_atomic_t caught_signal = 0;

extern "C" void note_signal(int signal_number)
{
    caught_signal = signal_number;
}

bool in_foreground()
{
    return tcgetpgrp(keyboard) == getpgrp();
}

// Holds back the signals that may end or suspend the wait, except while the wait sleeps, so
// that each one is handled where the terminal can be put right first. Puts the signal state
// back on destruction.
class SignalGuard {
public:
    SignalGuard()
    {
        sigset_t all;
        sigemptyset(&all);
        for (const Watched& signal : signals) {
            sigaddset(&all, signal.number);
        }
        sigprocmask(SIG_BLOCK, &all, &old_mask);
        for (Watched& signal : signals) {
            sigaction(signal.number, nullptr, &signal.old_action);
            // What the caller chose to ignore or to hold back stays so.
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
            signal.handled = signal.old_action.sa_handler != SIG_IGN &&
                             sigismember(&old_mask, signal.number) == 0;
            if (signal.handled) {
                install(signal.number);
            }
        }
    }

    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;
    SignalGuard(SignalGuard&&) = delete;
    SignalGuard& operator=(SignalGuard&&) = delete;

    ~SignalGuard()
    {
        for (const Watched& signal : signals) {
            sigaction(signal.number, &signal.old_action, nullptr);
        }
        sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    }

    // The mask to sleep with: the caller's own, less the signals this guard handles.
    [[nodiscard]] sigset_t mask_while_sleeping() const
    {
        sigset_t mask = old_mask;
        for (const Watched& signal : signals) {
            if (signal.handled) {
                sigdelset(&mask, signal.number);
            }
        }
        return mask;
    }

    // Stops the process as the default action of SIGTSTP would, and takes the signal back
    // once the process is continued.
    void stop_process() const
    {
        sigset_t tstp;
        sigemptyset(&tstp);
        sigaddset(&tstp, SIGTSTP);
        sigaction(SIGTSTP, &old_action_of(SIGTSTP), nullptr);
        sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
        static_cast<void>(raise(SIGTSTP));
        sigprocmask(SIG_BLOCK, &tstp, nullptr);
        install(SIGTSTP);
    }

    // Ends the process with the signal, as its default action would have.
    void end_process(int signal_number) const
    {
        sigaction(signal_number, &old_action_of(signal_number), nullptr);
        sigprocmask(SIG_SETMASK, &old_mask, nullptr);
        static_cast<void>(raise(signal_number));
    }

private:
    struct Watched {
        int number;
        struct sigaction old_action;
        bool handled;
    };

    static void install(int signal_number)
    {
        struct sigaction action {};
        action.sa_handler = note_signal; // NOLINT(cppcoreguidelines-pro-type-union-access)
        sigemptyset(&action.sa_mask);
        sigaction(signal_number, &action, nullptr);
    }

    [[nodiscard]] const struct sigaction& old_action_of(int signal_number) const
    {
        return std::find_if(signals.begin(), signals.end(),
                            [=](const Watched& signal) { return signal.number == signal_number; })
            ->old_action;
    }

    sigset_t old_mask{};
    std::array<Watched, 5> signals{{
        {SIGINT, {}, false},
        {SIGQUIT, {}, false},
        {SIGTERM, {}, false},
        {SIGHUP, {}, false},
        {SIGTSTP, {}, false},
    }};
};

enum class Wake { input, quiet, signal, failed };

// Sleeps until the keyboard has input, a watched signal arrives, or the timeout (when given)
// runs out: then the keyboard is quiet.
Wake wait_for_input(const SignalGuard& guard, const timespec* timeout)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(keyboard, &readable);
    const sigset_t mask = guard.mask_while_sleeping();
    const int ready = pselect(keyboard + 1, &readable, nullptr, nullptr, timeout, &mask);
    if (ready > 0) {
        return Wake::input;
    }
    if (ready == 0) {
        return Wake::quiet;
    }
    return errno == EINTR ? Wake::signal : Wake::failed;
}

enum class Read { key, nothing, gone };

// Consumes what the keyboard has sent so far.
Read read_key_bytes()
{
    std::array<char, 64> bytes{};
    const ssize_t count = read(keyboard, bytes.data(), bytes.size());
    if (count > 0) {
        return Read::key;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return Read::nothing;
    }
    return Read::gone;
}

// Key presses reach the program one by one and unechoed; Ctrl-C and Ctrl-Z still signal.
termios raw_mode(const termios& saved)
{
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// Waits in raw mode for one key, however many bytes it sends. The terminal is back in its
// saved state when this returns, and before the process stops or ends by a signal.
void wait_for_key(const termios& saved, const termios& raw, const SignalGuard& guard)
{
    const timespec quiet{0, key_quiet_nanoseconds};
    bool pressed = false;
    for (;;) {
        const Wake wake = wait_for_input(guard, pressed ? &quiet : nullptr);
        if (const int signal_number = caught_signal; signal_number != 0) {
            caught_signal = 0;
            tcsetattr(keyboard, TCSANOW, &saved);
            if (signal_number != SIGTSTP) {
                guard.end_process(signal_number);
                return;
            }
            guard.stop_process();
            // Continued in the background, it behaves as if started there; in the
            // foreground, the shell has written since, so the prompt is shown again.
            if (!in_foreground()) {
                return;
            }
            tcsetattr(keyboard, TCSANOW, &raw);
            std::cout << prompt << std::flush;
            continue;
        }
        if (wake == Wake::failed || wake == Wake::quiet) {
            break;
        }
        if (wake == Wake::input) {
            const Read result = read_key_bytes();
            if (result == Read::gone) {
                break;
            }
            pressed = pressed || result == Read::key;
        }
    }
    // Discards whatever of the key is still unread, so that the shell never sees it.
    tcsetattr(keyboard, TCSAFLUSH, &saved);
}

} // namespace

void ignore_broken_pipe()
{
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
}

void pause()
{
    // Scripts, pipes and background jobs have nobody at the keyboard to wait for.
    if (isatty(keyboard) == 0 || !in_foreground()) {
        return;
    }
    termios saved{};
    if (tcgetattr(keyboard, &saved) != 0) {
        return;
    }
    SignalGuard guard;
    // Raw before the prompt, so that a key pressed as soon as it shows is neither echoed
    // nor held back for a line.
    const termios raw = raw_mode(saved);
    tcsetattr(keyboard, TCSANOW, &raw);
    std::cout << prompt << std::flush;
    wait_for_key(saved, raw, guard);
    std::cout << std::endl;
}

} // namespace host
