#include "platform/console.h"

#include <cstdlib>

namespace host {

// Windows has no SIGPIPE: a write to a closed pipe already just fails.
void ignore_broken_pipe()
{
}

void pause()
{
    // The command interpreter's own "pause" is the step itself, so its result does not matter.
    static_cast<void>(std::system("pause")); // NOLINT(cert-env33-c)
}

} // namespace host
