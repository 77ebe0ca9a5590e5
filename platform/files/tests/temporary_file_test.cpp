#include "platform/files/TemporaryFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace files {
namespace {
namespace fs = std::filesystem;

// Points TMPDIR at a fresh folder of the test's own, and puts the old value back.
class TemporaryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("TMPDIR"))
            oldTmpdir_ = old;
        ASSERT_TRUE(dir_.isValid());
        setTmpdir(folder());
    }
    void TearDown() override {
        if (oldTmpdir_)
            setenv("TMPDIR", oldTmpdir_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    static void setTmpdir(const fs::path& dir) { setenv("TMPDIR", dir.c_str(), 1); }
    fs::path folder() const { return fs::path(dir_.path().toStdString()); }

    QTemporaryDir dir_;
    std::optional<std::string> oldTmpdir_;
};

TEST_F(TemporaryFileTest, NewFilesAreEmptyOwnerOnlyAndUniqueInTmpdir) {
    std::set<fs::path> names;
    for (int i = 0; i < 50; ++i) {
        const fs::path p = createTemporaryFile("abc", ".ext");
        EXPECT_EQ(p.parent_path(), folder());
        EXPECT_TRUE(p.filename().string().starts_with("abc")) << p;
        EXPECT_EQ(p.extension(), ".ext");
        ASSERT_TRUE(fs::is_regular_file(p));
        EXPECT_EQ(fs::file_size(p), 0u);
        EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        names.insert(p);
    }
    EXPECT_EQ(names.size(), 50u);
}

TEST_F(TemporaryFileTest, TmpdirThatNamesNoFolderFallsBackToTheUsualFolder) {
    std::ofstream(folder() / "plain") << "x";
    for (const fs::path& bad : {folder() / "gone", folder() / "plain"}) {
        setTmpdir(bad);
        EXPECT_EQ(temporaryFolder(), fs::path("/tmp")) << bad;
        const ScopedTempFile file(createTemporaryFile("abc", ".ext"));
        EXPECT_EQ(file.path().parent_path(), fs::path("/tmp"));
        EXPECT_TRUE(fs::exists(file.path()));
    }
    unsetenv("TMPDIR");
    EXPECT_EQ(temporaryFolder(), fs::path("/tmp"));
}

TEST_F(TemporaryFileTest, ANameTheFileSystemRefusesIsAClearError) {
    try {
        createTemporaryFile(std::string(300, 'a'), ".ext");
        ADD_FAILURE() << "created a file with a 300-character name";
    } catch (const TemporaryFileError& e) {
        EXPECT_NE(std::string(e.what()).find(folder().string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(TemporaryFileTest, ScopedTempFileDeletesItsFileOnceWhateverHappensToIt) {
    fs::path first, second;
    {
        ScopedTempFile a(createTemporaryFile("abc", ".ext"));
        first = a.path();
        ScopedTempFile b(std::move(a));
        EXPECT_TRUE(a.path().empty());
        EXPECT_TRUE(fs::exists(first));
        ScopedTempFile c(createTemporaryFile("abc", ".ext"));
        second = c.path();
        c = std::move(b); // c's own file goes now
        EXPECT_FALSE(fs::exists(second));
        EXPECT_EQ(c.path(), first);
    }
    EXPECT_FALSE(fs::exists(first));

    ScopedTempFile early(createTemporaryFile("abc", ".ext"));
    const fs::path p = early.path();
    early.remove();
    EXPECT_FALSE(fs::exists(p));
    EXPECT_TRUE(early.path().empty());
}

} // namespace
} // namespace files
