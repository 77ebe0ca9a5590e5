#pragma once
// Copying a file to a new file that gets the permissions of any new file.

#include <filesystem>
#include <system_error>

namespace files {

// Copies the bytes of `from` to `to`, which must not exist yet. The copy is created as a new file
// would be (read and write for everyone the process's umask allows), whatever the permissions of
// `from`; an owner-only temporary file thus becomes an ordinary file. On failure nothing is left
// at `to` and the error is returned.
std::error_code copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace files
