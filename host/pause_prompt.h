#pragma once

namespace host {

// What the Windows console's "pause" says, which the hosts that do the pause themselves (a
// POSIX terminal, a web page) say as it does.
inline constexpr const char* pause_prompt = "Press any key to continue . . . ";

} // namespace host
