#include "program/dwelling/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace ampleton {

namespace {

// A descriptor that is closed, and the half-written file removed, unless committed.
class PendingFile {
public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (created_ && !committed_)
            ::unlink(name_.c_str());
    }
    // Creates a new file "<base>.<six random characters>". Mode 0666 lets the system apply the
    // umask as it creates the file; reading the umask to apply it by hand races with other
    // threads.
    bool create(const std::string& base) {
        static constexpr std::string_view kChars =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        thread_local std::mt19937 random{std::random_device{}()};
        std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = base + '.';
            for (int i = 0; i < 6; ++i)
                name_ += kChars[pick(random)];
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                created_ = true;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void commit() { committed_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool created_ = false;
    bool committed_ = false;
};

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    PendingFile temp;
    if (!temp.create(path.string()))
        return lastError();

    // The new file keeps the permissions of the one it replaces, else those it was created with.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return std::make_error_code(std::errc::is_a_directory);
        if (::fchmod(temp.fd(), existing.st_mode & 07777) != 0)
            return lastError();
    }

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(temp.fd(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        written += std::size_t(n);
    }
    if (::fsync(temp.fd()) != 0 || !temp.close())
        return lastError();
    if (::rename(temp.name().c_str(), path.c_str()) != 0)
        return lastError();
    temp.commit();
    return {};
}

} // namespace ampleton
