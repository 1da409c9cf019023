// A program for the hardening check to read: a function with a stack canary, and calls into
// the C library that a static link binds through its GOT.
#include <cstdio>
#include <cstring>
int main(int argc, char** argv)
{
    char buffer[64];
    std::strncpy(buffer, argv[0], sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    std::puts(argc > 5 ? buffer : "fixture");
    return 0;
}
