#include "platform/files/FileExists.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace files {
namespace {
namespace fs = std::filesystem;

class FileExistsTest : public ::testing::Test {
protected:
    QTemporaryDir temporary_;
    const fs::path dir_ = temporary_.path().toStdString();
};

TEST_F(FileExistsTest, FilesAndFoldersExistAnythingElseIsMissing) {
    const fs::path file = dir_ / "doc.dvd";
    std::ofstream(file) << "x";
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {file.string(), true},
        {dir_.string(), true}, // a folder has attributes too
        {(dir_ / "missing").string(), false},
        {(file / "below").string(), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

} // namespace
} // namespace files
