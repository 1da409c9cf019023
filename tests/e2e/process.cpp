#include "process.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct Pipe {
    int read_end = -1;
    int write_end = -1;

    Pipe()
    {
        const std::array<int, 2> fds = open_pipe();
        read_end = fds[0];
        write_end = fds[1];
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    Pipe(Pipe&&) = delete;
    Pipe& operator=(Pipe&&) = delete;
    ~Pipe()
    {
        close_read();
        close_write();
    }

    void close_read()
    {
        if (read_end >= 0) {
            close(read_end);
            read_end = -1;
        }
    }
    void close_write()
    {
        if (write_end >= 0) {
            close(write_end);
            write_end = -1;
        }
    }
};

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

    pid_t spawn(const std::string& path, const std::vector<std::string>& argv,
                const std::vector<std::string>& env)
    {
        const CStringArray args(argv);
        const CStringArray vars(env);
        pid_t pid = 0;
        const int error =
            posix_spawn(&pid, path.c_str(), &actions, &attributes, args.get(), vars.get());
        errno = error;
        check(error == 0, "posix_spawn");
        return pid;
    }

private:
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
};

int wait_for_end(pid_t pid, std::chrono::steady_clock::time_point until)
{
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        check(done >= 0, "waitpid");
        if (done == pid) {
            return status;
        }
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "the program did not end in time";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return status;
        }
        std::this_thread::sleep_for(5ms);
    }
}

// Fills the pipe and makes its writes fail instead of waiting for room, so that a write to it
// fails at once, as on a full disk.
void fill_up(int write_end)
{
    check(fcntl(write_end, F_SETFL, fcntl(write_end, F_GETFL) | O_NONBLOCK) == 0, "fcntl");
    const std::array<char, 4096> block{};
    // Whole blocks first, then single bytes for what room a block would not fit in.
    for (const std::size_t size : {block.size(), std::size_t{1}}) {
        while (write(write_end, block.data(), size) > 0) {
        }
        check(errno == EAGAIN, "filling a pipe");
    }
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The words of a list in which each is ended by '|'.
std::vector<std::string> words_of(std::string_view list)
{
    std::vector<std::string> words;
    for (std::size_t end = 0; (end = list.find('|')) != std::string_view::npos;) {
        words.emplace_back(list.substr(0, end));
        list.remove_prefix(end + 1);
    }
    return words;
}

} // namespace

std::array<int, 2> open_pipe()
{
    std::array<int, 2> fds{};
    check(pipe(fds.data()) == 0, "pipe");
    for (const int fd : fds) {
        check(fcntl(fd, F_SETFD, FD_CLOEXEC) == 0, "fcntl");
    }
    return fds;
}

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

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
        if (poll(fds.data(), static_cast<nfds_t>(fds.size()), left) < 0 && errno != EINTR) {
            check(false, "poll");
        }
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

std::vector<Program> programs()
{
    return {
        {"areademo", AREADEMO_PATH, "Window B, area = 7200"},
        {"guarddemo", GUARDDEMO_PATH, "Window A, area = 2000"},
    };
}

std::vector<std::string> command_line(const Program& program, const std::vector<std::string>& args)
{
    std::vector<std::string> words = words_of(DEMO_EMULATOR);
    words.push_back(program.path);
    words.insert(words.end(), args.begin(), args.end());
    return words;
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
        check(write(input.write_end, typed_ahead.data(), typed_ahead.size()) ==
                  static_cast<ssize_t>(typed_ahead.size()),
              "write");
        input.close_write();
        setup.dup(input.read_end, STDIN_FILENO);
        break;
    }

    Pipe output;
    const Pipe full;
    switch (launch.output) {
    case Output::pipe:
    case Output::broken_pipe:
        setup.dup(output.write_end, STDOUT_FILENO);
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
            fill_up(full.write_end);
            setup.dup(full.write_end, STDOUT_FILENO);
        }
        break;
    }
    if (launch.output == Output::broken_pipe) {
        output.close_read();
    }

    Pipe error;
    setup.dup(error.write_end, STDERR_FILENO);

    const std::vector<std::string> argv = command_line(program, launch.args);
    const pid_t pid = setup.spawn(argv.front(), argv, launch.env);
    output.close_write();
    error.close_write();

    const auto until = std::chrono::steady_clock::now() + deadline;
    Result result;
    std::vector<std::pair<int, std::string*>> sources{{error.read_end, &result.err}};
    if (launch.output == Output::pipe) {
        sources.emplace_back(output.read_end, &result.out);
    }
    drain(sources, until);
    result.status = wait_for_end(pid, until);

    if (launch.output == Output::file) {
        result.out = read_file(output_file);
    }
    if (launch.input == Input::pipe_with_data) {
        check(fcntl(input.read_end, F_SETFL, O_NONBLOCK) == 0, "fcntl");
        result.unread_input = read_available(input.read_end);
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
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the program " << describe_status(status);
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "windemo-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    dir = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

PauseTrap::PauseTrap()
{
    const std::string script = dir.file("pause");
    write_file(script, "#!/bin/sh\n: > \"$(dirname \"$0\")/sprung\"\n");
    check(chmod(script.c_str(), 0700) == 0, "chmod");
}

bool PauseTrap::sprung() const
{
    return std::filesystem::exists(dir.file("sprung"));
}

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace e2e
