// Coverage-guided fuzzing of the key decoding: on every input, the promises platform/posix/key.h
// makes.
//   - A key, and a press, take at least one byte and never more than they were given.
//   - A press is made of whole keys: the keys that cut one another short, then one whole key.
//   - Once a key or a press is complete, bytes that follow it do not change its length; while
//     it may still go on, nothing is taken. So, over the growing prefixes of the input, each
//     length is nothing until it is some length, and that length from then on.
// A broken promise aborts, naming it, and libFuzzer keeps the input that broke it.

#include "platform/posix/key.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

namespace {

[[noreturn]] void broken(const char* promise)
{
    static_cast<void>(std::fprintf(stderr, "key decoding: %s\n", promise));
    std::abort();
}

using Decoder = std::optional<std::size_t> (*)(std::string_view);

// The decoder's lengths over the growing prefixes of the bytes.
void settles_once(Decoder decode, std::string_view bytes, const char* what)
{
    std::optional<std::size_t> settled;
    for (std::size_t given = 0; given <= bytes.size(); ++given) {
        const std::optional<std::size_t> length = decode(bytes.substr(0, given));
        if (length && (*length == 0 || *length > given)) {
            broken(what);
        }
        if (settled && length != settled) {
            broken(what);
        }
        settled = length;
    }
}

void made_of_whole_keys(std::string_view bytes)
{
    const std::optional<std::size_t> press = host::press_length(bytes);
    if (!press) {
        return;
    }
    std::size_t taken = 0;
    while (taken < *press) {
        const std::optional<std::size_t> key = host::key_length(bytes.substr(taken));
        if (!key) {
            broken("a press ends within a key that may still go on");
        }
        taken += *key;
    }
    if (taken != *press) {
        broken("a press ends within a key");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const std::string_view bytes(
        reinterpret_cast<const char*>(
            input.data()), // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        input.size());
    settles_once(host::key_length, bytes,
                 "a key's length is not between 1 and the bytes given, or changes once settled");
    settles_once(host::press_length, bytes,
                 "a press's length is not between 1 and the bytes given, or changes once settled");
    made_of_whole_keys(bytes);
    return 0;
}
