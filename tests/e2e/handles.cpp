/*
 * Closes descriptors and kills and reaps children through owners that hold a sentinel once they
 * have given their resource up: -1 in an Fd, 0 in a Child. Failed calls become exceptions through
 * check, except in the reset methods, which destructors run. Signals go through
 * process_calls().kill, while waiting calls waitpid directly.
 */
#include "handles.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

ProcessCalls& process_calls()
{
    static ProcessCalls calls{.fork = ::fork, .kill = ::kill};
    return calls;
}

Fd& Fd::operator=(Fd&& other) noexcept
{
    if (this != &other) {
        reset();
        fd = other.release();
    }
    return *this;
}

int Fd::release()
{
    const int released = fd;
    fd = -1;
    return released;
}

void Fd::reset()
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// pipe2 with O_CLOEXEC would do it in one call where the host has pipe2 (macOS has not).
Pipe::Pipe()
{
    std::array<int, 2> fds{};
    check(pipe(fds.data()) == 0, "pipe");
    // Both ends are owned before fcntl can fail, so a throw from the loop still closes them.
    read_end = Fd(fds[0]);
    write_end = Fd(fds[1]);
    for (const int fd : fds) {
        check(fcntl(fd, F_SETFD, FD_CLOEXEC) == 0, "fcntl");
    }
}

Child::Child(pid_t started)
{
    if (started <= 0) {
        throw std::runtime_error("no child process to hold: pid " + std::to_string(started));
    }
    pid = started;
}

Child& Child::operator=(Child&& other) noexcept
{
    if (this != &other) {
        reset();
        pid = other.pid;
        other.pid = 0;
    }
    return *this;
}

void Child::signal(int signal_number) const
{
    signal_process(pid, signal_number);
}

int Child::wait()
{
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    check(done == pid, "waitpid");
    // The system may reuse a reaped pid, so it is forgotten here lest reset() kill a stranger.
    pid = 0;
    return status;
}

bool Child::ended(int& status)
{
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // 0 means the child is still running: it passes the check, and the pid is kept.
    check(done >= 0, "waitpid");
    if (done == pid) {
        pid = 0;
        return true;
    }
    return false;
}

void Child::reset()
{
    if (pid > 0) {
        process_calls().kill(pid, SIGKILL);
        // Giving up when a signal interrupts the wait would leave a zombie.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = 0;
    }
}

void signal_process(pid_t pid, int signal_number)
{
    if (pid <= 0) {
        throw std::logic_error("refusing to signal pid " + std::to_string(pid));
    }
    check(process_calls().kill(pid, signal_number) == 0, "kill");
}

} // namespace e2e
