#pragma once

// The system's part of the prompt's translation: where the program is, and reading a catalogue
// only where nobody but root and the user could have put it there.

#include "platform/posix/translation.h"

#include <optional>
#include <string>

namespace host {

// The program's own full path, without links, as the system tells it; empty where it cannot
// (OpenBSD, or a BSD without procfs mounted).
std::string program_path();

// The bytes of the catalogue at `path` below `folder` ("de/LC_MESSAGES/windemo.mo"), or nothing
// where it is missing, too large, not a regular file, or where the file or a folder on the way
// down from the folder's top is not trusted (is_trusted). Nothing it opens can block.
std::optional<std::string> read_catalogue(const CatalogueFolder& folder, const std::string& path);

} // namespace host
