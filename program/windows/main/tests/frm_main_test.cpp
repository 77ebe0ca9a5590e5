#include "platform/testing/WindowTesting.h"
#include "program/core/reports/ReportCommands.h"
#include "program/core/settings/Settings.h"
#include "program/windows/dwelling/frmOneFam.h"
#include "program/windows/main/frmAboutAmpleton.h"
#include "program/windows/main/frmMain.h"
#include "program/windows/main/frmPref.h"

#include "platform/printer/Printer.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ampleton {
namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        settings() = Settings();
        startAmpleton(window, folder.path().toStdString());
    }
    template <class T> T* openChild() const {
        const auto found = window.findChildren<T*>();
        return found.isEmpty() ? nullptr : found.back();
    }

    testsupport::ApplicationFirst app;
    QTemporaryDir folder;
    host::ScriptedDialogs dialogs;
    frmMain window;
};

TEST_F(MainWindow, StartsInTheProgramsFolderWithItsMenus) {
    EXPECT_EQ(window.windowTitle(), "Ampleton 97");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(settings().defaultDataDir, folder.path().toStdString());
    QStringList menus;
    for (QAction* a : window.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Dwelling", "&Reference", "&Service Load", "&Help"}));
    EXPECT_EQ(window.mnuDwelling->menu(), nullptr); // the title itself is the command
    QStringList tables;
    for (QAction* a :
         {window.mnuCookingUnitDemand, window.mnuGroundElectrode, window.mnuServiceFeeder}) {
        tables << a->text();
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
    EXPECT_EQ(tables, (QStringList{"&Cooking Unit Demand Loads", "&Grounding Electrode Conductors",
                                   "&Service/Feeder Conductors"}));
}

TEST_F(MainWindow, QuitQuestionFromTheMenuAnsweredBothWays) {
    QSignalSpy exits(&window, &frmMain::exitToWindows);
    dialogs.messageAnswers = {host::MsgAnswer::Cancel, host::MsgAnswer::Ok};
    window.mnuExit->trigger();
    EXPECT_EQ(exits.count(), 0);
    window.mnuExit->trigger();
    EXPECT_EQ(exits.count(), 1);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, "Ampleton 97");
    EXPECT_EQ(dialogs.messages[0].text, "Quit to Windows?");
    EXPECT_EQ(dialogs.messages[0].buttons, host::MsgButtons::OkCancel);
}

TEST_F(MainWindow, QuitQuestionFromTheCloseCommandAnsweredBothWays) {
    dialogs.messageAnswers = {host::MsgAnswer::Cancel, host::MsgAnswer::Ok};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(MainWindow, EachOpeningOfTheDwellingWindowStartsEmpty) {
    window.mnuDwelling->trigger();
    frmOneFam* first = openChild<frmOneFam>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isModal());
    first->Text1[0]->setText("1500");
    QPointer<frmOneFam> gone(first);
    dialogs.messageAnswers = {host::MsgAnswer::No}; // the changes are not saved
    first->mnuExit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()); // discarded on closing

    window.mnuDwelling->trigger();
    frmOneFam* second = openChild<frmOneFam>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->readInput(), DwellingInput());
    second->close();
}

TEST_F(MainWindow, PreferencesAndAboutOpenModally) {
    window.mnuPreferences->trigger();
    frmPref* pref = openChild<frmPref>();
    ASSERT_NE(pref, nullptr);
    EXPECT_TRUE(pref->isModal());
    pref->cmdPrefCancel->click();

    window.mnuAbout->trigger();
    frmAboutAmpleton* about = openChild<frmAboutAmpleton>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isModal());
    EXPECT_FALSE(about->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(about->findChildren<QLabel*>().front()->text(), "Ampleton 97  ver1.0");
    EXPECT_EQ(about->cmdAccept->text(), "Accept");
    about->cmdAccept->click();
    EXPECT_FALSE(about->isVisible());
}

TEST_F(MainWindow, PrinterSetupFromBothWindowsSetsTheApplicationsPrinter) {
    host::setPrinterSources(host::PrinterSources::PdfOnly);
    ASSERT_TRUE(host::printer().select(host::kPdfPrinterName));
    dialogs.printerSetupAnswers = {
        host::PrinterSetupChoice{host::kPdfPrinterName, 5, host::Orientation::Landscape}};
    window.mnuPrinterSetup->trigger();
    EXPECT_EQ(host::printer().orientation(), host::Orientation::Landscape);
    EXPECT_EQ(host::printer().paperSize(), 5);

    window.mnuDwelling->trigger();
    frmOneFam* dwelling = openChild<frmOneFam>();
    ASSERT_NE(dwelling, nullptr);
    dwelling->mnuPrinterSetup->trigger(); // cancelled: nothing changes
    EXPECT_EQ(dialogs.printerSetups.size(), 2u);
    EXPECT_EQ(host::printer().orientation(), host::Orientation::Landscape);
    dwelling->close();
}

// Each table reaches the component's preview, titled by its table and coloured as a quick
// reference, and returns to the main window without leaving a temporary file.
TEST_F(MainWindow, ReferenceTablesOpenInThePreviewOnCyanWithNavyText) {
    const QString temporary = QDir(folder.path()).filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.toLocal8Bit());
    qputenv("AMPLETON_COM_REGISTRY", QDir(folder.path()).filePath("registry").toLocal8Bit());
    const std::pair<QAction*, const char*> tables[] = {
        {window.mnuCookingUnitDemand, "Cooking Appliance Demand Loads [NEC 220-19]"},
        {window.mnuGroundElectrode, "Grounding Electrode Conductors [NEC 250-94]"},
        {window.mnuServiceFeeder, "Service Entrance Conductor Sizes [NEC 310-16]"}};
    for (const auto& [table, title] : tables) {
        QString caption;
        int cyan = 0;
        int navy = 0;
        testsupport::NextModalWindow preview([&](QWidget& shown) {
            caption = shown.windowTitle();
            const QImage image =
                testsupport::grabImage(shown).convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    cyan += image.pixel(x, y) == qRgb(0, 255, 255);
                    navy += image.pixel(x, y) == qRgb(0, 0, 128);
                }
            testsupport::closeWindow(shown);
        });
        table->trigger();
        EXPECT_EQ(caption, title);
        EXPECT_GT(cyan, 1000) << table->text().toStdString();
        EXPECT_GT(navy, 10) << table->text().toStdString();
    }
    qputenv("TMPDIR", oldTmp);
    qunsetenv("AMPLETON_COM_REGISTRY");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QDir(temporary).entryList({"dvc*"}, QDir::Files), QStringList());
}

} // namespace
} // namespace ampleton
