#pragma once
// Whether something exists at a path.

#include <string>

namespace files {

// True when something (a file or a folder) exists at `path`; an unreadable path counts as missing.
bool FileExists(const std::string& path);

} // namespace files
