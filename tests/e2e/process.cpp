/*
 * Starts a program with posix_spawn, its standard streams prepared beforehand, and collects its
 * output and wait status. run() sets up the streams, spawns the child, closes its own copies of
 * the write ends so that the pipes can end, and reads the output before it waits: a child with
 * much to write would otherwise block on a full pipe and never exit. Reading and waiting share one
 * time point, so a hung program costs one deadline, not two. The helpers for reading and for the
 * time left also serve the terminal sessions.
 */
#include "process.h"

#include "fixtures.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Gathers what the child does to its descriptors before the program starts; the actions take
// effect in spawn(), in the order they were added. It cannot be copied or moved, because the
// destructor frees both POSIX objects.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setsigmask(&attributes, &none);
        // An ignored signal and the blocked mask would survive exec, so a test started with
        // SIGPIPE ignored would pass that on. Without these two flags the sets above have no
        // effect.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    SpawnSetup(SpawnSetup&&) = delete;
    SpawnSetup& operator=(SpawnSetup&&) = delete;
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    void open(int fd, const std::string& path, int flags)
    {
        posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), flags, 0600);
    }
    void dup(int from, int to) { posix_spawn_file_actions_adddup2(&actions, from, to); }
    void close_fd(int fd) { posix_spawn_file_actions_addclose(&actions, fd); }

    Child spawn(const std::string& path, const std::vector<std::string>& argv,
                const std::vector<std::string>& env)
    {
        const CStringArray args(argv);
        const CStringArray vars(env);
        pid_t pid = 0;
        // posix_spawn returns its error instead of setting errno, so it is copied there before
        // check. The path is used as given, with no search of PATH.
        const int error =
            posix_spawn(&pid, path.c_str(), &actions, &attributes, args.get(), vars.get());
        errno = error;
        check(error == 0, "posix_spawn");
        return Child(pid);
    }

private:
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
};

int wait_for_end(Child& child, std::chrono::steady_clock::time_point until)
{
    for (;;) {
        int status = 0;
        // The child is asked before the clock: drain may have used up the time, and a program that
        // has ended by then still gives its own status.
        if (child.ended(status)) {
            return status;
        }
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "the program did not end in time";
            child.signal(SIGKILL);
            return child.wait();
        }
        std::this_thread::sleep_for(5ms);
    }
}

// Fills the pipe and makes its writes fail instead of waiting for room, so that a write to it
// fails at once, as on a full disk.
void fill_up(int write_end)
{
    // The flag belongs to the open pipe, not to the descriptor, so the child's duplicate of this
    // end gets EAGAIN too.
    check(fcntl(write_end, F_SETFL, fcntl(write_end, F_GETFL) | O_NONBLOCK) == 0, "fcntl");
    const std::array<char, 4096> block{};
    // Whole blocks first, then single bytes for what room a block would not fit in.
    for (const std::size_t size : {block.size(), std::size_t{1}}) {
        while (write(write_end, block.data(), size) > 0) {
        }
        check(errno == EAGAIN, "filling a pipe");
    }
}

} // namespace

