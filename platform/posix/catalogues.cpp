/*
 * Finds the running program's own path, and reads a translation catalogue by walking down from a
 * top folder one name at a time. Each folder is opened relative to the descriptor of the one
 * before it, and the folders and the file alike pass an ownership and permission check made on the
 * open descriptor, not on the path. A failure at any step gives an empty result, and the
 * descriptors opened so far close themselves.
 */
#include "platform/posix/catalogues.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#elif defined(__FreeBSD__) || defined(__DragonFly__) || defined(__NetBSD__)
#include <sys/sysctl.h>
#endif

namespace host {
namespace {

// The status fstat gives; `stat` names the function too.
using FileStatus = struct stat;

// A catalogue is a few hundred bytes; a file far larger is not one of the project's.
constexpr off_t largest_catalogue = 1 << 20;

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // The source is left at -1, which the destructor skips, so one descriptor is never closed
    // twice.
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        // The descriptor held until now goes to the source and is closed when that is destroyed.
        std::swap(fd, other.fd);
        return *this;
    }
    ~Descriptor()
    {
        if (fd >= 0) {
            close(fd);
        }
    }

    [[nodiscard]] int get() const { return fd; }

private:
    int fd;
};

// The whole of a file of the system's, or nothing.
std::string system_file(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The group and password files are read only when the group may write, since only then does the
// group's membership matter.
bool trusted(const FileStatus& status)
{
    const uid_t user = getuid();
    const bool group_writable = (status.st_mode & S_IWGRP) != 0;
    return is_trusted(status.st_mode, status.st_uid, user,
                      group_writable &&
                          group_holds_user_alone(system_file("/etc/group"),
                                                 system_file("/etc/passwd"), status.st_gid, user));
}

// The folder opened, where it is one and trusted.
std::optional<Descriptor> open_folder(int at, const char* name)
{
    Descriptor folder(openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    FileStatus status{};
    if (folder.get() < 0 || fstat(folder.get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        !trusted(status)) {
        return {};
    }
    return folder;
}

// "de/LC_MESSAGES/windemo.mo" gives three names; a doubled slash gives an empty name between, a
// trailing one adds none.
std::vector<std::string> split(std::string_view path)
{
    std::vector<std::string> names;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        names.emplace_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    }
    return names;
}

} // namespace

std::string program_path()
{
#if defined(__APPLE__)
    std::array<char, PATH_MAX> given{};
    auto size = static_cast<std::uint32_t>(given.size());
    std::array<char, PATH_MAX> resolved{};
    // The first call may give a path through links, and fails if the buffer is too small; realpath
    // resolves the links.
    if (_NSGetExecutablePath(given.data(), &size) == 0 &&
        realpath(given.data(), resolved.data()) != nullptr) {
        return resolved.data();
    }
#elif defined(__FreeBSD__) || defined(__DragonFly__) || defined(__NetBSD__)
#if defined(__NetBSD__)
    // The -1 stands for the calling process; NetBSD wants it before the last name, the others
    // after.
    const std::array<int, 4> name{CTL_KERN, KERN_PROC_ARGS, -1, KERN_PROC_PATHNAME};
#else
    const std::array<int, 4> name{CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
#endif
    std::array<char, PATH_MAX> path{};
    std::size_t size = path.size();
    // The size counts the terminating null, so 1 means an empty path.
    if (sysctl(name.data(), name.size(), path.data(), &size, nullptr, 0) == 0 && size > 1) {
        return path.data();
    }
#endif
    std::string path(PATH_MAX, '\0');
    for (const char* self : {"/proc/self/exe", "/proc/curproc/exe"}) {
        const ssize_t length = readlink(self, path.data(), path.size());
        // readlink cuts a long path short without an error and adds no null, so a result that
        // fills the buffer may be incomplete and is passed over.
        if (length > 0 && static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
    }
    return {};
}

std::optional<std::string> read_catalogue(const CatalogueFolder& folder, const std::string& path)
{
    std::vector<std::string> names = folder.below;
    for (std::string& name : split(path)) {
        names.push_back(std::move(name));
    }
    if (names.empty()) {
        return {};
    }
    const std::string file_name = names.back();
    names.pop_back();
    auto at = open_folder(AT_FDCWD, folder.top.c_str());
    for (const std::string& name : names) {
        if (!at) {
            return {};
        }
        // The parent's descriptor stays open until openat has used it; the assignment then closes
        // it.
        at = open_folder(at->get(), name.c_str());
    }
    if (!at) {
        return {};
    }
    // Not a link, and opened without waiting, so that a FIFO or a device in its place cannot
    // hold the prompt back.
    const Descriptor file(openat(at->get(), file_name.c_str(),
                                 O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    FileStatus status{};
    // The size is bounded before the buffer is allocated: 1,048,576 bytes still pass, one more
    // does not.
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size <= 0 || status.st_size > largest_catalogue || !trusted(status)) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    // read may return less than asked for, so it is repeated; an error or an early end of file
    // drops everything rather than return a part-filled buffer.
    while (done < bytes.size()) {
        const ssize_t count = read(file.get(), &bytes[done], bytes.size() - done);
        if (count <= 0) {
            return {};
        }
        done += static_cast<std::size_t>(count);
    }
    return bytes;
}

} // namespace host
