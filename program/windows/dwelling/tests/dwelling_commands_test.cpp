#include "platform/testing/WindowTesting.h"
#include "program/core/dwelling/DwellingFile.h"
#include "program/core/settings/Settings.h"
#include "program/windows/dwelling/IconBar.h"
#include "program/windows/dwelling/frmOneFam.h"

#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ampleton {
namespace {

class DwellingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings().defaultDataDir = dir.path().toStdString();
        testsupport::showActive(window);
    }
    QString path(const char* name) const { return dir.filePath(name); }
    void writeLines(const QString& file, const std::vector<std::string>& lines) const {
        std::ofstream out(file.toStdString(), std::ios::binary);
        for (const auto& l : lines)
            out << l << "\r\n";
    }
    std::vector<std::string> linesOf(const DwellingInput& in) const {
        std::istringstream all(formatDwellingFile(in));
        std::vector<std::string> lines;
        for (std::string l; std::getline(all, l);)
            lines.push_back(l.substr(0, l.size() - 1));
        return lines;
    }
    void fillWorkedDwelling() {
        const char* values[kEntryCount] = {"2400", "3",    "1",    "9000", "6000", "",     "12000",
                                           "",     "5500", "4500", "",     "",     "1200", "900",
                                           "",     "",     "",     "1500", "",     "300"};
        for (int i = 0; i < kEntryCount; ++i)
            window.Text1[i]->setText(values[i]);
        window.txtOthApp1->setText("Sauna \"Nordic\"");
        window.optOthApp1Motor[1]->setChecked(true);
        window.txtOthLight->setText("Yard");
        window.optOthLightCont[1]->setChecked(true);
        window.txtHeatType->setCurrentIndex(1);
        window.optNecMethod[1]->setChecked(true);
    }

    testsupport::ApplicationFirst app;
    QTemporaryDir dir;
    host::ScriptedDialogs dialogs;
    frmOneFam window;
};

// The report reaches the component through the class registry (or the library beside the
// executable) and is shown in its preview window, which returns to the dwelling window.
TEST_F(DwellingFiles, PrintPreviewShowsTheReportOnCyanAndLeavesNoTemporaryFile) {
    const QString temporary = path("tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.toLocal8Bit());
    // An empty class registry: the component beside the executable, not one registered elsewhere.
    qputenv("AMPLETON_COM_REGISTRY", path("registry").toLocal8Bit());
    fillWorkedDwelling();

    QString caption;
    int cyanPixels = 0;
    testsupport::NextModalWindow preview([&](QWidget& shown) {
        caption = shown.windowTitle();
        const QImage image = testsupport::grabImage(shown).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                cyanPixels += image.pixel(x, y) == qRgb(0, 255, 255);
        testsupport::closeWindow(shown);
    });
    window.mnuPreview->trigger();
    qputenv("TMPDIR", oldTmp);
    qunsetenv("AMPLETON_COM_REGISTRY");

    EXPECT_EQ(caption, "Dwelling Load Calculation");
    EXPECT_GT(cyanPixels, 1000);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QDir(temporary).entryList({"dvc*"}, QDir::Files), QStringList());
}

