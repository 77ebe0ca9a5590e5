#include "component/document/TemporaryDocument.h"

#include "platform/files/TemporaryFile.h"

namespace docuvel {
namespace fs = std::filesystem;

std::string MakeTempFileName() {
    return files::createTemporaryFile(kTempPrefix, kTempEnding).string();
}

bool isTemporaryFileName(const fs::path& path) {
    std::string lower = path.string();
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    const std::string marker =
        std::string(1, char(fs::path::preferred_separator)).append(kTempPrefix);
    return lower.find(marker) != std::string::npos && lower.find(kTempEnding) != std::string::npos;
}

} // namespace docuvel
