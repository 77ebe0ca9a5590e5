#include "platform/files/FileCopy.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace files {
namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::error_code lastError() {
    return {errno ? errno : EIO, std::generic_category()};
}

} // namespace

std::error_code copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    errno = 0;
    File in(std::fopen(from.string().c_str(), "rb"));
    if (!in)
        return lastError();
    // "x": created exclusively, with the mode of any new file, so the system applies the umask
    // when it creates the file; reading and restoring the umask would race with other threads.
    File out(std::fopen(to.string().c_str(), "wbx"));
    if (!out)
        return lastError();

    std::error_code error;
    std::vector<char> buffer(1 << 16);
    while (!error) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (n > 0 && std::fwrite(buffer.data(), 1, n, out.get()) != n)
            error = lastError();
        else if (n < buffer.size())
            break;
    }
    if (!error && std::ferror(in.get()))
        error = lastError();
    if (std::fclose(out.release()) != 0 && !error)
        error = lastError();
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(to, ignored);
    }
    return error;
}

} // namespace files
