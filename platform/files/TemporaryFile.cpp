#include "platform/files/TemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <string>
#include <system_error>

namespace files {
namespace fs = std::filesystem;

namespace {

fs::path fromQt(const QString& path) {
    return fs::path(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString());
}

// Where the system keeps temporary files when its setting names no folder.
fs::path usualTemporaryFolder() {
#if defined(_WIN32)
    return fs::path("C:\\");
#else
    return fs::path("/tmp");
#endif
}

} // namespace

fs::path temporaryFolder() {
    // QDir::tempPath() reads TMPDIR (TEMP and TMP on Windows) but does not check what it names.
    const fs::path configured = fromQt(QDir::tempPath());
    std::error_code ec;
    if (!configured.empty() && fs::is_directory(configured, ec))
        return fs::absolute(configured, ec).lexically_normal();
    return usualTemporaryFolder();
}

fs::path createTemporaryFile(std::string_view prefix, std::string_view ending) {
    const fs::path folder = temporaryFolder();
    const QString pattern = QString::fromStdString(
        (folder / (std::string(prefix) + "XXXXXX" + std::string(ending))).string());
    QTemporaryFile file(pattern);
    // The name outlives this object: the caller owns the file.
    file.setAutoRemove(false);
    const auto failed = [&](const std::string& reason) {
        return TemporaryFileError("cannot create a temporary file in " + folder.string() + ": " +
                                  reason);
    };
    // QTemporaryFile creates the file exclusively, readable and writable by its owner only.
    if (!file.open())
        throw failed(file.errorString().toStdString());
    // Where the system allows, the file is made without a name and gets one only when asked for
    // it; a name the file system refuses then leaves it nameless, and it goes on close.
    const QString name = file.fileName();
    file.close();
    if (name.isEmpty())
        throw failed("the file system refused its name");
    return fromQt(name);
}

ScopedTempFile& ScopedTempFile::operator=(ScopedTempFile&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void ScopedTempFile::remove() noexcept {
    if (path_.empty())
        return;
    std::error_code ec;
    fs::remove(path_, ec);
    path_.clear();
}

} // namespace files
