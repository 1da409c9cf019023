#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace host {

// How many of the bytes a terminal has sent make up the first key: a single byte, a UTF-8
// character (its lead byte gives its length), an escape sequence (CSI: ESC [, parameter and
// intermediate bytes, a final byte; SS3: ESC O and one byte; the Linux console's ESC [ [ and
// one byte), or Alt with a key (ESC, then a whole key). Nothing while the bytes are still a
// key's beginning: more may be on the way. A byte that cannot go on with the key it follows
// ends that key and begins the next one.
std::optional<std::size_t> key_length(std::string_view bytes);

} // namespace host
