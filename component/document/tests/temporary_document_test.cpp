#include "component/document/TemporaryDocument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace docuvel {
namespace {
namespace fs = std::filesystem;

// Each test has a temporary folder of its own, named by TMPDIR.
class TemporaryDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tempdoc-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        setenv("TMPDIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TMPDIR");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(TemporaryDocumentTest, TempFileIsNewEmptyAndPrivate) {
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        const fs::path p = MakeTempFileName();
        EXPECT_EQ(p.parent_path(), dir_); // an empty folder is used, not passed over
        EXPECT_TRUE(p.filename().string().starts_with(kTempPrefix));
        EXPECT_EQ(p.extension(), kTempEnding);
        EXPECT_TRUE(isTemporaryFileName(p));
        ASSERT_TRUE(fs::is_regular_file(p));
        EXPECT_EQ(fs::file_size(p), 0u);
        EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        names.insert(p.string());
    }
    EXPECT_EQ(names.size(), 50u);
}

TEST_F(TemporaryDocumentTest, MissingTemporaryFolderFallsBackToTmp) {
    setenv("TMPDIR", (dir_ / "gone").c_str(), 1);
    const fs::path p = MakeTempFileName();
    EXPECT_EQ(p.parent_path(), fs::path("/tmp"));
    EXPECT_TRUE(fs::exists(p));
    fs::remove(p);
}

TEST(TemporaryFileName, APathIsTemporaryWithTheMarkAfterASeparatorAndTheEnding) {
    struct Case {
        const char* path;
        bool temporary;
    };
    const Case cases[] = {
        {"/tmp/dvcA1b2C3.tmp", true},
        {"/TMP/DVCX.TMP", true},
        {"/home/me/dvc.tmp.saved", true}, // both marks anywhere in the path
        {"/tmp/dvcA1b2C3.dvd", false},
        {"/tmp/mydvc.tmp", false}, // "dvc" must begin a name
        {"dvcA1.tmp", false},      // no separator before it
        {"/home/me/report.dvd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryFileName(c.path), c.temporary) << c.path;
}

} // namespace
} // namespace docuvel
