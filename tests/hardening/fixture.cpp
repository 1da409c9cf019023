// A program for the hardening check to read: a function with a stack canary, and calls into
// the C library that a static link binds through its GOT.
#include <array>
#include <cstdio>
#include <cstring>
#include <span>

int main(int argc, char** argv)
{
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    std::array<char, 64> buffer{};
    std::strncpy(buffer.data(), args.front(), buffer.size() - 1);
    std::puts(args.size() > 5 ? buffer.data() : "fixture");
    return 0;
}
