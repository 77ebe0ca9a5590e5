#pragma once
// Temporary files: new, empty, uniquely named files in the system's temporary folder, and an
// owner that deletes one when it goes out of scope.

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace files {

// No temporary file could be created; what() names the folder and the system's reason.
class TemporaryFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's temporary folder: $TMPDIR (or the platform's own setting) when it names a folder,
// else the system's usual one.
std::filesystem::path temporaryFolder();

// Creates a new, empty file "<prefix><unique><ending>" in temporaryFolder() and returns its
// absolute path. The file is created exclusively, so no other process can take the name first,
// and only its owner may read or write it. Throws TemporaryFileError when no file can be created.
std::filesystem::path createTemporaryFile(std::string_view prefix, std::string_view ending);

// Owns a temporary file and deletes it on every path out of the owner's scope.
class ScopedTempFile {
public:
    ScopedTempFile() = default;
    explicit ScopedTempFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~ScopedTempFile() { remove(); }
    ScopedTempFile(ScopedTempFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    ScopedTempFile& operator=(ScopedTempFile&& other) noexcept;
    ScopedTempFile(const ScopedTempFile&) = delete;
    ScopedTempFile& operator=(const ScopedTempFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Deletes the file now; the owner then holds nothing.
    void remove() noexcept;

private:
    std::filesystem::path path_;
};

} // namespace files
