#pragma once

namespace host {

// Marks a text for the catalogues (xgettext's keyword): it stays as written here, and the host
// translates it where it shows it.
consteval const char* translatable(const char* text)
{
    return text;
}

// What the Windows console's "pause" says, which the hosts that do the pause themselves (a
// POSIX terminal, a web page) say as it does, in the user's language where a catalogue has it.
// TRANSLATORS: keep the three dots parted by spaces, and the space after them, as the Windows
// console has them: the cursor waits after that space.
inline constexpr const char* pause_prompt = translatable("Press any key to continue . . . ");

} // namespace host
