// The terminal harness itself, when the system refuses it a process: the test fails, saying
// why, with every descriptor closed and every process it started ended, and no signal goes to
// pid 0 or -1, which as root would reach a whole process group or every process there is.

#include "handles.h"
#include "support/rows.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

// Counted across the fork: the shell inherits the count of the test process.
int fork_calls = 0;
int failing_fork = 0;
std::vector<pid_t> signalled;

pid_t refusing_fork()
{
    if (++fork_calls == failing_fork) {
        errno = EAGAIN;
        return -1;
    }
    return ::fork();
}

// Passes on only signals to a process; the others are recorded, and go nowhere.
int recording_kill(pid_t pid, int signal_number)
{
    signalled.push_back(pid);
    if (pid <= 0) {
        errno = EPERM;
        return -1;
    }
    return ::kill(pid, signal_number);
}

int open_descriptors()
{
    int count = 0;
    for (int fd = 0; fd < 1024; ++fd) {
        count += fcntl(fd, F_GETFD) != -1 ? 1 : 0;
    }
    return count;
}

// Makes the process calls those above for one test, and puts them back after it.
template <typename Base> class WithProcessCalls : public Base {
public:
    WithProcessCalls(const WithProcessCalls&) = delete;
    WithProcessCalls& operator=(const WithProcessCalls&) = delete;
    WithProcessCalls(WithProcessCalls&&) = delete;
    WithProcessCalls& operator=(WithProcessCalls&&) = delete;
    ~WithProcessCalls() override { process_calls() = saved; }

protected:
    WithProcessCalls() : saved(process_calls())
    {
        fork_calls = 0;
        failing_fork = 0;
        signalled.clear();
        process_calls() = {.fork = refusing_fork, .kill = recording_kill};
    }

private:
    ProcessCalls saved;
};

struct RefusedFork : rows::Row {
    // Which fork fails: the test process's of the shell (1), or the shell's of the job (2).
    int failing_fork;
    const char* reason;
    // Once the shell has failed, the SIGKILL that ends it is the one signal left to send.
    std::size_t signals_to_send;
};

class ForkRefused : public WithProcessCalls<NeedsPseudoTerminal<>>,
                    public testing::WithParamInterface<RefusedFork> {};

TEST_P(ForkRefused, FailsTheSessionCleanlyAndSignalsOnlyItsOwnProcesses)
{
    const RefusedFork& row = GetParam();
    failing_fork = row.failing_fork;
    const int descriptors = open_descriptors();

    try {
        const TerminalSession terminal(programs().front(), Job::foreground, {});
        ADD_FAILURE() << "the session started although a fork failed";
    } catch (const std::runtime_error& error) {
        const std::string expected = std::string(row.reason) + ": " + std::strerror(EAGAIN);
        EXPECT_EQ(error.what(), expected);
    }

    EXPECT_EQ(signalled.size(), row.signals_to_send);
    for (const pid_t pid : signalled) {
        EXPECT_GT(pid, 0) << "a signal went to pid " << pid;
    }
    EXPECT_EQ(open_descriptors(), descriptors) << "descriptors were left open";
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a process was left behind";
    EXPECT_EQ(errno, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(Harness, ForkRefused,
                         testing::Values(RefusedFork{{"of_the_shell"}, 1, "fork", 0},
                                         RefusedFork{
                                             {"of_the_job"}, 2, "the shell's fork of the job", 1}),
                         rows::Name{});

struct NoProcess : rows::Row {
    pid_t pid;
};

class NotAProcess : public WithProcessCalls<testing::Test>,
                    public testing::WithParamInterface<NoProcess> {};

TEST_P(NotAProcess, IsNeverSignalledNorHeld)
{
    const pid_t pid = GetParam().pid;

    EXPECT_THROW(signal_process(pid, SIGKILL), std::logic_error);
    EXPECT_THROW(Child{pid}, std::runtime_error);
    EXPECT_TRUE(signalled.empty()) << "a signal went to pid " << signalled.front();
}

INSTANTIATE_TEST_SUITE_P(Harness, NotAProcess,
                         testing::Values(NoProcess{{"pid_zero"}, 0},
                                         NoProcess{{"pid_minus_one"}, -1},
                                         NoProcess{{"process_group"}, -2}),
                         rows::Name{});

} // namespace
} // namespace e2e
