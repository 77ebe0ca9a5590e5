#include "platform/files/FileCopy.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

namespace files {
namespace {
namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FileCopyTest : public ::testing::Test {
protected:
    fs::path file(const char* name) const { return fs::path(dir_.path().toStdString()) / name; }
    QTemporaryDir dir_;
};

TEST_F(FileCopyTest, TheCopyIsANewFileWhoseModeFollowsTheUmask) {
    // More than one buffer of bytes, none of them text.
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.push_back(char(i * 7));
    std::ofstream(file("private"), std::ios::binary) << bytes;
    fs::permissions(file("private"), fs::perms::owner_read | fs::perms::owner_write);

    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        const fs::path copy = file("copy");
        const mode_t old = ::umask(mask);
        const std::error_code error = copyToNewFile(file("private"), copy);
        ::umask(old);
        ASSERT_FALSE(error) << error.message();
        EXPECT_EQ(readAll(copy), bytes);
        EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms(0666 & ~mask))
            << std::oct << mask;
        fs::remove(copy);
    }
}

TEST_F(FileCopyTest, NeverOverwritesAndLeavesNothingOnFailure) {
    std::ofstream(file("source")) << "new";
    std::ofstream(file("target")) << "old";
    EXPECT_EQ(copyToNewFile(file("source"), file("target")), std::errc::file_exists);
    EXPECT_EQ(readAll(file("target")), "old");

    EXPECT_EQ(copyToNewFile(file("missing"), file("other")), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(file("other")));
    EXPECT_TRUE(copyToNewFile(file("source"), file("no/such/folder")));
}

} // namespace
} // namespace files
