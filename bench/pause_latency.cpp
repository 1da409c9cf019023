// Latency of the terminal pause: the program runs at a pseudo-terminal of its own, driven by
// the end-to-end tests' harness, and once it shows its prompt a key is typed; the time from the
// key to the program's exit is taken, run after run, the kinds of key taking turns. Prints the
// median and the slowest run of each.
//   bench_pause_latency RUNS PROGRAM   (PROGRAM: the name of a program the build declares)

#include "e2e/process.h"
#include "e2e/programs.h"
#include "e2e/terminal.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <ratio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Key {
    const char* name;
    std::string_view bytes;
};

double key_to_exit(const e2e::Program& program, std::string_view key)
{
    e2e::TerminalSession terminal(program, e2e::Job::foreground, {"PATH=/usr/bin:/bin"});
    if (!terminal.screen_until(e2e::pause_prompt).ends_with(e2e::pause_prompt)) {
        throw std::runtime_error(std::string(program.name) + " showed no prompt");
    }
    const auto typed = Clock::now();
    terminal.type(key);
    const int status = terminal.next_status();
    const auto took = std::chrono::duration<double, std::milli>(Clock::now() - typed).count();
    if (!e2e::exited_with_zero(status)) {
        throw std::runtime_error(std::string(program.name) + " did not exit with status 0");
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
    const auto& declared = e2e::programs();
    const auto program = std::ranges::find(declared, args[2], &e2e::Program::name);
    if (program == declared.end()) {
        static_cast<void>(std::fprintf(stderr, "no program %s is declared\n", args[2].c_str()));
        return 2;
    }
    const std::vector<Key> keys{
        {.name = "letter", .bytes = "x"},      {.name = "arrow", .bytes = "\x1b[A"},
        {.name = "F5", .bytes = "\x1b[15~"},   {.name = "e acute", .bytes = "\xc3\xa9"},
        {.name = "lone Esc", .bytes = "\x1b"},
    };

    std::vector<std::vector<double>> samples(keys.size());
    try {
        for (int run = 0; run < runs; ++run) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                samples[i].push_back(key_to_exit(*program, keys[i].bytes));
            }
        }
    } catch (const std::exception& error) {
        static_cast<void>(std::fprintf(stderr, "bench_pause_latency: %s\n", error.what()));
        return 2;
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
