#pragma once

// What the end-to-end tests set up around a run: a scratch folder, and a trap for a "pause"
// program that the programs must never start.

#include <string>

namespace e2e {

// A folder of its own for one test, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&&) = delete;
    TempDir& operator=(TempDir&&) = delete;
    ~TempDir();

    [[nodiscard]] const std::string& path() const { return dir; }
    [[nodiscard]] std::string file(const std::string& name) const { return dir + "/" + name; }

private:
    std::string dir;
};

// A folder holding an executable "pause" that leaves a mark when run, to put first in PATH:
// the programs must never start it.
class PauseTrap {
public:
    PauseTrap();
    [[nodiscard]] std::string path_variable() const { return "PATH=" + dir.path(); }
    [[nodiscard]] bool sprung() const;

private:
    TempDir dir;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);

} // namespace e2e
