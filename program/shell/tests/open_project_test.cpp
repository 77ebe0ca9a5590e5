// `ampleton FILE.ampl`: which arguments name a project for the service load window, and the window
// it opens; dwellings keep going to the 1996 window.

#include "platform/settings/SettingsStore.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"
#include "program/core/settings/Settings.h"
#include "program/shell/CommandLine.h"
#include "program/windows/main/frmMain.h"
#include "program/windows/service/ServiceLoadWindow.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace ampleton {
namespace {

const std::string kProjects = EDITIONS_TEST_DATA;
const std::string kDwellings = DWELLING_FIXTURES;

TEST(ProjectToOpen, AProjectByItsNameOrItsContentAndADwellingStaysADwelling) {
    QTemporaryDir dir;
    const std::string plain = dir.filePath("house").toStdString();
    std::ofstream(plain) << R"({"format": "ampleton-project", "version": 1})";
    const struct {
        std::vector<std::string> args;
        bool project;
        bool dwelling;
    } cases[] = {
        {{"house.ampl"}, true, false}, // not there yet: the window says so
        {{"/tmp/HOUSE.AMPL"}, true, false},
        {{kProjects + "/annex-d1a.ampl"}, true, false},
        {{plain}, true, false}, // a project of any name
        {{kDwellings + "/worked.dwl"}, false, true},
        {{"house.dwl"}, false, true},
        {{"calc"}, false, false},
        {{"convert"}, false, false},
        {{"-x.ampl"}, false, false},
        {{"calc", "house.ampl"}, false, false},
        {{"house.ampl", "other.ampl"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto project = projectToOpen(c.args);
        EXPECT_EQ(project.has_value(), c.project);
        if (project) {
            EXPECT_EQ(*project, std::filesystem::path(c.args[0]));
        }
        EXPECT_EQ(dwellingToOpen(c.args).has_value(), c.dwelling);
    }
}

class OpenProjectAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid() && store.isValid());
        host::setSettingsStoreFolder(store.path());
        settings() = Settings();
        startAmpleton(window, folder.path().toStdString());
    }
    void TearDown() override { host::setSettingsStoreFolder(QString()); }

    testsupport::ApplicationFirst app;
    QTemporaryDir folder, store;
    host::ScriptedDialogs dialogs;
    frmMain window;
};

TEST_F(OpenProjectAtStart, TheServiceLoadWindowShowsTheProjectBesideTheMainWindow) {
    ServiceLoadWindow* service = openProjectAtStart(window, kProjects + "/annex-d1a.ampl");
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->isVisible());
    EXPECT_TRUE(service->isWindow());
    EXPECT_EQ(service->parentWidget(), &window);
    EXPECT_EQ(service->windowModality(), Qt::NonModal);
    EXPECT_EQ(service->floorArea->text(), "1,500");
    EXPECT_EQ(service->windowTitle(), "annex-d1a.ampl[*] - Service Load Calculation");
    EXPECT_TRUE(dialogs.messages.empty());
    // The same project again: the window that shows it.
    EXPECT_EQ(openProjectAtStart(window, kProjects + "/annex-d1a.ampl"), service);
    service->close();
}

TEST_F(OpenProjectAtStart, AFileThatIsNoProjectLeavesANewProjectAfterTheError) {
    const std::string bad = folder.filePath("house.ampl").toStdString();
    std::ofstream(bad) << "\"Dwelling File\"\r\n";
    ServiceLoadWindow* service = openProjectAtStart(window, bad);
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("house.ampl cannot be opened."));
    EXPECT_TRUE(service->fileName().isEmpty());
    service->close();
}

TEST_F(OpenProjectAtStart, QuittingAsksEachChangedProjectFirst) {
    ServiceLoadWindow* service = openProjectAtStart(window, kProjects + "/annex-d1a.ampl");
    testsupport::typeInto(service->jobOwner, QStringLiteral("Pat"));
    ASSERT_TRUE(service->isWindowModified());
    // OK to quit, then Cancel to the save question: nothing closes.
    dialogs.messageAnswers = {host::MsgAnswer::Ok, host::MsgAnswer::Cancel};
    EXPECT_FALSE(window.close());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Save changes to annex-d1a.ampl?");
    EXPECT_TRUE(service->isVisible());
    dialogs.messageAnswers = {host::MsgAnswer::Ok, host::MsgAnswer::No};
    EXPECT_TRUE(window.close());
}

} // namespace
} // namespace ampleton
