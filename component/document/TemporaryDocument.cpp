#include "component/render/Utilities.h"

#include "platform/com/Error.h"
#include "platform/files/TemporaryFile.h"
#include "platform/host/printer/Printer.h"

#include <filesystem>
#include <system_error>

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

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec) && !ec;
}

std::optional<host::PaperCode> paperForPage(float width, float height) {
    for (const PagePaper& p : kPagePapers)
        if ((p.width == width && p.height == height) || (p.width == height && p.height == width))
            return p.code;
    return std::nullopt;
}

void SelectPrinterPaper(float width, float height) {
    const auto code = paperForPage(width, height);
    if (!code)
        return;
    try {
        host::printer().setPaperSize(int(*code));
    } catch (const com::Error&) {
        // A printer without that paper keeps its own.
    }
}

} // namespace docuvel
