#pragma once

// Descriptors and child processes that the end-to-end harness owns from the moment they
// exist, so that a test that fails halfway leaks neither.

#include <sys/types.h>

namespace e2e {

// Throws, naming the call and errno, when a system call the test relies on has failed.
void check(bool ok, const char* what);

// The calls that start and signal processes, through pointers that a test of the harness itself
// may point elsewhere: to make fork fail, or to see every signal sent.
struct ProcessCalls {
    pid_t (*fork)();
    int (*kill)(pid_t pid, int signal_number);
};
ProcessCalls& process_calls();

// One open file descriptor, closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int owned) : fd(owned) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept;
    ~Fd() { reset(); }

    [[nodiscard]] int get() const { return fd; }
    [[nodiscard]] bool is_open() const { return fd >= 0; }
    int release();
    void reset();

private:
    int fd = -1;
};

// Both ends of a pipe, each closed in the programs that a test starts.
struct Pipe {
    Pipe();

    Fd read_end;
    Fd write_end;
};

// A child process, killed and waited for with its owner unless it has been waited for already.
// Only a real process can be held: a signal to pid 0 or -1 would reach a whole process group or
// every process there is.
class Child {
public:
    Child() = default;
    // Throws unless pid names a process (greater than 0).
    explicit Child(pid_t started);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    Child(Child&& other) noexcept : pid(other.pid) { other.pid = 0; }
    Child& operator=(Child&& other) noexcept;
    ~Child() { reset(); }

    [[nodiscard]] bool is_running() const { return pid > 0; }
    // Sends the signal; throws when it cannot.
    void signal(int signal_number) const;
    // Waits for the child's end and returns its status as waitpid reports it.
    int wait();
    // Waits with WNOHANG; the status once the child has ended, nothing before.
    bool ended(int& status);
    void reset();

private:
    pid_t pid = 0;
};

// Sends a signal to a process that the harness does not hold as a child, such as the job that
// its shell started; refuses, throwing, a pid of 0 or less.
void signal_process(pid_t pid, int signal_number);

} // namespace e2e
