/*
 * Scratch folders get unique names under the system's temporary directory, and the trap keeps its
 * script and the mark it leaves in one of them, so both go when it does.
 */
#include "fixtures.h"

#include "handles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace e2e {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "windemo-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real name only after this call.
    check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    dir = pattern;
}

TempDir::~TempDir()
{
    // An exception leaving a destructor would end the program, so a failed removal is ignored.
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

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace e2e
