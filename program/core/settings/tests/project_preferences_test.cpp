#include "program/core/settings/ProjectPreferences.h"

#include "platform/settings/SettingsStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ampleton {
namespace {

class ProjectPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { host::setSettingsStoreFolder(dir_.path()); }
    void TearDown() override { host::setSettingsStoreFolder(QString()); }
    QTemporaryDir dir_;
};

TEST_F(ProjectPreferencesTest, NothingStoredGivesTheDefaultsAndASavedSetReadsBackWhole) {
    EXPECT_EQ(loadProjectPreferences(), ProjectPreferences{});
    EXPECT_EQ(loadProjectPreferences().defaultEdition, editions::Edition::Nec2023);

    ProjectPreferences p;
    p.defaultEdition = editions::Edition::Nec2020;
    p.preparer = "Pat Sparks";
    p.company = "Sparks Electric, Inc.";
    p.licenseNumber = "EC-12345";
    p.recentProjects = {"/home/pat/oak lane.ampl", "/home/pat/elm.ampl"};
    saveProjectPreferences(p);
    EXPECT_EQ(loadProjectPreferences(), p);

    // Fewer recent projects than before: the ones dropped do not come back.
    p.recentProjects = {"/home/pat/elm.ampl"};
    saveProjectPreferences(p);
    EXPECT_EQ(loadProjectPreferences(), p);
}

TEST_F(ProjectPreferencesTest, AnEditionNotUnderstoodTakesTheDefault) {
    host::saveSetting("Ampleton", "Service Load Calculation", "Default Edition", "NEC 1996");
    EXPECT_EQ(loadProjectPreferences().defaultEdition, editions::kDefaultEdition);
}

TEST(RecentProjects, TheNewestComesFirstOnceAndTheOldestGoBeyondTheLimit) {
    ProjectPreferences p;
    for (int i = 0; i < 10; ++i)
        rememberRecentProject(p, "/p/" + std::to_string(i) + ".ampl");
    ASSERT_EQ(p.recentProjects.size(), kRecentProjects);
    EXPECT_EQ(p.recentProjects.front(), "/p/9.ampl");
    EXPECT_EQ(p.recentProjects.back(), "/p/2.ampl");
    rememberRecentProject(p, "/p/5.ampl");
    EXPECT_EQ(p.recentProjects.front(), "/p/5.ampl");
    EXPECT_EQ(std::count(p.recentProjects.begin(), p.recentProjects.end(), "/p/5.ampl"), 1);
    EXPECT_EQ(p.recentProjects.size(), kRecentProjects);
}

} // namespace
} // namespace ampleton
