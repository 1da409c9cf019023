// A POSIX shell has no "pause" command, and handing it one would report an error on standard
// error and run whatever program of that name comes first in PATH. So the Windows console's
// command is done here instead: it starts no process, and of the environment it reads only what
// chooses the prompt's language, as the Windows console's prompt follows the user's.

#include "platform/console.h"
#include "platform/pause_prompt.h"
#include "platform/posix/catalogues.h"
#include "platform/posix/key.h"
#include "platform/posix/signal_guard.h"
#include "platform/posix/translation.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <langinfo.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

namespace host {
namespace {

constexpr int keyboard = STDIN_FILENO;

// A key whose bytes cannot tell whether more are coming (a lone Esc, or the start of an escape
// sequence) is over once the terminal has been this quiet: the bytes of one key reach it
// together.
constexpr long key_quiet_nanoseconds = 100'000'000;
// No key is longer; bytes beyond it are not waited for.
constexpr std::size_t longest_key = 32;

bool in_foreground()
{
    return tcgetpgrp(keyboard) == getpgrp();
}

// Whether the process is in its session leader's own process group, as under `script -c`,
// `ssh -t` or `tmux new-session`. That group is orphaned (the leader's parent is outside the
// session, and the other members are the leader's own), and the kernel refuses to stop it.
bool in_session_leaders_group()
{
    return getpgrp() == getsid(0);
}

// Puts the terminal in the given mode, but only from the foreground: there the terminal is the
// shell's, and a change from a background job would stop it again (SIGTTOU), whatever tostop
// says.
void set_mode(const termios& mode)
{
    if (in_foreground()) {
        tcsetattr(keyboard, TCSANOW, &mode);
    }
}

// Looked up only now that it is shown, so that a program that never waits never reads a
// catalogue. The catalogues lie where every layout puts them from the program's own folder, so
// that an unpacked archive finds its own; a system that cannot tell that folder leaves the
// prompt English.
std::string translated_prompt()
{
    const auto folder = catalogue_folder(program_path(), DEMO_LOCALE_FROM_PROGRAMS);
    // A locale the machine has not got leaves the C locale, and the original.
    const char* messages = folder ? std::setlocale(LC_MESSAGES, "") : nullptr;
    if (messages == nullptr) {
        return pause_prompt;
    }
    // The name lasts only until the next setlocale, which may write over it.
    const std::string messages_locale = messages;
    // Where LC_CTYPE's locale is missing, the C locale's ASCII can still show an ASCII text.
    static_cast<void>(std::setlocale(LC_CTYPE, ""));
    const char* language = std::getenv("LANGUAGE");
    const MessageLocale locale{.messages = messages_locale,
                               .language = language != nullptr ? language : "",
                               .codeset = nl_langinfo(CODESET)};
    return translated(pause_prompt, locale, DEMO_TEXT_DOMAIN,
                      [&](const std::string& path) { return read_catalogue(*folder, path); });
}
enum class Wake : std::uint8_t { input, quiet, signal, failed };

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

enum class Read : std::uint8_t { byte, nothing, gone };

// Takes one byte from the keyboard, and no more: what follows the key stays for whatever reads
// the terminal next.
Read read_byte(std::string& key)
{
    char byte = 0;
    const ssize_t count = read(keyboard, &byte, 1);
    if (count == 1) {
        key += byte;
        return Read::byte;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return Read::nothing;
    }
    return Read::gone;
}

bool is_whole(std::string_view key)
{
    return press_length(key).has_value() || key.size() == longest_key;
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

// Starts a wait: what was typed before the prompt shows is thrown away, unechoed, as the
// Windows console does with keys pressed while the previous command still ran.
void start_waiting(const termios& raw, const std::string& prompt)
{
    tcsetattr(keyboard, TCSAFLUSH, &raw);
    std::cout << prompt << std::flush;
}

// What the wait does after a signal it caught.
enum class AfterSignal : std::uint8_t {
    wait_on,   // as it was
    wait_anew, // from the prompt, the terminal's state and the shell's screen being new
    leave,     // at once, the terminal in its saved state
};

// Passes on a signal caught during the wait: the terminal is back in its saved state before the
// process stops or ends by it.
AfterSignal pass_on(int signal_number, const termios& saved, const termios& raw,
                    const SignalGuard& guard)
{
    // A stop that will be refused leaves the terminal alone: put in its own mode for the
    // attempt, it would echo a key typed just then.
    if (signal_number == SIGTSTP && in_session_leaders_group()) {
        return AfterSignal::wait_on;
    }
    set_mode(saved);
    if (signal_number != SIGTSTP) {
        guard.end_process(signal_number);
        return AfterSignal::leave;
    }
    if (!guard.stop_process()) {
        // Nobody could have continued a stopped process: the wait goes on as it was.
        set_mode(raw);
        return AfterSignal::wait_on;
    }
    // Continued in the background (the shell's bg), it behaves as if started there: it
    // returns and touches the terminal no more. In the foreground, the shell has written since,
    // so the wait starts again.
    return in_foreground() ? AfterSignal::wait_anew : AfterSignal::leave;
}

// Waits in raw mode for one key press, and reads its bytes and no more: it ends as soon as they
// are all there, or at the longest key's length. The terminal is back in its saved state when
// this returns, and the prompt's line is ended where the wait ended in the foreground.
void wait_for_key(const termios& saved, const termios& raw, const std::string& prompt,
                  const SignalGuard& guard)
{
    const timespec quiet{.tv_sec = 0, .tv_nsec = key_quiet_nanoseconds};
    std::string key;
    for (;;) {
        const Wake wake = wait_for_input(guard, key.empty() ? nullptr : &quiet);
        if (const int signal_number = SignalGuard::take_caught_signal(); signal_number != 0) {
            const AfterSignal next = pass_on(signal_number, saved, raw, guard);
            if (next == AfterSignal::leave) {
                return;
            }
            if (next == AfterSignal::wait_anew) {
                key.clear();
                start_waiting(raw, prompt);
            }
            continue;
        }
        if (wake == Wake::failed || wake == Wake::quiet) {
            break;
        }
        if (wake == Wake::input) {
            const Read result = read_byte(key);
            if (result == Read::gone || (result == Read::byte && is_whole(key))) {
                break;
            }
        }
    }
    // The line is ended before the terminal echoes again, so that the repeats of a key held
    // down come after it. It is ended only where it stands: from the background, the newline
    // would come after the shell's own prompt, or stop the job under tostop.
    if (in_foreground()) {
        std::cout << std::endl;
    }
    set_mode(saved);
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
    const std::string shown = translated_prompt();
    const SignalGuard guard;
    // Raw before the prompt, so that a key pressed as soon as it shows is neither echoed
    // nor held back for a line.
    const termios raw = raw_mode(saved);
    start_waiting(raw, shown);
    wait_for_key(saved, raw, shown, guard);
}

} // namespace host
