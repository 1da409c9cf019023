#include "platform/posix/key.h"
#include "platform/posix/utf8.h"

namespace host {
namespace {

constexpr unsigned char escape = 0x1b;

bool in(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// A character is as long as its lead byte announces; a byte that is no continuation cuts it
// short. Whether it is well-formed is the program's reader's concern, not the key's.
std::optional<std::size_t> character_length(std::string_view bytes)
{
    const std::size_t length = utf8::announced_length(static_cast<unsigned char>(bytes[0]));
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            return std::nullopt;
        }
        if (!utf8::is_continuation(static_cast<unsigned char>(bytes[i]))) {
            return i;
        }
    }
    return length;
}

// The length of a sequence whose byte at `last` is meant to be its final one: any printable
// ASCII byte is, and any other cuts the sequence short, since it may begin a longer key.
std::size_t final_byte_length(std::string_view bytes, std::size_t last)
{
    return in(static_cast<unsigned char>(bytes[last]), 0x20, 0x7e) ? last + 1 : last;
}

// bytes begins with ESC [.
std::optional<std::size_t> control_sequence_length(std::string_view bytes)
{
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (i == 2 && byte == '[') {
            // The Linux console's function keys: ESC [ [ and a letter.
            return bytes.size() > 3 ? std::optional<std::size_t>(final_byte_length(bytes, 3))
                                    : std::nullopt;
        }
        if (in(byte, 0x20, 0x3f)) {
            continue; // parameter and intermediate bytes
        }
        return in(byte, 0x40, 0x7e) ? i + 1 : i;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> key_length(std::string_view bytes)
{
    // Each ESC that neither begins a sequence nor stands alone is Alt, held with the key after it.
    for (std::size_t alt = 0; alt < bytes.size(); ++alt) {
        const std::string_view key = bytes.substr(alt);
        const auto with_alt = [alt](std::optional<std::size_t> length) {
            return length ? std::optional<std::size_t>(alt + *length) : std::nullopt;
        };
        if (static_cast<unsigned char>(key[0]) != escape) {
            return with_alt(character_length(key));
        }
        if (key.size() == 1) {
            return std::nullopt; // a lone Esc, or the start of a sequence
        }
        if (key[1] == '[') {
            return with_alt(control_sequence_length(key));
        }
        if (key[1] == 'O') {
            return key.size() > 2 ? with_alt(final_byte_length(key, 2)) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> press_length(std::string_view bytes)
{
    for (std::size_t start = 0;;) {
        const std::string_view rest = bytes.substr(start);
        const std::optional<std::size_t> length = key_length(rest);
        if (!length) {
            return std::nullopt;
        }
        // A key that is whole without the byte after it ends the press; one cut short by that
        // byte goes on with the key the byte begins.
        if (key_length(rest.substr(0, *length)) == length) {
            return start + *length;
        }
        start += *length;
    }
}

} // namespace host
