#include "platform/files/FileExists.h"

#include <filesystem>
#include <system_error>

namespace files {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), ec) && !ec;
}

} // namespace files
