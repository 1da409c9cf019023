#include "terminal.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

bool readable(int fd, int timeout_ms)
{
    pollfd entry{fd, POLLIN, 0};
    int ready = 0;
    while ((ready = poll(&entry, 1, timeout_ms)) < 0 && errno == EINTR) {
    }
    return ready > 0;
}

// What the forked shell does; only async-signal-safe calls from here on.
[[noreturn]] void run_shell(int terminal, int master, int error_pipe, int report_pipe, Job job,
                            const char* path, char* const* argv, char* const* envp)
{
    close(master);
    const bool shell_leads_session = job != Job::session_leader;
    const bool job_has_own_group = job == Job::foreground || job == Job::background;
    if (shell_leads_session && (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) < 0)) {
        _exit(126);
    }
    if (job == Job::in_leaders_group) {
        // The job shares this process's group, so the terminal's signals reach both.
        for (const int signal_number : {SIGINT, SIGQUIT, SIGTSTP}) {
            static_cast<void>(signal(signal_number, SIG_IGN));
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        if (!shell_leads_session && (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) < 0)) {
            _exit(126);
        }
        if (job_has_own_group) {
            setpgid(0, 0);
        }
        if (job == Job::foreground) {
            // A job in the background may hand itself the terminal only with SIGTTOU ignored.
            static_cast<void>(signal(SIGTTOU, SIG_IGN));
            tcsetpgrp(terminal, getpid());
        }
        for (const int signal_number :
             {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTOU, SIGTTIN, SIGPIPE, SIGCHLD}) {
            static_cast<void>(signal(signal_number, SIG_DFL));
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(terminal, STDIN_FILENO);
        dup2(terminal, STDOUT_FILENO);
        dup2(error_pipe, STDERR_FILENO);
        execve(path, argv, envp);
        _exit(127);
    }
    close(error_pipe);
    if (job_has_own_group) {
        setpgid(child, child);
    }
    if (write(report_pipe, &child, sizeof child) != sizeof child) {
        _exit(125);
    }
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WUNTRACED) < 0) {
            if (errno == EINTR) {
                continue;
            }
            _exit(124);
        }
        if (write(report_pipe, &status, sizeof status) != sizeof status) {
            _exit(123);
        }
        if (!WIFSTOPPED(status)) {
            _exit(0);
        }
    }
}

template <typename Value> Value read_report(int fd)
{
    Value value{};
    const auto until = std::chrono::steady_clock::now() + deadline;
    if (!readable(fd, remaining_ms(until)) || read(fd, &value, sizeof value) != sizeof value) {
        throw std::runtime_error("the program's state did not change in time");
    }
    return value;
}

} // namespace

TerminalSession::TerminalSession(const Program& program, Job job,
                                 const std::vector<std::string>& env,
                                 std::string_view keys_typed_ahead)
{
    // POSIX leaves O_CLOEXEC out of what posix_openpt takes.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    check(master >= 0 && fcntl(master, F_SETFD, FD_CLOEXEC) == 0 && grantpt(master) == 0 &&
              unlockpt(master) == 0,
          "posix_openpt");
    slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    check(slave >= 0, "open pseudo-terminal");
    initial = settings();
    if (!keys_typed_ahead.empty()) {
        type(keys_typed_ahead);
        // The terminal takes input in on its own time: the program must find it queued.
        const auto until = std::chrono::steady_clock::now() + deadline;
        int queued = 0;
        while ((ioctl(slave, FIONREAD, &queued) != 0 || queued == 0) && remaining_ms(until) > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        check(queued > 0, "typing ahead");
    }

    const std::array<int, 2> error_pipe = open_pipe();
    const std::array<int, 2> report_pipe = open_pipe();
    errors = error_pipe[0];
    reports = report_pipe[0];

    const std::vector<std::string> words = command_line(program);
    const CStringArray argv(words);
    const CStringArray envp(env);

    shell = fork();
    check(shell >= 0, "fork");
    if (shell == 0) {
        close(error_pipe[0]);
        close(report_pipe[0]);
        run_shell(slave, master, error_pipe[1], report_pipe[1], job, words.front().c_str(),
                  argv.get(), envp.get());
    }
    close(error_pipe[1]);
    close(report_pipe[1]);
    job_pid = read_report<pid_t>(reports);
}

TerminalSession::~TerminalSession()
{
    if (shell > 0) {
        kill(job_pid, SIGKILL);
        kill(shell, SIGKILL);
        waitpid(shell, nullptr, 0);
    }
    for (const int fd : {master, slave, errors, reports}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

termios TerminalSession::settings() const
{
    termios now{};
    check(tcgetattr(slave, &now) == 0, "tcgetattr");
    return now;
}

void TerminalSession::read_screen(int timeout_ms)
{
    if (!readable(master, timeout_ms)) {
        return;
    }
    std::array<char, 4096> buffer{};
    const ssize_t count = read(master, buffer.data(), buffer.size());
    if (count > 0) {
        screen.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

std::string TerminalSession::screen_until(std::string_view ending)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!screen.ends_with(ending) && remaining_ms(until) > 0) {
        read_screen(remaining_ms(until));
    }
    return screen;
}

std::string TerminalSession::whole_screen()
{
    std::size_t before = 0;
    do {
        before = screen.size();
        read_screen(100);
    } while (screen.size() != before);
    return screen;
}

void TerminalSession::type(std::string_view keys) const
{
    check(write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()), "write");
}

void TerminalSession::send(int signal_number) const
{
    check(kill(job_pid, signal_number) == 0, "kill");
}

bool TerminalSession::unchanged_for(std::chrono::milliseconds time) const
{
    return !readable(reports, static_cast<int>(time.count()));
}

int TerminalSession::next_status()
{
    const int status = read_report<int>(reports);
    if (!WIFSTOPPED(status)) {
        waitpid(shell, nullptr, 0);
        shell = -1;
    }
    return status;
}

std::string TerminalSession::unread_input() const
{
    termios nonblocking = settings();
    nonblocking.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    nonblocking.c_cc[VMIN] = 0;
    nonblocking.c_cc[VTIME] = 0;
    check(tcsetattr(slave, TCSANOW, &nonblocking) == 0, "tcsetattr");
    return read_available(slave);
}

std::string TerminalSession::error_output() const
{
    std::string text;
    drain({{errors, &text}}, std::chrono::steady_clock::now() + deadline);
    return text;
}

testing::AssertionResult same_settings(const termios& expected, const termios& actual)
{
    testing::AssertionResult result = testing::AssertionSuccess();
    const auto compare = [&](const char* field, tcflag_t want, tcflag_t got) {
        if (want != got) {
            result = testing::AssertionFailure()
                     << field << " is " << std::hex << got << ", was " << want;
        }
    };
    compare("c_iflag", expected.c_iflag, actual.c_iflag);
    compare("c_oflag", expected.c_oflag, actual.c_oflag);
    compare("c_cflag", expected.c_cflag, actual.c_cflag);
    compare("c_lflag", expected.c_lflag, actual.c_lflag);
    if (std::memcmp(expected.c_cc, actual.c_cc, sizeof expected.c_cc) != 0) {
        result = testing::AssertionFailure() << "the control characters (c_cc) changed";
    }
    return result;
}

} // namespace e2e
