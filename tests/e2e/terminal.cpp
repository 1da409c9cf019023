#include "terminal.h"

#include "process.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

// Waits until one of the descriptors has input (or is at its end), or the timeout runs out, and
// gives those that have. select, not poll: macOS's poll does not support devices, and answers
// POLLNVAL for a terminal.
fd_set wait_for_input(std::initializer_list<int> fds, int timeout_ms)
{
    fd_set ready;
    for (;;) {
        FD_ZERO(&ready);
        int highest = -1;
        for (const int fd : fds) {
            FD_SET(fd, &ready);
            highest = std::max(highest, fd);
        }
        timeval timeout{.tv_sec = timeout_ms / 1000,
                        .tv_usec = static_cast<suseconds_t>(timeout_ms % 1000) * 1000};
        if (select(highest + 1, &ready, nullptr, nullptr, &timeout) >= 0) {
            return ready;
        }
        check(errno == EINTR, "select");
    }
}

bool readable(int fd, int timeout_ms)
{
    const fd_set ready = wait_for_input({fd}, timeout_ms);
    return FD_ISSET(fd, &ready);
}

// Whether the harness revokes the terminal itself when a session leader exits, as macOS's and
// the BSDs' kernels do.
bool revokes_at_session_end()
{
    const char* value = std::getenv("DEMO_E2E_REVOKE");
    return value != nullptr && std::string_view(value) == "1";
}

// What the shell tells the test first: the job's pid, or the errno of the call that failed.
struct Started {
    pid_t pid;
    int error;
};

// The shell's words after a stop: hand the job the terminal and continue it, or only continue.
constexpr char foreground_command = 'f';
constexpr char background_command = 'b';

// The pipes of the forked shell, whose descriptors it writes to and reads from directly, and
// the signals the job starts with ignored or blocked (0 for none).
struct ShellPipes {
    int terminal;
    int master;
    int errors;
    int reports;
    int commands;
    int ignored_signal;
    int blocked_signal;
};

// Only async-signal-safe calls from here on: the shell is a fork of the test process.
[[noreturn]] void fail_in_shell(int errors, const char* what)
{
    const char* reason = std::strerror(errno);
    for (const char* part : {"shell: ", what, ": ", reason, "\n"}) {
        if (write(errors, part, std::strlen(part)) < 0) {
            break;
        }
    }
    _exit(120);
}

void report(int reports, const void* value, std::size_t size)
{
    if (write(reports, value, size) != static_cast<ssize_t>(size)) {
        _exit(121);
    }
}

// The job: its own process group where a job-control shell would give it one, the terminal's
// foreground when it runs there, every signal at its default but those its caller chose to
// ignore or block, and no core file when SIGQUIT ends it.
// A gate, when given, holds the program back until its parent has closed the other end.
[[noreturn]] void run_job(const ShellPipes& pipes, Job job, bool shell_leads_session, int gate,
                          const char* path, char* const* argv, char* const* envp)
{
    if (!shell_leads_session && (setsid() < 0 || ioctl(pipes.terminal, TIOCSCTTY, 0) < 0)) {
        fail_in_shell(pipes.errors, "a session for the job");
    }
    const bool in_the_foreground = job == Job::foreground || job == Job::orphaned_group;
    if ((in_the_foreground || job == Job::background) && setpgid(0, 0) != 0) {
        fail_in_shell(pipes.errors, "setpgid");
    }
    if (in_the_foreground) {
        // A job in the background may hand itself the terminal only with SIGTTOU ignored.
        static_cast<void>(signal(SIGTTOU, SIG_IGN));
        if (tcsetpgrp(pipes.terminal, getpid()) != 0) {
            fail_in_shell(pipes.errors, "tcsetpgrp");
        }
    }
    if (gate >= 0) {
        char byte = 0;
        while (read(gate, &byte, 1) < 0 && errno == EINTR) {
        }
        close(gate);
    }
    for (const int signal_number :
         {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTOU, SIGTTIN, SIGPIPE, SIGCHLD}) {
        static_cast<void>(signal(signal_number, SIG_DFL));
    }
    if (pipes.ignored_signal != 0) {
        static_cast<void>(signal(pipes.ignored_signal, SIG_IGN));
    }
    sigset_t mask;
    sigemptyset(&mask);
    if (pipes.blocked_signal != 0) {
        sigaddset(&mask, pipes.blocked_signal);
    }
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    const rlimit no_core{.rlim_cur = 0, .rlim_max = 0};
    static_cast<void>(setrlimit(RLIMIT_CORE, &no_core));
    dup2(pipes.terminal, STDIN_FILENO);
    dup2(pipes.terminal, STDOUT_FILENO);
    dup2(pipes.errors, STDERR_FILENO);
    execve(path, argv, envp);
    fail_in_shell(pipes.errors, "execve");
}

