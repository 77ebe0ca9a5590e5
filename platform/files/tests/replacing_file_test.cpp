#include "platform/files/ReplacingFile.h"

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

class ReplacingFileTest : public ::testing::Test {
protected:
    fs::path file(const char* name) const { return dir() / name; }
    fs::path dir() const { return fs::path(dir_.path().toStdString()); }
    // Everything in the folder, hidden files included.
    std::size_t entries() const {
        return std::size_t(std::distance(fs::directory_iterator(dir()), {}));
    }
    QTemporaryDir dir_;
};

TEST_F(ReplacingFileTest, ANewFileIsMadeAsAnyNewFileAndAReplacedOneKeepsItsMode) {
    const mode_t mask = ::umask(022);
    ASSERT_FALSE(writeFileAtomically(file("new.txt"), "first"));
    EXPECT_EQ(readAll(file("new.txt")), "first");
    EXPECT_EQ(fs::status(file("new.txt")).permissions() & fs::perms::all, fs::perms(0644));

    fs::permissions(file("new.txt"), fs::perms(0600));
    ASSERT_FALSE(writeFileAtomically(file("new.txt"), "second, longer"));
    ::umask(mask);
    EXPECT_EQ(readAll(file("new.txt")), "second, longer");
    EXPECT_EQ(fs::status(file("new.txt")).permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_EQ(entries(), 1u); // no file of the writing left beside it
}

TEST_F(ReplacingFileTest, AFailureLeavesTheOldFileAndNothingElse) {
    std::ofstream(file("old.txt")) << "old";
    {
        // Written, never committed: the target keeps its bytes, the new file goes.
        ReplacingFile pending(file("old.txt"));
        ASSERT_FALSE(pending.open());
        ASSERT_FALSE(pending.write("new"));
        EXPECT_EQ(entries(), 2u);
    }
    EXPECT_EQ(readAll(file("old.txt")), "old");
    EXPECT_EQ(entries(), 1u);

    fs::create_directory(file("folder"));
    EXPECT_EQ(writeFileAtomically(file("folder"), "x"), std::errc::is_a_directory);
    EXPECT_TRUE(writeFileAtomically(file("missing/x.txt"), "x"));
    EXPECT_TRUE(copyFileAtomically(file("missing.txt"), file("old.txt")));
    EXPECT_EQ(readAll(file("old.txt")), "old");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(ReplacingFileTest, ACopyTakesEveryByteOfTheSource) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.push_back(char(i * 7));
    std::ofstream(file("source.bin"), std::ios::binary) << bytes;
    std::ofstream(file("copy.bin")) << "to be replaced";
    ASSERT_FALSE(copyFileAtomically(file("source.bin"), file("copy.bin")));
    EXPECT_EQ(readAll(file("copy.bin")), bytes);
    EXPECT_EQ(entries(), 2u);
}

} // namespace
} // namespace files
