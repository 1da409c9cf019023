// Preloaded into a program under test (LD_PRELOAD), so that a test sees what only the program's
// calls show: each tcsetattr it makes is written as a line to the file DEMO_SHIM_LOG names, and
// where DEMO_SHIM_READ_FAILS is EINTR or EAGAIN, its first read of standard input fails so, as
// a signal or a racing reader can make it fail after pselect has said the terminal is readable.

// The shim defines read itself, which the C library's fortified inline read would clash with.
#undef _FORTIFY_SOURCE

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The C library's own function of that name, as it would have been called.
template <typename Function> Function* next(const char* name)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym gives a void pointer
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void note(const char* line)
{
    const char* log = std::getenv("DEMO_SHIM_LOG");
    if (log == nullptr) {
        return;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): open's mode
    const int file = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file >= 0) {
        const std::size_t length = std::strlen(line);
        if (write(file, line, length) != static_cast<ssize_t>(length)) {
            std::abort(); // a test that cannot see the calls must not pass
        }
        close(file);
    }
}

} // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library's names
extern "C" int tcsetattr(int fd, int action, const termios* mode)
{
    static auto* const real = next<int(int, int, const termios*)>("tcsetattr");
    note("tcsetattr\n");
    return real(fd, action, mode);
}

namespace {

// The first read of standard input fails, where the test asks; nothing where it does not.
bool fails_now(int fd)
{
    static bool failed = false;
    const char* fails = std::getenv("DEMO_SHIM_READ_FAILS");
    if (fd != STDIN_FILENO || failed || fails == nullptr) {
        return false;
    }
    failed = true;
    note("read failed\n");
    errno = std::strcmp(fails, "EAGAIN") == 0 ? EAGAIN : EINTR;
    return true;
}

} // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library's names
extern "C" ssize_t read(int fd, void* buffer, std::size_t count)
{
    static auto* const real = next<ssize_t(int, void*, std::size_t)>("read");
    return fails_now(fd) ? -1 : real(fd, buffer, count);
}

#if defined(__GLIBC__)
// What a program built with _FORTIFY_SOURCE may call in read's place, where its compiler cannot
// tell the buffer's size (clang 19 with glibc 2.41).
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): glibc's own name
extern "C" ssize_t __read_chk(int fd, void* buffer, std::size_t count, std::size_t size)
{
    static auto* const real = next<ssize_t(int, void*, std::size_t, std::size_t)>("__read_chk");
    return count <= size && fails_now(fd) ? -1 : real(fd, buffer, count, size);
}
#endif