TEST_F(DwellingFiles, SaveAndOpenRoundTripThroughTheToolbarDialogs) {
    fillWorkedDwelling();
    const DwellingInput saved = window.readInput();
    const QString vaBefore = window.lblNclVa->text();
    dialogs.fileAnswers = {path("house")};
    window.saveDwelling("Save File: Dwelling");
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const auto& save = dialogs.fileDialogs[0];
    EXPECT_EQ(save.kind, host::FileDialogKind::Save);
    EXPECT_EQ(save.title, "Save File: Dwelling");
    EXPECT_EQ(save.filter, "Dwelling Files (*.dwl)|*.dwl");
    EXPECT_EQ(save.initialDir, dir.path());
    EXPECT_EQ(save.defaultExt, "dwl");
    EXPECT_FALSE(save.promptOverwrite);
    // A name typed without an extension gets ".dwl", so that the Open dialog lists the file.
    EXPECT_TRUE(QFileInfo::exists(path("house.dwl")));
    EXPECT_FALSE(QFileInfo::exists(path("house")));
    EXPECT_EQ(QDir(dir.path()).entryList({"*.dwl"}, QDir::Files), QStringList{"house.dwl"});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(window.windowTitle(), "house.dwl - OneFamily Dwelling");
    EXPECT_FALSE(window.isModified());

    frmOneFam other;
    testsupport::showActive(other);
    dialogs.fileAnswers = {path("house")};
    other.openDwelling("Open File: Dwelling");
    const auto& open = dialogs.fileDialogs[1];
    EXPECT_EQ(open.kind, host::FileDialogKind::Open);
    EXPECT_EQ(open.title, "Open File: Dwelling");
    EXPECT_EQ(open.defaultExt, "dwl");
    EXPECT_TRUE(open.fileMustExist);
    EXPECT_TRUE(open.hideReadOnly);
    EXPECT_EQ(other.readInput(), saved);
    EXPECT_EQ(other.fileName(), path("house.dwl"));
    EXPECT_EQ(other.windowTitle(), "house.dwl - OneFamily Dwelling");
    EXPECT_FALSE(other.isModified());
    EXPECT_EQ(other.lblNclVa->text(), vaBefore);
    EXPECT_EQ(QApplication::focusWidget(), other.Text1[0]);
    EXPECT_TRUE(other.txtOthApp1->isEnabled()); // the enabling rule ran with each field
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DwellingFiles, ToolbarButtonsOpenTheDialogsAndCancelDoesNothing) {
    const auto clickButton = [&](int i) {
        const QPoint at = window.IconBar->buttonRect(i).center();
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(
                type, QPointF(at), window.IconBar->mapToGlobal(QPointF(at)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(window.IconBar, &e);
        }
    };
    clickButton(0);
    clickButton(1);
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Open File: Dwelling");
    EXPECT_EQ(dialogs.fileDialogs[1].title, "Save File: Dwelling");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(window.readInput(), DwellingInput());
}

TEST_F(DwellingFiles, RefusedFilesKeepWhatWasAppliedBeforeTheFailingLine) {
    DwellingInput in;
    in.entryTexts[FloorArea] = "1500";
    in.entryTexts[OtherAppliance1] = "800";
    in.otherApp1.name = "Kiln";
    in.heatType = 2;
    const auto good = linesOf(in);

    auto replaced = [&](int line, std::string text) {
        auto l = good;
        l[line - 1] = std::move(text);
        return l;
    };
    const struct {
        const char* name;
        std::vector<std::string> lines;
        bool entriesApplied;
        bool nameApplied;
    } cases[] = {
        {"case.dwl", replaced(1, "\"Dwelling file\""), false, false},
        {"short.dwl", {good.begin(), good.begin() + 30}, true, true},
        {"heat.dwl", replaced(22, "\"Solar\""), true, false},
        {"flag.dwl", replaced(36, "maybe"), true, true},
        // Cooktop, line 7: a number no field can hold stops before it reaches the window.
        {"negative.dwl", replaced(7, "\"-2147483648\""), true, false},
        {"decimal.dwl", replaced(7, "\"12.5\""), true, false},
    };
    for (const auto& c : cases) {
        frmOneFam fresh;
        testsupport::showActive(fresh);
        writeLines(path(c.name), c.lines);
        dialogs.messages.clear();
        dialogs.fileAnswers = {path(c.name)};
        fresh.openDwelling("Open File: Dwelling");
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages[0].title, "ERROR");
        EXPECT_EQ(dialogs.messages[0].text.toStdString(),
                  "Error opening file: " + path(c.name).toStdString() +
                      ". Selected file appears not to be a valid dwelling file.");
        EXPECT_EQ(fresh.Text1[FloorArea]->text(), c.entriesApplied ? "1500" : "") << c.name;
        EXPECT_EQ(fresh.Text1[Cooktop]->text(), "") << c.name;
        EXPECT_EQ(fresh.txtOthApp1->text(), c.nameApplied ? "Kiln" : "") << c.name;
    }
}