// The test's next word to the shell; '\0' once the test has closed its end of the pipe.
char next_command(int commands)
{
    char command = 0;
    ssize_t count = 0;
    while ((count = read(commands, &command, 1)) < 0 && errno == EINTR) {
    }
    return count == 1 ? command : '\0';
}

// The session's leader stays, holding the terminal, until the test is done; a child of its own
// goes on to start the job.
void keep_session_for(const ShellPipes& pipes)
{
    const pid_t starter = process_calls().fork();
    if (starter < 0) {
        fail_in_shell(pipes.errors, "fork");
    }
    if (starter > 0) {
        // The test sees the starter's end as the end of the reports and of standard error.
        close(pipes.reports);
        close(pipes.errors);
        while (next_command(pipes.commands) != '\0') {
        }
        while (waitpid(starter, nullptr, 0) < 0 && errno == EINTR) {
        }
        _exit(0);
    }
}

// A minimal job-control shell: it starts the job, reports its pid and each change of its state,
// takes the terminal back when it stops, and continues it as told. Once the job has ended, it
// waits for the test to be done with the terminal.
[[noreturn]] void run_shell(const ShellPipes& pipes, Job job, const char* path, char* const* argv,
                            char* const* envp)
{
    close(pipes.master);
    const bool shell_leads_session = job != Job::session_leader;
    const bool job_control = job == Job::foreground || job == Job::background;
    if (shell_leads_session && (setsid() < 0 || ioctl(pipes.terminal, TIOCSCTTY, 0) < 0)) {
        fail_in_shell(pipes.errors, "a session for the shell");
    }
    if (job == Job::in_leaders_group) {
        // The job shares this process's group, so the terminal's signals reach both.
        for (const int signal_number : {SIGINT, SIGQUIT, SIGTSTP}) {
            static_cast<void>(signal(signal_number, SIG_IGN));
        }
    }
    // Taking the terminal back from the job is a change made from the background; and the
    // shell outlives the hang-up of its terminal, to report what became of the job.
    static_cast<void>(signal(SIGTTOU, SIG_IGN));
    static_cast<void>(signal(SIGHUP, SIG_IGN));
    if (job == Job::orphaned_group) {
        keep_session_for(pipes);
    }

    // The job's group is orphaned once this process has left the session for one of its own;
    // the gate holds the program back until then.
    std::array<int, 2> gate{-1, -1};
    if (job == Job::orphaned_group && pipe(gate.data()) != 0) {
        fail_in_shell(pipes.errors, "pipe");
    }
    const pid_t child = process_calls().fork();
    if (child == 0) {
        if (gate[1] >= 0) {
            close(gate[1]);
        }
        run_job(pipes, job, shell_leads_session, gate[0], path, argv, envp);
    }
    if (child < 0) {
        const Started failed{.pid = -1, .error = errno};
        report(pipes.reports, &failed, sizeof failed);
        _exit(122);
    }
    // The job may have set its group and started the program already, and then refuses
    // (EACCES): it does so only once its group is set.
    if ((job_control || job == Job::orphaned_group) && setpgid(child, child) != 0 &&
        errno != EACCES) {
        fail_in_shell(pipes.errors, "setpgid");
    }
    if (job == Job::orphaned_group) {
        close(gate[0]);
        if (setsid() < 0) {
            fail_in_shell(pipes.errors, "leaving the job's session");
        }
        close(gate[1]);
    }
    const Started started{.pid = child, .error = 0};
    report(pipes.reports, &started, sizeof started);
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WUNTRACED) < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail_in_shell(pipes.errors, "waitpid");
        }
        if (WIFSTOPPED(status) && job_control && tcsetpgrp(pipes.terminal, getpgrp()) != 0) {
            fail_in_shell(pipes.errors, "tcsetpgrp, taking the terminal back");
        }
        if (!WIFSTOPPED(status)) {
            // Nothing more can fail here: with standard error closed first, the test reads all
            // that was written there as soon as it has the report.
            close(pipes.errors);
            report(pipes.reports, &status, sizeof status);
            // The shell, and the session it may lead, stay until the test is done.
            while (next_command(pipes.commands) != '\0') {
            }
            _exit(0);
        }
        report(pipes.reports, &status, sizeof status);
        const char command = next_command(pipes.commands);
        if (command == '\0') {
            _exit(0);
        }
        if (command == foreground_command && tcsetpgrp(pipes.terminal, child) != 0) {
            fail_in_shell(pipes.errors, "tcsetpgrp, handing the terminal to the job");
        }
        if (process_calls().kill(child, SIGCONT) != 0) {
            fail_in_shell(pipes.errors, "kill");
        }
    }
}

} // namespace

