#include "program/core/settings/Settings.h"

#include "component/typelib/Docuvel40.h"
#include "packaging/InstallLayout.h"
#include "platform/files/ReplacingFile.h"
#include "platform/text/cp1252.h"

#include <QStandardPaths>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace ampleton {

Settings& settings() {
    static Settings current;
    return current;
}

namespace {

struct RunPlaces {
    std::filesystem::path programFolder;
    std::optional<SettingsPlace> settings; // beside the program's folder while unset
    SettingsPlace beside;
};

RunPlaces& places() {
    static RunPlaces p;
    return p;
}

} // namespace

const std::filesystem::path& programFolder() {
    return places().programFolder;
}

void setProgramFolder(std::filesystem::path folder) {
    auto& p = places();
    p.programFolder = std::move(folder);
    p.settings.reset();
}

const SettingsPlace& currentSettingsPlace() {
    auto& p = places();
    if (p.settings)
        return *p.settings;
    p.beside = settingsPlace(p.programFolder, true, {}, {});
    return p.beside;
}

void setSettingsPlace(SettingsPlace place) {
    places().settings = std::move(place);
}

SettingsPlace settingsPlace(const std::filesystem::path& programFolder, bool programFolderWritable,
                            const std::filesystem::path& userConfigFolder,
                            const std::filesystem::path& documentsFolder) {
    if (programFolderWritable)
        return {programFolder / kSettingsFileName, std::nullopt, programFolder};
    return {userConfigFolder / "ampleton" / kSettingsFileName, programFolder / kSettingsFileName,
            documentsFolder, true};
}

namespace {

bool installedLayout(const std::filesystem::path& folder) {
    std::error_code ec;
    return !std::filesystem::exists(folder / docuvel::kComponentLibraryFile, ec) &&
           std::filesystem::exists(
               folder / install::kLibraryFolderFromPrograms / docuvel::kComponentLibraryFile, ec);
}

bool writableForSettings(const std::filesystem::path& folder) {
    if (::access(folder.c_str(), W_OK) != 0)
        return false;
    // Root may write anywhere; an installed program's folders still belong to its package.
    return ::geteuid() != 0 || !installedLayout(folder);
}

std::filesystem::path standardFolder(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location).toStdString();
}

} // namespace

SettingsPlace settingsPlaceOf(const std::filesystem::path& programFolder) {
    std::error_code ec;
    auto documents = standardFolder(QStandardPaths::DocumentsLocation);
    if (!std::filesystem::is_directory(documents, ec))
        documents = standardFolder(QStandardPaths::HomeLocation);
    return settingsPlace(programFolder, writableForSettings(programFolder),
                         standardFolder(QStandardPaths::GenericConfigLocation), documents);
}

namespace {

// Delimited text: a quoted field ends at the next double quote, an unquoted one at the next comma
// or line end; leading spaces are skipped and the separator after a field is consumed.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    std::optional<std::string> next() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
        if (pos_ >= text_.size())
            return std::nullopt;
        std::string field;
        if (text_[pos_] == '"') {
            const auto close = text_.find('"', pos_ + 1);
            const auto end = close == std::string_view::npos ? text_.size() : close;
            field = text_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end == text_.size() ? end : end + 1;
            while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
                ++pos_;
        } else {
            const auto start = pos_;
            while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
                ++pos_;
            field = text_.substr(start, pos_ - start);
            while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
                field.pop_back();
        }
        skipSeparator();
        return cp1252::toUtf8(field);
    }

private:
    static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
    void skipSeparator() {
        if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            return;
        }
        if (pos_ < text_.size() && text_[pos_] == '\r')
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::optional<int> parseInteger(std::string_view s) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return value;
}

} // namespace

bool parseSettings(std::string_view text, Settings& into) {
    FieldReader reader(text);
    std::string* const texts[] = {&into.headerLines[0], &into.headerLines[1], &into.headerLines[2],
                                  &into.headerLines[3], &into.drive,          &into.directory,
                                  &into.defaultDataDir};
    for (std::string* target : texts) {
        auto field = reader.next();
        if (!field)
            return false;
        *target = std::move(*field);
    }
    const auto flag = reader.next();
    const auto value = flag ? parseInteger(*flag) : std::nullopt;
    if (!value)
        return false;
    into.printHeader = *value;
    return true;
}

bool readSettings(const std::filesystem::path& file, Settings& into) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return false;
    return parseSettings(content.str(), into);
}

std::string formatSettings(const Settings& s) {
    std::string line;
    auto text = [&](const std::string& utf8) {
        line += '"';
        line += cp1252::fromUtf8(utf8);
        line += "\",";
    };
    for (const auto& header : s.headerLines)
        text(header);
    text(s.drive);
    text(s.directory);
    text(s.defaultDataDir);
    line += std::to_string(s.printHeader);
    line += "\r\n";
    return line;
}

std::error_code writeSettings(const std::filesystem::path& file, const Settings& settings) {
    return files::writeFileAtomically(file, formatSettings(settings));
}

std::error_code saveSettings(const SettingsPlace& place, const Settings& settings) {
    std::error_code ec;
    if (place.perUser)
        std::filesystem::create_directories(place.file.parent_path(), ec);
    return ec ? ec : writeSettings(place.file, settings);
}

void loadStartupSettings(const SettingsPlace& place, Settings& into) {
    std::error_code ec;
    for (const auto& file : {std::optional(place.file), place.fallback}) {
        if (file && std::filesystem::exists(*file, ec)) {
            readSettings(*file, into); // a damaged file is read as far as it goes, silently
            return;
        }
    }
    into.defaultDataDir = place.defaultDataDir.string();
}

void loadStartupSettings(const std::filesystem::path& folder, Settings& into) {
    loadStartupSettings(settingsPlace(folder, true, {}, {}), into);
}

} // namespace ampleton
