// Whole-process cost of starting programs: each is spawned, with standard input and output the
// null device, and reaped, the programs taking turns run after run so that whatever else the
// machine does falls on all of them alike. The programs come in pairs, a floor and a program
// measured against it; prints each one's median, and each program's ratio to its floor.
//   bench_startup RUNS FLOOR PROGRAM [FLOOR PROGRAM]...

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ratio>
#include <span>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ; // NOLINT(readability-redundant-declaration)

namespace {

using Clock = std::chrono::steady_clock;

double run_once(const char* path, const posix_spawn_file_actions_t& streams)
{
    std::string name = path;
    std::vector<char*> argv{name.data(), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path, &streams, nullptr, argv.data(), environ) != 0) {
        std::perror(path);
        std::exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        static_cast<void>(std::fprintf(stderr, "%s did not exit with status 0\n", path));
        std::exit(2);
    }
    return took;
}

double median(std::vector<double> samples)
{
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

} // namespace

int main(int argc, char** argv)
{
    const std::span<char*> raw(argv, static_cast<std::size_t>(argc));
    const std::vector<std::string> args(raw.begin(), raw.end());
    if (args.size() < 4 || args.size() % 2 != 0) {
        static_cast<void>(
            std::fprintf(stderr, "usage: bench_startup RUNS FLOOR PROGRAM [FLOOR PROGRAM]...\n"));
        return 2;
    }
    const int runs = std::stoi(args[1]);
    const std::vector<std::string> programs(args.begin() + 2, args.end());

    posix_spawn_file_actions_t streams{};
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    // One round first, unmeasured, so that every program is in the page cache.
    for (const std::string& program : programs) {
        run_once(program.c_str(), streams);
    }
    std::vector<std::vector<double>> samples(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            samples[i].push_back(run_once(programs[i].c_str(), streams));
        }
    }
    posix_spawn_file_actions_destroy(&streams);

    std::printf("%-8s %12s %8s  %s\n", "runs", "median (us)", "ratio", "program");
    for (std::size_t i = 0; i < programs.size(); i += 2) {
        const double floor = median(samples[i]);
        const double cost = median(samples[i + 1]);
        std::printf("%-8d %12.1f %8s  %s\n", runs, floor, "1", programs[i].c_str());
        std::printf("%-8d %12.1f %8.3f  %s\n", runs, cost, cost / floor, programs[i + 1].c_str());
    }
    return 0;
}
