#include "programs.h"

#include <array>
#include <string_view>

namespace e2e {
namespace {

struct Declared {
    const char* name;
    const char* path;
    const char* report;
};

// Written by the build from each program's declaration: `declared`, a row for each program,
// and `emulator_words`, the words of the emulator that runs a cross build's programs, each
// ended by '|'.
#include "e2e_programs.inc"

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

const std::vector<Program>& programs()
{
    static const std::vector<Program> all = [] {
        std::vector<Program> list;
        list.reserve(declared.size());
        for (const Declared& program : declared) {
            list.push_back({{program.name}, program.path, program.report});
        }
        return list;
    }();
    return all;
}

std::vector<std::string> command_line(const Program& program, const std::vector<std::string>& args)
{
    std::vector<std::string> words = words_of(emulator_words);
    words.push_back(program.path);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

std::string without_emulator_notice(const std::string& err)
{
    constexpr std::string_view notice = "qemu: uncaught target signal ";
    if (std::string_view(emulator_words).empty() || !err.starts_with(notice)) {
        return err;
    }
    const std::size_t end = err.find('\n');
    return end == std::string::npos ? std::string() : err.substr(end + 1);
}

} // namespace e2e
