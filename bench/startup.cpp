// Whole-process cost of starting programs: each is spawned, with standard input and output the
// null device, and reaped, the programs taking turns run after run so that whatever else the
// machine does falls on all of them alike. The programs come in pairs, a floor and a program
// measured against it; each runs in each environment given (one variable each, such as
// LC_ALL=C), in turns too, or in this one's where none is. Prints each one's median in each,
// and each program's ratio to its floor there.
//   bench_startup RUNS [--env NAME=VALUE]... FLOOR PROGRAM [FLOOR PROGRAM]...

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

double run_once(const char* path, const posix_spawn_file_actions_t& streams, char** env)
{
    std::string name = path;
    std::vector<char*> argv{name.data(), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path, &streams, nullptr, argv.data(), env) != 0) {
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
    std::vector<std::string> args(raw.begin(), raw.end());
    std::vector<std::string> variables;
    while (args.size() > 3 && args[2] == "--env") {
        variables.push_back(args[3]);
        args.erase(args.begin() + 2, args.begin() + 4);
    }
    if (args.size() < 4 || args.size() % 2 != 0) {
        static_cast<void>(
            std::fprintf(stderr, "usage: bench_startup RUNS [--env NAME=VALUE]... FLOOR PROGRAM "
                                 "[FLOOR PROGRAM]...\n"));
        return 2;
    }
    const int runs = std::stoi(args[1]);
    const std::vector<std::string> programs(args.begin() + 2, args.end());
    // Each environment as posix_spawn takes it: the one variable, or this process's own.
    std::vector<std::vector<char*>> environments;
    environments.reserve(variables.size() + 1);
    for (std::string& variable : variables) {
        environments.push_back({variable.data(), nullptr});
    }
    if (environments.empty()) {
        environments.emplace_back();
    }
    const auto env_of = [&](std::size_t e) {
        return variables.empty() ? environ : environments[e].data();
    };

    posix_spawn_file_actions_t streams{};
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    // One round first, unmeasured, so that every program is in the page cache.
    for (const std::string& program : programs) {
        run_once(program.c_str(), streams, env_of(0));
    }
    std::vector<std::vector<double>> samples(programs.size() * environments.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t e = 0; e < environments.size(); ++e) {
            for (std::size_t i = 0; i < programs.size(); ++i) {
                samples[(e * programs.size()) + i].push_back(
                    run_once(programs[i].c_str(), streams, env_of(e)));
            }
        }
    }
    posix_spawn_file_actions_destroy(&streams);

    std::printf("%-8s %12s %8s  %-18s %s\n", "runs", "median (us)", "ratio", "environment",
                "program");
    for (std::size_t i = 0; i < programs.size(); i += 2) {
        for (std::size_t e = 0; e < environments.size(); ++e) {
            const char* where = variables.empty() ? "(this one's)" : variables[e].c_str();
            const double floor = median(samples[(e * programs.size()) + i]);
            const double cost = median(samples[(e * programs.size()) + i + 1]);
            std::printf("%-8d %12.1f %8s  %-18s %s\n", runs, floor, "1", where,
                        programs[i].c_str());
            std::printf("%-8d %12.1f %8.3f  %-18s %s\n", runs, cost, cost / floor, where,
                        programs[i + 1].c_str());
        }
    }
    return 0;
}
