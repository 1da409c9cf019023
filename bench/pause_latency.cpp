// Latency of the terminal pause: the program runs at a pseudo-terminal of its own, and once it
// shows its prompt a key is typed; the time from the key to the program's exit is taken, run
// after run, the kinds of key taking turns. Prints the median and the slowest run of each.
//   bench_pause_latency RUNS PROGRAM

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ratio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view prompt = "Press any key to continue . . . ";

struct Key {
    const char* name;
    std::string_view bytes;
};

[[noreturn]] void fail(const char* what)
{
    std::perror(what);
    std::exit(2);
}

// Reads the terminal until the program's output ends with the text.
void read_until(int master, std::string_view text)
{
    std::string screen;
    while (!screen.ends_with(text)) {
        pollfd entry{.fd = master, .events = POLLIN, .revents = 0};
        if (poll(&entry, 1, 10'000) <= 0) {
            fail("waiting for the prompt");
        }
        std::array<char, 256> buffer{};
        const ssize_t count = read(master, buffer.data(), buffer.size());
        if (count <= 0) {
            fail("reading the terminal");
        }
        screen.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

double key_to_exit(const std::string& program, std::string_view key)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        fail("posix_openpt");
    }
    const std::string slave_name = ptsname(master);
    const pid_t pid = fork();
    if (pid < 0) {
        fail("fork");
    }
    if (pid == 0) {
        const int terminal = open(slave_name.c_str(), O_RDWR);
        if (setsid() < 0 || terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) < 0) {
            _exit(126);
        }
        dup2(terminal, STDIN_FILENO);
        dup2(terminal, STDOUT_FILENO);
        std::string name = program;
        std::array<char*, 2> argv{name.data(), nullptr};
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    read_until(master, prompt);
    const auto typed = Clock::now();
    if (write(master, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
        fail("typing");
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto took = std::chrono::duration<double, std::milli>(Clock::now() - typed).count();
    close(master);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        static_cast<void>(std::fprintf(stderr, "%s did not exit with status 0\n", program.c_str()));
        std::exit(2);
    }
    return took;
}

} // namespace

int main(int argc, char** argv)
{
    const std::span<char*> raw(argv, static_cast<std::size_t>(argc));
    const std::vector<std::string> args(raw.begin(), raw.end());
    if (args.size() != 3) {
        static_cast<void>(std::fprintf(stderr, "usage: bench_pause_latency RUNS PROGRAM\n"));
        return 2;
    }
    const int runs = std::stoi(args[1]);
    const std::string& program = args[2];
    const std::vector<Key> keys{
        {.name = "letter", .bytes = "x"},      {.name = "arrow", .bytes = "\x1b[A"},
        {.name = "F5", .bytes = "\x1b[15~"},   {.name = "e acute", .bytes = "\xc3\xa9"},
        {.name = "lone Esc", .bytes = "\x1b"},
    };

    std::vector<std::vector<double>> samples(keys.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            samples[i].push_back(key_to_exit(program, keys[i].bytes));
        }
    }

    std::printf("%-10s %6s %13s %13s\n", "key", "runs", "median (ms)", "slowest (ms)");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::vector<double>& times = samples[i];
        std::ranges::sort(times);
        std::printf("%-10s %6d %13.2f %13.2f\n", keys[i].name, runs, times[times.size() / 2],
                    times.back());
    }
    return 0;
}
