#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace host {

// How many of the bytes a terminal has sent make up the first key: a single byte, a UTF-8
// character (its lead byte gives its length), an escape sequence (CSI: ESC [, parameter and
// intermediate bytes, a final byte; SS3: ESC O and one printable byte; the Linux console's
// ESC [ [ and one printable byte), or Alt with a key (ESC, then a whole key). Nothing while the
// bytes are still a key's beginning: more may be on the way. A byte that cannot go on with the key
// it follows ends that key and begins the next one.
std::optional<std::size_t> key_length(std::string_view bytes);

// How many of the bytes make up the first key press: the first key, and, when a byte that could
// not go on with it cut that key short, the whole press that this byte begins as well. A byte
// taken from a terminal cannot be given back, so reading a press leaves no fragment of a key
// behind. Nothing while the press may still go on.
std::optional<std::size_t> press_length(std::string_view bytes);

} // namespace host
