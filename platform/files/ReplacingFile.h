#pragma once
// Writing a file whole or not at all: the bytes go to a new file beside the target, which takes
// the target's name only once it is complete on disk. A reader sees the old file or the new one,
// never half of either, and a failure leaves the old file as it was and nothing else behind.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace files {

class ReplacingFile {
public:
    explicit ReplacingFile(std::filesystem::path target);
    // An uncommitted new file is removed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new file, hidden beside the target ("." + name + six random characters), with
    // the permissions of the file it will replace, else those of any new file.
    std::error_code open();
    std::error_code write(std::string_view bytes);
    // Flushes the new file to disk and renames it over the target.
    std::error_code commit();

private:
    std::filesystem::path target_;
    std::string name_;
    int fd_ = -1;
    bool created_ = false;
    bool committed_ = false;
};

// `bytes` as the whole content of `path`, through a ReplacingFile.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// A copy of `from` as the whole content of `to`, through a ReplacingFile.
std::error_code copyFileAtomically(const std::filesystem::path& from,
                                   const std::filesystem::path& to);

} // namespace files
