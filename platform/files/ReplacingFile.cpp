#include "platform/files/ReplacingFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (created_ && !committed_)
        ::unlink(name_.c_str());
}

std::error_code ReplacingFile::open() {
    struct stat existing {};
    const bool replaces = ::stat(target_.c_str(), &existing) == 0;
    if (replaces && S_ISDIR(existing.st_mode))
        return std::make_error_code(std::errc::is_a_directory);

    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    const std::string base =
        (target_.parent_path() / ("." + target_.filename().string() + ".")).string();
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        name_ = base;
        for (int i = 0; i < 6; ++i)
            name_ += kChars[pick(random)];
        // Mode 0666 lets the system apply the umask as it creates the file; reading the umask to
        // apply it by hand races with other threads.
        fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            return lastError();
    }
    if (fd_ < 0)
        return std::make_error_code(std::errc::file_exists);
    created_ = true;
    if (replaces && ::fchmod(fd_, existing.st_mode & 07777) != 0)
        return lastError();
    return {};
}

std::error_code ReplacingFile::write(std::string_view bytes) {
    if (fd_ < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        written += std::size_t(n);
    }
    return {};
}

std::error_code ReplacingFile::commit() {
    if (fd_ < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    if (::fsync(fd_) != 0)
        return lastError();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return lastError();
    if (::rename(name_.c_str(), target_.c_str()) != 0)
        return lastError();
    committed_ = true;
    return {};
}

std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    ReplacingFile file(path);
    if (auto ec = file.open())
        return ec;
    if (auto ec = file.write(bytes))
        return ec;
    return file.commit();
}

std::error_code copyFileAtomically(const std::filesystem::path& from,
                                   const std::filesystem::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return lastError();
    struct CloseAtEnd {
        int fd;
        ~CloseAtEnd() { ::close(fd); }
    } closeIn{in};
    ReplacingFile file(to);
    if (auto ec = file.open())
        return ec;
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, block, sizeof block);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (auto ec = file.write(std::string_view(block, std::size_t(n))))
            return ec;
    }
    return file.commit();
}

} // namespace files
