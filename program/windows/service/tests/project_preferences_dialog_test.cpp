/*
 * Tests the project preferences dialog against a settings store in a temporary folder. SetUp
 * points the store at that folder and TearDown clears it. One test stores preferences, opens the
 * dialog through showProjectPreferences, changes fields with keys and checks what Save writes,
 * including the recent projects the dialog does not show. The other checks that Cancel writes
 * nothing.
 */
#include "program/windows/service/ProjectPreferencesDialog.h"

#include "platform/settings/SettingsStore.h"
#include "platform/testing/WindowTesting.h"
#include "program/core/settings/ProjectPreferences.h"

#include "program/windows/service/tests/QtPrinting.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ampleton {
namespace {

class PreferencesDialogTest : public ::testing::Test {
protected:
    void SetUp() override { host::setSettingsStoreFolder(store.path()); }
    void TearDown() override { host::setSettingsStoreFolder(QString()); }
    testsupport::ApplicationFirst app;
    QTemporaryDir store;
};

TEST_F(PreferencesDialogTest, ShowsWhatIsStoredAndSaveKeepsTheRecentProjects) {
    ProjectPreferences stored;
    stored.defaultEdition = editions::Edition::Nec2020;
    stored.preparer = "Pat Sparks";
    stored.recentProjects = {"/p/a.ampl"};
    saveProjectPreferences(stored);

    ProjectPreferencesDialog* dialog = showProjectPreferences(nullptr);
    testsupport::showActive(*dialog);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->defaultEdition->currentText(), "NEC 2020");
    EXPECT_EQ(dialog->preparer->text(), "Pat Sparks");
    EXPECT_EQ(dialog->company->text(), "");

    dialog->defaultEdition->setFocus();
    // Down moves the edition one entry past NEC 2020; the saved edition checked below is NEC 2023.
    QTest::keyClick(dialog->defaultEdition, Qt::Key_Down);
    testsupport::typeInto(dialog->company, QStringLiteral("Sparks Electric"));
    testsupport::typeInto(dialog->licenseNumber, QStringLiteral("EC-12345"));
    testsupport::click(dialog->saveButton);
    testsupport::settle();

    const ProjectPreferences saved = loadProjectPreferences();
    EXPECT_EQ(saved.defaultEdition, editions::Edition::Nec2023);
    EXPECT_EQ(saved.preparer, "Pat Sparks");
    EXPECT_EQ(saved.company, "Sparks Electric");
    EXPECT_EQ(saved.licenseNumber, "EC-12345");
    // The dialog has no field for recent projects, yet Save must carry over the stored list.
    EXPECT_EQ(saved.recentProjects, stored.recentProjects);
}

TEST_F(PreferencesDialogTest, CancelStoresNothing) {
    // The dialog is made without a parent, so the test deletes it itself.
    auto* dialog = new ProjectPreferencesDialog;
    testsupport::showActive(*dialog);
    testsupport::typeInto(dialog->preparer, QStringLiteral("Someone"));
    testsupport::click(dialog->cancelButton);
    // The store folder starts empty, so getting the default preferences back means Cancel saved
    // nothing.
    EXPECT_EQ(loadProjectPreferences(), ProjectPreferences{});
    delete dialog;
}

} // namespace
} // namespace ampleton