void TerminalSession::Processes::end_job()
{
    if (job > 0 && shell.is_running()) {
        process_calls().kill(job, SIGKILL);
    }
    job = 0;
}

// The shell's next report; when the shell has ended instead, what it said of why. The terminal's
// output is read meanwhile: a kernel that lets a session leader exit only once its terminal's
// output has been read would otherwise wait for the test while the test waits for it.
template <typename Value> Value TerminalSession::next_report()
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    bool screen_open = master.is_open();
    for (;;) {
        const int left = remaining_ms(until);
        if (left == 0) {
            throw std::runtime_error("the program's state did not change in time");
        }
        const fd_set ready = screen_open ? wait_for_input({reports.get(), master.get()}, left)
                                         : wait_for_input({reports.get()}, left);
        if (FD_ISSET(reports.get(), &ready)) {
            break;
        }
        // A master side that is readable and gives nothing has no slave side open any more.
        if (screen_open && FD_ISSET(master.get(), &ready)) {
            screen_open = read_screen(0);
        }
    }
    Value value{};
    if (read(reports.get(), &value, sizeof value) != sizeof value) {
        check(fcntl(errors.get(), F_SETFL, O_NONBLOCK) == 0, "fcntl");
        throw std::runtime_error("the shell ended without a report: " +
                                 read_available(errors.get()));
    }
    return value;
}