std::string read_available(int fd)
{
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    while ((count = read(fd, buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return text;
}

int remaining_ms(std::chrono::steady_clock::time_point until)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The list is taken by value because sources are removed from it as they end.
void drain(std::vector<std::pair<int, std::string*>> sources,
           std::chrono::steady_clock::time_point until)
{
    while (!sources.empty()) {
        const int left = remaining_ms(until);
        if (left == 0) {
            ADD_FAILURE() << "the program's output did not end in time";
            return;
        }
        std::vector<pollfd> fds;
        fds.reserve(sources.size());
        for (const auto& [fd, text] : sources) {
            fds.push_back({fd, POLLIN, 0});
        }
        // After a timeout or an interruption no revents are set, so the loop below skips every
        // entry and the time left is worked out afresh.
        if (poll(fds.data(), static_cast<nfds_t>(fds.size()), left) < 0 && errno != EINTR) {
            check(false, "poll");
        }
        // Backwards, so that an erase moves only entries already handled. Going forwards, erasing
        // source 0 of two would move source 1 to index 0, and fds[1] would no longer match it.
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (fds[i].revents == 0) {
                continue;
            }
            std::array<char, 4096> buffer{};
            const ssize_t count = read(fds[i].fd, buffer.data(), buffer.size());
            if (count > 0) {
                sources[i].second->append(buffer.data(), static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

Result run(const Program& program, const Launch& launch)
{
    const TempDir scratch;
    const std::string input_file = scratch.file("input");
    const std::string output_file = scratch.file("output");
    SpawnSetup setup;

    Pipe input;
    switch (launch.input) {
    case Input::dev_null:
        setup.open(STDIN_FILENO, "/dev/null", O_RDONLY);
        break;
    case Input::closed:
        setup.close_fd(STDIN_FILENO);
        break;
    case Input::file:
        write_file(input_file, typed_ahead);
        setup.open(STDIN_FILENO, input_file, O_RDONLY);
        break;
    case Input::pipe_with_data:
        // The 12 bytes fit in the empty pipe, so this write does not wait for a reader.
        check(write(input.write_end.get(), typed_ahead.data(), typed_ahead.size()) ==
                  static_cast<ssize_t>(typed_ahead.size()),
              "write");
        input.write_end.reset();
        setup.dup(input.read_end.get(), STDIN_FILENO);
        break;
    }

    Pipe output;
    // Its read end stays open until run() returns, so a write to the full pipe fails for want of
    // room, not for want of a reader.
    const Pipe full;
    switch (launch.output) {
    case Output::pipe:
    case Output::broken_pipe:
        setup.dup(output.write_end.get(), STDOUT_FILENO);
        break;
    case Output::file:
        setup.open(STDOUT_FILENO, output_file, O_WRONLY | O_CREAT | O_TRUNC);
        break;
    case Output::closed:
        setup.close_fd(STDOUT_FILENO);
        break;
    case Output::dev_full:
        // macOS and OpenBSD have no /dev/full: there a pipe that is full refuses the write.
        if (access("/dev/full", W_OK) == 0) {
            setup.open(STDOUT_FILENO, "/dev/full", O_WRONLY);
        } else {
            fill_up(full.write_end.get());
            setup.dup(full.write_end.get(), STDOUT_FILENO);
        }
        break;
    }
    // Closed before the spawn, so that even the program's first write finds no reader.
    if (launch.output == Output::broken_pipe) {
        output.read_end.reset();
    }

    Pipe error;
    setup.dup(error.write_end.get(), STDERR_FILENO);

    const std::vector<std::string> argv = command_line(program, launch.args);
    Child child = setup.spawn(argv.front(), argv, launch.env);
    // Only the child may hold the write ends now; a copy left open here would keep drain waiting
    // until the deadline.
    output.write_end.reset();
    error.write_end.reset();

    const auto until = std::chrono::steady_clock::now() + deadline;
    Result result;
    std::vector<std::pair<int, std::string*>> sources{{error.read_end.get(), &result.err}};
    if (launch.output == Output::pipe) {
        sources.emplace_back(output.read_end.get(), &result.out);
    }
    drain(sources, until);
    result.status = wait_for_end(child, until);

    if (launch.output == Output::file) {
        result.out = read_file(output_file);
    }
    if (launch.input == Input::pipe_with_data) {
        // The program's standard input shares this flag, so it is set only after the program has
        // ended.
        check(fcntl(input.read_end.get(), F_SETFL, O_NONBLOCK) == 0, "fcntl");
        result.unread_input = read_available(input.read_end.get());
    }
    return result;
}

std::string describe_status(int status)
{
    std::ostringstream text;
    if (WIFEXITED(status)) {
        text << "exited with status " << WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        text << "ended by signal " << WTERMSIG(status) << " (" << strsignal(WTERMSIG(status))
             << ")";
    } else if (WIFSTOPPED(status)) {
        text << "stopped by signal " << WSTOPSIG(status);
    } else {
        text << "wait status " << status;
    }
    return text.str();
}

testing::AssertionResult exited_with_zero(int status)
{
    // WEXITSTATUS means something only after WIFEXITED: on Linux a child killed by signal 9 would
    // also give 0 there.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the program " << describe_status(status);
}

} // namespace e2e
