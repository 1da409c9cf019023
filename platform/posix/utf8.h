#pragma once

// UTF-8 as the pause reads it: how long a character its lead byte announces, for the keys, and
// the code point of a well-formed character, for the prompt's translation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace host::utf8 {

constexpr bool is_continuation(unsigned char byte)
{
    return (byte & 0xc0U) == 0x80U;
}

// The length a lead byte announces; 1 for a byte that begins no longer character (ASCII, a
// stray continuation byte, a byte UTF-8 never uses: C0, C1, F5 to FF).
constexpr std::size_t announced_length(unsigned char lead)
{
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 4;
    }
    return 1;
}

// The code point that a well-formed character at the start of `text` encodes, and its length;
// nothing for an ill-formed one (a stray byte, a cut, an overlong form, a surrogate, beyond
// U+10FFFF).
constexpr std::optional<std::pair<char32_t, std::size_t>> decode(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        return std::pair{char32_t{lead}, std::size_t{1}};
    }
    const std::size_t length = announced_length(lead);
    if (length == 1 || text.size() < length) {
        return {};
    }
    // The least code point of each length: anything below it is an overlong form.
    constexpr std::array<char32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
    char32_t point = lead & (0x7fU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!is_continuation(byte)) {
            return {};
        }
        point = (point << 6U) | (byte & 0x3fU);
    }
    if (point < least.at(length) || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
        return {};
    }
    return std::pair{point, length};
}

} // namespace host::utf8
