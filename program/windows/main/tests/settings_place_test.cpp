// Where the settings live: beside a portable copy, in the user's configuration folder for an
// installed program.

#include "component/typelib/Docuvel40.h"
#include "packaging/InstallLayout.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"
#include "program/core/settings/Settings.h"
#include "program/windows/main/frmMain.h"
#include "program/windows/main/frmPref.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace ampleton {
namespace {

namespace fs = std::filesystem;

TEST(SettingsPlace, BesideAWritableProgramElseInTheUsersConfiguration) {
    const fs::path program = "/opt/amp/bin", config = "/home/u/.config", docs = "/home/u/Documents";
    EXPECT_EQ(settingsPlace(program, true, config, docs),
              (SettingsPlace{program / "Ampleton.ini", std::nullopt, program, false}));
    EXPECT_EQ(
        settingsPlace(program, false, config, docs),
        (SettingsPlace{config / "ampleton/Ampleton.ini", program / "Ampleton.ini", docs, true}));
}

// An installed program under a temporary prefix, with a home and a configuration folder of its
// own; the program's folder cannot be written to, by permission or (for root) by being installed.
class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            saved.emplace_back(name, qgetenv(name));
        qputenv("HOME", (prefix() / "home").c_str());
        qputenv("XDG_CONFIG_HOME", config().c_str());
        fs::create_directories(prefix() / "home");
        const fs::path libraries = bin() / install::kLibraryFolderFromPrograms;
        fs::create_directories(libraries);
        std::ofstream(libraries / docuvel::kComponentLibraryFile) << "library";
        fs::permissions(bin(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        settings() = Settings();
    }
    void TearDown() override {
        fs::permissions(bin(), fs::perms::owner_write, fs::perm_options::add);
        for (const auto& [name, value] : saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        setProgramFolder({});
    }
    fs::path prefix() const { return root.path().toStdString(); }
    fs::path bin() const { return prefix() / "bin"; }
    fs::path config() const { return prefix() / "config"; }
    fs::path userFile() const { return config() / "ampleton" / "Ampleton.ini"; }

    testsupport::ApplicationFirst app;
    QTemporaryDir root;
    std::vector<std::pair<const char*, QByteArray>> saved;
    host::ScriptedDialogs dialogs;
};

TEST_F(InstalledProgram, KeepsItsSettingsPerUserAndStartsInTheDocumentsFolder) {
    fs::create_directories(prefix() / "home/Documents");
    const SettingsPlace place = settingsPlaceOf(bin());
    EXPECT_EQ(place.file, userFile());
    EXPECT_EQ(place.fallback, bin() / "Ampleton.ini");
    EXPECT_EQ(place.defaultDataDir, prefix() / "home/Documents");
}

TEST_F(InstalledProgram, WithoutADocumentsFolderStartsAtHome) {
    EXPECT_EQ(settingsPlaceOf(bin()).defaultDataDir, prefix() / "home");
}

TEST_F(InstalledProgram, ReadsTheUsersFileFirstThenOneBesideTheProgram) {
    const SettingsPlace place = settingsPlaceOf(bin());
    Settings fresh;
    loadStartupSettings(place, fresh);
    EXPECT_EQ(fresh.defaultDataDir, place.defaultDataDir.string());
    EXPECT_EQ(fresh.headerLines[0], "");

    fs::permissions(bin(), fs::perms::owner_write, fs::perm_options::add);
    std::ofstream(bin() / "Ampleton.ini") << "\"Site\",\"\",\"\",\"\",\"\",\"\",\"/srv\",1\r\n";
    Settings site;
    loadStartupSettings(place, site);
    EXPECT_EQ(site.headerLines[0], "Site");

    fs::create_directories(userFile().parent_path());
    std::ofstream(userFile()) << "\"Mine\",\"\",\"\",\"\",\"\",\"\",\"/home\",0\r\n";
    Settings mine;
    loadStartupSettings(place, mine);
    EXPECT_EQ(mine.headerLines[0], "Mine");
    EXPECT_EQ(mine.printHeader, 0);
}

TEST_F(InstalledProgram, SavingPreferencesWritesTheUsersFileWithoutADiskError) {
    frmMain window;
    startAmpleton(window, bin());
    EXPECT_EQ(settings().defaultDataDir, (prefix() / "home").string());
    {
        frmPref dialog;
        testsupport::typeInto(dialog.txtName, "Installed");
        dialog.cmdPrefOk->click();
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(fs::exists(bin() / "Ampleton.ini"));
    Settings read;
    ASSERT_TRUE(readSettings(userFile(), read));
    EXPECT_EQ(read.headerLines[0], "Installed");
    EXPECT_EQ(read.defaultDataDir, (prefix() / "home").string());

    // The next start reads it back.
    settings() = Settings();
    frmMain again;
    startAmpleton(again, bin());
    EXPECT_EQ(settings().headerLines[0], "Installed");
}

} // namespace
} // namespace ampleton