TEST_F(DwellingFiles, EmptyNamesAndHeatTypeInTheFileKeepTheWindowsValues) {
    writeLines(path("plain.dwl"), linesOf(DwellingInput()));
    window.Text1[OtherAppliance1]->setText("100");
    window.txtOthApp1->setText("Kiln");
    window.txtHeatType->setCurrentIndex(3);
    dialogs.messageAnswers = {host::MsgAnswer::No}; // the changes are not saved
    dialogs.fileAnswers = {path("plain.dwl")};
    window.openDwelling("Open File: Dwelling");
    EXPECT_EQ(dialogs.messages.size(), 1u);               // the save question only
    EXPECT_EQ(window.Text1[OtherAppliance1]->text(), ""); // "" lines empty the fields
    EXPECT_EQ(window.txtOthApp1->text(), "Kiln");
    EXPECT_EQ(window.txtHeatType->currentIndex(), 3);
}

// A changed dwelling is not dropped without the question: closing the window (Exit To Main Menu)
// and loading another file ask first; Cancel keeps everything as it was.
TEST_F(DwellingFiles, ChangesAreNotLostWithoutTheSaveQuestion) {
    const auto question = [&](std::size_t i) {
        ASSERT_GT(dialogs.messages.size(), i);
        const host::MessageBoxRequest& m = dialogs.messages[i];
        EXPECT_EQ(m.text, "Save changes to the dwelling?");
        EXPECT_EQ(m.buttons, host::MsgButtons::YesNoCancel);
        EXPECT_EQ(m.icon, host::MsgIcon::Question);
    };
    EXPECT_FALSE(window.isModified());
    window.Text1[FloorArea]->setText("1500");
    EXPECT_TRUE(window.isModified());

    // Cancel: the window stays with its content, no file dialog.
    dialogs.messageAnswers = {host::MsgAnswer::Cancel, host::MsgAnswer::Cancel};
    window.mnuExit->trigger();
    question(0);
    EXPECT_TRUE(window.isVisible());
    window.openDwelling("Open File: Dwelling");
    question(1);
    EXPECT_TRUE(dialogs.fileDialogs.empty());
    EXPECT_EQ(window.Text1[FloorArea]->text(), "1500");

    // Yes on a new dwelling asks for its name; a cancelled save keeps the window open.
    dialogs.messageAnswers = {host::MsgAnswer::Yes};
    dialogs.fileAnswers = {std::nullopt};
    window.close();
    question(2);
    EXPECT_TRUE(window.isVisible());

    // Yes and a name: saved, then closed.
    dialogs.messageAnswers = {host::MsgAnswer::Yes};
    dialogs.fileAnswers = {path("oak_lane")};
    window.close();
    question(3);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_EQ(dialogs.fileDialogs[1].title, "Save File: Dwelling");
    EXPECT_TRUE(QFileInfo::exists(path("oak_lane.dwl")));
    EXPECT_EQ(window.fileName(), path("oak_lane.dwl"));

    // A dwelling with a name is saved to it on Yes, without a dialog.
    testsupport::showActive(window);
    window.Text1[FloorArea]->setText("1600");
    dialogs.messageAnswers = {host::MsgAnswer::Yes};
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialogs.fileDialogs.size(), 2u);
    frmOneFam reopened;
    reopened.openDwellingFile(path("oak_lane.dwl"));
    EXPECT_EQ(reopened.Text1[FloorArea]->text(), "1600");

    // No: closed, nothing written.
    testsupport::showActive(window);
    window.Text1[FloorArea]->setText("1700");
    dialogs.messageAnswers = {host::MsgAnswer::No};
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialogs.messages.size(), 6u);
    reopened.openDwellingFile(path("oak_lane.dwl"));
    EXPECT_EQ(reopened.Text1[FloorArea]->text(), "1600");
}

TEST_F(DwellingFiles, AFailedSaveSaysSoAndKeepsTheOldFile) {
    dialogs.fileAnswers = {path("missing/house.dwl"), path("old.dwl")};
    window.saveDwelling("Save File: Dwelling");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "ERROR");
    EXPECT_EQ(dialogs.messages[0].text,
              "Error saving file: " + path("missing/house.dwl") + ". File not saved.");

    // A directory where the file should go: nothing is replaced, nothing half-written stays.
    QDir(dir.path()).mkdir("old.dwl");
    window.saveDwelling("Save File: Dwelling");
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

} // namespace
} // namespace ampleton
