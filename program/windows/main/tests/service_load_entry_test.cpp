// The main window's ways into the service load calculation: its menu, and the start panel of its
// client area with New, Open and the recent projects.

#include "platform/settings/SettingsStore.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"
#include "program/core/settings/ProjectPreferences.h"
#include "program/core/settings/Settings.h"
#include "program/windows/main/frmMain.h"
#include "program/windows/service/ProjectStartPanel.h"
#include "program/windows/service/ServiceLoadWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace ampleton {
namespace {

const std::string kProjects = EDITIONS_TEST_DATA;

class ServiceLoadEntry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid() && store.isValid());
        // The start panel lists the recent projects as it is made.
        host::setSettingsStoreFolder(store.path());
        ProjectPreferences p;
        p.recentProjects = {kProjects + "/annex-d2a.ampl", kProjects + "/annex-d1a.ampl"};
        saveProjectPreferences(p);
        settings() = Settings();
        window = std::make_unique<frmMain>();
        startAmpleton(*window, folder.path().toStdString());
    }
    void TearDown() override {
        window.reset();
        host::setSettingsStoreFolder(QString());
    }
    QList<ServiceLoadWindow*> serviceWindows() const {
        QList<ServiceLoadWindow*> shown;
        for (ServiceLoadWindow* w : window->findChildren<ServiceLoadWindow*>())
            if (w->isVisible())
                shown << w;
        return shown;
    }

    testsupport::ApplicationFirst app;
    QTemporaryDir folder, store;
    host::ScriptedDialogs dialogs;
    std::unique_ptr<frmMain> window;
};

TEST_F(ServiceLoadEntry, TheMenuOpensANewProjectBesideTheMainWindow) {
    QStringList items;
    for (QAction* a : window->mnuServiceLoad->actions())
        if (!a->isSeparator())
            items << a->text();
    EXPECT_EQ(items,
              (QStringList{"&New Project", "&Open Project...", "Open &Recent", "&Preferences..."}));
    window->mnuNewProject->trigger();
    ASSERT_EQ(serviceWindows().size(), 1);
    ServiceLoadWindow* service = serviceWindows()[0];
    EXPECT_EQ(service->windowTitle(), "Untitled[*] - Service Load Calculation");
    EXPECT_EQ(service->windowModality(), Qt::NonModal);
    EXPECT_TRUE(service->testAttribute(Qt::WA_DeleteOnClose));

    emit window->mnuRecentProjects->aboutToShow();
    ASSERT_EQ(window->mnuRecentProjects->actions().size(), 2);
    window->mnuRecentProjects->actions()[1]->trigger();
    ASSERT_EQ(serviceWindows().size(), 2);
    EXPECT_EQ(serviceWindows()[1]->windowTitle(), "annex-d1a.ampl[*] - Service Load Calculation");
}

TEST_F(ServiceLoadEntry, TheStartPanelOffersNewOpenAndTheRecentProjects) {
    ProjectStartPanel* panel = window->startPanel;
    ASSERT_TRUE(panel->isVisible());
    const auto recent = panel->recentButtons();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_TRUE(recent[0]->text().startsWith("annex-d2a.ampl"));
    EXPECT_TRUE(recent[1]->text().startsWith("annex-d1a.ampl"));

    testsupport::click(recent[0]);
    ASSERT_EQ(serviceWindows().size(), 1);
    ServiceLoadWindow* d2a = serviceWindows()[0];
    EXPECT_EQ(d2a->windowTitle(), "annex-d2a.ampl[*] - Service Load Calculation");
    // Asked for again, the window that shows it comes forward.
    testsupport::settle();
    ASSERT_TRUE(panel->recentButtons()[0]->text().startsWith("annex-d2a.ampl"));
    testsupport::click(panel->recentButtons()[0]);
    EXPECT_EQ(serviceWindows().size(), 1);

    // Open, cancelled: no window stays; chosen: the project's window.
    dialogs.fileAnswers = {std::nullopt, QString::fromStdString(kProjects + "/full.ampl")};
    testsupport::click(panel->openButton);
    testsupport::settle();
    EXPECT_EQ(serviceWindows().size(), 1);
    testsupport::click(panel->openButton);
    ASSERT_EQ(serviceWindows().size(), 2);
    EXPECT_EQ(serviceWindows()[1]->jobName->text(), "Müller residence");
    // Opened, it leads the recent projects.
    panel->refresh();
    EXPECT_TRUE(panel->recentButtons()[0]->text().startsWith("full.ampl"));

    testsupport::click(panel->newButton);
    EXPECT_EQ(serviceWindows().size(), 3);
}

} // namespace
} // namespace ampleton
