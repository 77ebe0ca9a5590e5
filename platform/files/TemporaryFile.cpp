#include "platform/files/TemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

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
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const fs::path folder = temporaryFolder();
    const auto failed = [&](const QString& reason) {
        return TemporaryFileError("cannot create a temporary file in " + folder.string() + ": " +
                                  reason.toStdString());
    };
    const QString start = QFile::decodeName(folder.string().c_str()) + QDir::separator() +
                          QString::fromUtf8(prefix.data(), qsizetype(prefix.size()));
    const QString end = QString::fromUtf8(ending.data(), qsizetype(ending.size()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = start;
        for (int i = 0; i < 6; ++i)
            name +=
                QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
        name += end;
        QFile file(name);
        // NewOnly: created exclusively, so no other process can take the name first; the
        // permissions hold from the moment the file exists.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return fromQt(name);
        if (!file.exists())
            throw failed(file.errorString());
    }
    throw failed(QStringLiteral("every name tried was taken"));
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