PseudoTerminal open_pseudo_terminal()
{
    const auto opened = [](bool ok, const char* call) {
        if (!ok) {
            throw std::runtime_error(
                std::string("no pseudo-terminal on this machine (is /dev/pts mounted?): ") + call +
                ": " + std::strerror(errno));
        }
    };
    PseudoTerminal terminal;
    terminal.master = Fd(posix_openpt(O_RDWR | O_NOCTTY));
    opened(terminal.master.is_open(), "posix_openpt");
    // POSIX leaves O_CLOEXEC out of what posix_openpt takes.
    opened(fcntl(terminal.master.get(), F_SETFD, FD_CLOEXEC) == 0, "fcntl");
    opened(grantpt(terminal.master.get()) == 0 && unlockpt(terminal.master.get()) == 0,
           "grantpt, unlockpt");
    const char* name = ptsname(terminal.master.get());
    opened(name != nullptr, "ptsname");
    terminal.slave_name = name;
    terminal.slave = Fd(open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    opened(terminal.slave.is_open(), name);
    return terminal;
}

std::string no_pseudo_terminal()
{
    try {
        open_pseudo_terminal();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TerminalSession::TerminalSession(const Program& program, Job job,
                                 const std::vector<std::string>& env, TerminalSetup setup)
    : job_kind(job)
{
    PseudoTerminal terminal = open_pseudo_terminal();
    master = std::move(terminal.master);
    slave = std::move(terminal.slave);
    slave_name = std::move(terminal.slave_name);
    if (setup.tostop) {
        termios with_tostop = settings();
        with_tostop.c_lflag |= static_cast<tcflag_t>(TOSTOP);
        check(tcsetattr(slave.get(), TCSANOW, &with_tostop) == 0, "tcsetattr");
    }
    initial = settings();
    if (!setup.keys_typed_ahead.empty()) {
        type(setup.keys_typed_ahead);
        // The terminal takes input in on its own time: the program must find it queued.
        const auto until = std::chrono::steady_clock::now() + deadline;
        int queued = 0;
        while ((ioctl(slave.get(), FIONREAD, &queued) != 0 || queued == 0) &&
               remaining_ms(until) > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        check(queued > 0, "typing ahead");
    }

    Pipe error_pipe;
    Pipe report_pipe;
    Pipe command_pipe;
    const std::vector<std::string> words = command_line(program);
    const CStringArray argv(words);
    const CStringArray envp(env);

    const pid_t shell = process_calls().fork();
    check(shell >= 0, "fork");
    if (shell == 0) {
        error_pipe.read_end.reset();
        report_pipe.read_end.reset();
        command_pipe.write_end.reset();
        const ShellPipes pipes{.terminal = slave.get(),
                               .master = master.get(),
                               .errors = error_pipe.write_end.get(),
                               .reports = report_pipe.write_end.get(),
                               .commands = command_pipe.read_end.get(),
                               .ignored_signal = setup.ignored_signal,
                               .blocked_signal = setup.blocked_signal};
        run_shell(pipes, job, words.front().c_str(), argv.get(), envp.get());
    }
    processes.shell = Child(shell);
    errors = std::move(error_pipe.read_end);
    reports = std::move(report_pipe.read_end);
    commands = std::move(command_pipe.write_end);
    error_pipe.write_end.reset();
    report_pipe.write_end.reset();
    command_pipe.read_end.reset();

    const auto started = next_report<Started>();
    if (started.pid <= 0) {
        errno = started.error;
        check(false, "the shell's fork of the job");
    }
    processes.job = started.pid;
}

TerminalSession::~TerminalSession()
{
    // With the master side closed first, no kernel waits for the test to read the terminal
    // before the session's leader may exit.
    processes.end_job();
    master.reset();
}

termios TerminalSession::settings() const
{
    // The master side reaches the same settings, and is never revoked.
    termios now{};
    check(tcgetattr(master.get(), &now) == 0, "tcgetattr");
    return now;
}

bool TerminalSession::read_screen(int timeout_ms)
{
    if (!master.is_open()) {
        return false;
    }
    if (!readable(master.get(), timeout_ms)) {
        return true;
    }
    std::array<char, 4096> buffer{};
    const ssize_t count = read(master.get(), buffer.data(), buffer.size());
    if (count > 0) {
        screen.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return count > 0 || (count < 0 && errno == EINTR);
}

std::string TerminalSession::screen_until(std::string_view ending)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!screen.ends_with(ending) && remaining_ms(until) > 0 &&
           read_screen(remaining_ms(until))) {
    }
    return screen;
}

std::string TerminalSession::whole_screen()
{
    for (std::size_t before = std::string::npos; screen.size() != before;) {
        before = screen.size();
        read_screen(100);
    }
    return screen;
}

void TerminalSession::type(std::string_view keys) const
{
    check(write(master.get(), keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()),
          "write");
}

bool TerminalSession::typed_keys_read() const
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // Linux hands what the master side was given to the line discipline on its own time;
        // polling the terminal hands it over first, so that the count includes it.
        static_cast<void>(readable(slave.get(), 0));
        int queued = 0;
        check(ioctl(slave.get(), FIONREAD, &queued) == 0, "FIONREAD");
        if (queued == 0) {
            return true;
        }
        if (remaining_ms(until) == 0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TerminalSession::send(int signal_number) const
{
    signal_process(processes.job, signal_number);
}

void TerminalSession::hang_up()
{
    master.reset();
}

void TerminalSession::command(char what) const
{
    check(write(commands.get(), &what, 1) == 1, "write to the shell");
}

void TerminalSession::continue_in_foreground() const
{
    command(foreground_command);
}

void TerminalSession::continue_in_background() const
{
    command(background_command);
}

bool TerminalSession::unchanged_for(std::chrono::milliseconds time) const
{
    return !readable(reports.get(), static_cast<int>(time.count()));
}

int TerminalSession::next_status()
{
    const int status = next_report<int>();
    if (!WIFSTOPPED(status)) {
        processes.job = 0;
        if (job_kind == Job::session_leader) {
            session_left_by_its_leader();
        }
    }
    return status;
}

void TerminalSession::session_left_by_its_leader()
{
    if (revokes_at_session_end()) {
        // As those kernels do once the output has been read, which the report waited for.
        static_cast<void>(tcflush(slave.get(), TCIFLUSH));
        slave.reset();
        return;
    }
    // Where the kernel has revoked it, every call on the old descriptor fails.
    termios now{};
    if (tcgetattr(slave.get(), &now) != 0) {
        slave.reset();
    }
}

std::string TerminalSession::unread_input() const
{
    // A revoked terminal is read through a descriptor opened since, as the next reader would.
    Fd reopened;
    int input = slave.get();
    if (!slave.is_open()) {
        reopened = Fd(open(slave_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        check(reopened.is_open(), "opening the terminal again");
        input = reopened.get();
    }
    termios nonblocking = settings();
    nonblocking.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    nonblocking.c_cc[VMIN] = 0;
    nonblocking.c_cc[VTIME] = 0;
    check(tcsetattr(input, TCSANOW, &nonblocking) == 0, "tcsetattr");
    return read_available(input);
}

std::string TerminalSession::error_output() const
{
    std::string text;
    drain({{errors.get(), &text}}, std::chrono::steady_clock::now() + deadline);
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

testing::AssertionResult left_as_found(const TerminalSession& terminal, const termios& before,
                                       std::string_view unread)
{
    if (const testing::AssertionResult same = same_settings(before, terminal.settings()); !same) {
        return same;
    }
    if (const std::string left = terminal.unread_input(); left != unread) {
        return testing::AssertionFailure()
               << "the input queue holds \"" << left << "\", not \"" << unread << "\"";
    }
    if (const std::string errors = terminal.error_output(); !errors.empty()) {
        return testing::AssertionFailure() << "written to standard error: " << errors;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult stopped_by_ctrl_z(TerminalSession& terminal)
{
    terminal.type("\x1a");
    const int status = terminal.next_status();
    if (WIFSTOPPED(status) && WSTOPSIG(status) == SIGTSTP) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "not stopped by Ctrl-Z: " << describe_status(status);
}

} // namespace e2e
