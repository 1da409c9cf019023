/*
 * Blocks a fixed set of signals for the guard's lifetime and lets the handled ones through while
 * the caller sleeps under the mask from mask_while_sleeping. The handler just records the number
 * in a process-wide variable, which take_caught_signal reads and clears. The caller can then hand
 * that number to stop_process or end_process, which put the earlier action back and raise the
 * signal again.
 */
#include "platform/posix/signal_guard.h"

#include <algorithm>
#include <csignal>

namespace host {
namespace {

volatile std::sig_atomic_t caught_signal = 0;

extern "C" void note_signal(int signal_number)
{
    caught_signal = signal_number;
}

bool is_pending(int signal_number)
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, signal_number) == 1;
}

// The flags stay zero, so without SA_RESTART a sleeping call that the signal interrupts can fail
// with EINTR.
void install(int signal_number)
{
    struct sigaction action = {};
    action.sa_handler = note_signal; // NOLINT(cppcoreguidelines-pro-type-union-access)
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

sigset_t only(int signal_number)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal_number);
    return set;
}

} // namespace

SignalGuard::SignalGuard()
{
    sigset_t all;
    sigemptyset(&all);
    for (const Watched& signal : signals) {
        sigaddset(&all, signal.number);
    }
    // Blocking comes before the handlers go in, so a signal arriving meanwhile stays pending; it
    // also fills old_mask, which the loop below tests.
    sigprocmask(SIG_BLOCK, &all, &old_mask);
    for (Watched& signal : signals) {
        sigaction(signal.number, nullptr, &signal.old_action);
        // What the caller chose to ignore or to hold back stays so.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
        signal.handled =
            signal.old_action.sa_handler != SIG_IGN && sigismember(&old_mask, signal.number) == 0;
        if (signal.handled) {
            install(signal.number);
        }
    }
}

SignalGuard::~SignalGuard()
{
    // Actions go back before the mask, so a signal still pending meets the caller's action, not
    // note_signal.
    for (const Watched& signal : signals) {
        sigaction(signal.number, &signal.old_action, nullptr);
    }
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
}

sigset_t SignalGuard::mask_while_sleeping() const
{
    sigset_t mask = old_mask;
    for (const Watched& signal : signals) {
        if (signal.handled) {
            sigdelset(&mask, signal.number);
        }
    }
    return mask;
}

int SignalGuard::take_caught_signal()
{
    // Call this with the signals blocked: one landing between the read and the reset would be
    // lost.
    const int signal_number = caught_signal;
    caught_signal = 0;
    return signal_number;
}

bool SignalGuard::stop_process() const
{
    // A stop is over when SIGCONT comes; held back, it shows that it came.
    const sigset_t cont = only(SIGCONT);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &cont, &before);
    const bool pending_before = is_pending(SIGCONT);

    const sigset_t tstp = only(SIGTSTP);
    sigaction(SIGTSTP, &old_action_of(SIGTSTP), nullptr);
    // Raised while still blocked, SIGTSTP would merely become pending; unblocked, it takes effect
    // before raise returns.
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    static_cast<void>(raise(SIGTSTP));
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    install(SIGTSTP);

    const bool stopped = !pending_before && is_pending(SIGCONT);
    if (stopped) {
        // The SIGCONT is known to be pending, so this takes it without waiting.
        int taken = 0;
        static_cast<void>(sigwait(&cont, &taken));
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return stopped;
}

void SignalGuard::end_process(int signal_number) const
{
    sigaction(signal_number, &old_action_of(signal_number), nullptr);
    // A handler of the caller's may return, and then so does this method, with the old mask left
    // in place.
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    static_cast<void>(raise(signal_number));
}

const struct sigaction& SignalGuard::old_action_of(int signal_number) const
{
    // The number must be a watched one, as the search result is dereferenced directly.
    return std::ranges::find_if(
               signals, [=](const Watched& signal) { return signal.number == signal_number; })
        ->old_action;
}

} // namespace host
