#include "packaging/InstallLayout.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Tree {
    Tree() {
        root = fs::temp_directory_path() /
               ("layout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "bin");
    }
    ~Tree() { fs::remove_all(root); }
    void touch(const fs::path& relative) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }
    fs::path root;
};

} // namespace

TEST(InstallLayout, FindsAFileBesideTheProgramFirstThenInTheInstalledFolders) {
    const fs::path lib = fs::path("bin") / install::kLibraryFolderFromPrograms;
    const fs::path data = fs::path("bin") / install::kDataFolderFromPrograms;
    const struct {
        const char* name;
        std::vector<fs::path> present;
        fs::path library; // relative to the root
        fs::path help;
    } cases[] = {
        {"build folder", {"bin/libx.so", "bin/HELP"}, "bin/libx.so", "bin/HELP"},
        {"installed", {lib / "libx.so", data / "HELP"}, lib / "libx.so", data / "HELP"},
        {"both: beside wins", {"bin/libx.so", lib / "libx.so"}, "bin/libx.so", "bin/HELP"},
        {"neither: names the place beside", {}, "bin/libx.so", "bin/HELP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        for (const auto& f : c.present)
            tree.touch(f);
        EXPECT_EQ(install::locateLibrary(tree.root / "bin", "libx.so"),
                  (tree.root / c.library).lexically_normal());
        EXPECT_EQ(install::locateData(tree.root / "bin", "HELP"),
                  (tree.root / c.help).lexically_normal());
    }
}
