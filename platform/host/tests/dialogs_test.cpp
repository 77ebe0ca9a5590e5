#include "platform/host/Dialogs.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(QtNameFilters, DescriptionAndPatternBecomeOneEntry) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Dwelling Files (*.dwl)|*.dwl", {"Dwelling Files (*.dwl)"}},
        {"Text|*.txt;*.log", {"Text (*.txt *.log)"}},
        {"Dwelling Files (*.dwl)|*.dwl|All Files|*", {"Dwelling Files (*.dwl)", "All Files (*)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromLatin1(c.filter)), c.expected) << c.filter;
}

TEST(WithDefaultExtension, AppendsOnlyToANameWithoutExtension) {
    const struct {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"/d/house", "dwl", "/d/house.dwl"},     {"/d/house.dwl", "dwl", "/d/house.dwl"},
        {"/d/house.txt", "dwl", "/d/house.txt"}, {"/d/house", "", "/d/house"},
        {"/d.x/house", "dwl", "/d.x/house.dwl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultExtension(c.path, c.ext), QString::fromLatin1(c.expected)) << c.path;
}

TEST(ScriptedDialogs, RecordsWhatWasShownAndAnswersFromTheScript) {
    testsupport::widgetApplication();
    ScriptedDialogs dialogs;
    dialogs.messageAnswers = {MsgAnswer::Cancel};
    const MessageBoxRequest quit{"Ampleton 97", "Quit to Windows?", MsgIcon::Question,
                                 MsgButtons::OkCancel};
    EXPECT_EQ(messageBox(nullptr, quit), MsgAnswer::Cancel);
    EXPECT_EQ(messageBox(nullptr, quit), MsgAnswer::Ok); // unscripted: the first button
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, "Ampleton 97");
    EXPECT_EQ(dialogs.messages[0].text, "Quit to Windows?");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::OkCancel);
}

TEST(ScriptedDialogs, FileDialogAppliesTheDefaultExtensionAndCancelGivesNothing) {
    testsupport::widgetApplication();
    ScriptedDialogs dialogs;
    dialogs.fileAnswers = {QString("/tmp/house"), QString("/tmp/house"), QString()};
    FileDialogRequest open{FileDialogKind::Open,
                           "Open",
                           "Dwelling Files (*.dwl)|*.dwl",
                           "/tmp",
                           "dwl",
                           false,
                           true,
                           true,
                           false,
                           0,
                           {}};
    FileDialogRequest save = open;
    save.kind = FileDialogKind::Save;
    save.defaultExt.clear();
    EXPECT_EQ(fileDialog(nullptr, open), QString("/tmp/house.dwl"));
    EXPECT_EQ(fileDialog(nullptr, save), QString("/tmp/house"));
    EXPECT_EQ(fileDialog(nullptr, save), std::nullopt); // an empty name is a cancel
    EXPECT_EQ(fileDialog(nullptr, save), std::nullopt); // unscripted: cancelled
    ASSERT_EQ(dialogs.fileDialogs.size(), 4u);
    EXPECT_EQ(dialogs.fileDialogs[0].initialDir, "/tmp");
    EXPECT_TRUE(dialogs.fileDialogs[0].fileMustExist);
}

TEST(ScriptedDialogs, AChosenFileCarriesTheScriptedFilterOrThePreselectedOne) {
    testsupport::widgetApplication();
    ScriptedDialogs dialogs;
    dialogs.fileAnswers = {QString("/tmp/a"), std::nullopt, QString("/tmp/b")};
    dialogs.filterAnswers = {1};
    FileDialogRequest request;
    request.filter = "All Files (*.*)|*.*|Docuvel Documents (*.dvf)|*.dvf";
    request.pathMustExist = true;
    request.excludedPaths = {"/tmp/shown.dvf"};
    EXPECT_EQ(chooseFile(nullptr, request), (FileChoice{"/tmp/a", 1}));
    EXPECT_EQ(chooseFile(nullptr, request), std::nullopt); // a cancel takes no filter answer
    request.filterIndex = 1;
    EXPECT_EQ(chooseFile(nullptr, request), (FileChoice{"/tmp/b", 1}));
    ASSERT_EQ(dialogs.fileDialogs.size(), 3u);
    EXPECT_TRUE(dialogs.fileDialogs[0].pathMustExist);
    EXPECT_EQ(dialogs.fileDialogs[0].excludedPaths, QStringList{"/tmp/shown.dvf"});
}

// The real dialog, driven inside its loop: the excluded file is not listed though it stays on
// disk, a name in a missing folder is refused, and the filter selected comes back.
TEST(FileDialog, LeavesOutExcludedFilesRefusesMissingFoldersAndReportsTheFilter) {
    testsupport::widgetApplication();
    QTemporaryDir dir;
    for (const char* name : {"shown.dvf", "other.dvf"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("zz"));
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "Save Document";
    request.filter = "All Files (*.*)|*.*|Docuvel Documents (*.dvf)|*.dvf";
    request.initialDir = dir.path();
    request.pathMustExist = true;
    request.excludedPaths = {dir.filePath("shown.dvf")};

    QStringList listed;
    bool refused = false;
    testsupport::NextModalWindow modal([&](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        auto names = [&] {
            QStringList out;
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                out << view->model()->index(row, 0, root).data().toString();
            return out;
        };
        // The folder is read on a thread of the file model; its rows arrive as events.
        const QDeadlineTimer deadline(5000);
        while (names().size() < 2 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        listed = names();

        testsupport::NextModalWindow warning([&](QWidget& box) {
            refused = qobject_cast<QMessageBox*>(&box) != nullptr;
            testsupport::acceptWindow(box);
        });
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(dir.filePath("missing/copy.dvf"));
        QMetaObject::invokeMethod(dialog, "accept");
        EXPECT_TRUE(warning.ran());
        EXPECT_TRUE(dialog->isVisible());

        dialog->selectNameFilter(dialog->nameFilters().at(1));
        name->setText(dir.filePath("copy.dvf"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<FileChoice> chosen = chooseFile(nullptr, request);
    EXPECT_TRUE(modal.ran());
    // Folders still come first.
    EXPECT_EQ(listed, (QStringList{"zz", "other.dvf"}));
    EXPECT_TRUE(refused);
    EXPECT_EQ(chosen, (FileChoice{dir.filePath("copy.dvf"), 1}));
    EXPECT_TRUE(QFile::exists(dir.filePath("shown.dvf")));
}

TEST(ScriptedDialogs, InnerScriptRestoresTheOuterOne) {
    ScriptedDialogs outer;
    {
        ScriptedDialogs inner;
        EXPECT_EQ(dialogResponder(), &inner);
    }
    EXPECT_EQ(dialogResponder(), &outer);
}

} // namespace
} // namespace host
