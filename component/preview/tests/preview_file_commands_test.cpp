// The preview's open and save commands, driven inside the modal window with the file dialogs and
// message boxes scripted.
#include "component/document/DocumentWindows.h"
#include "component/document/Docuvel.h"
#include "component/document/TemporaryDocument.h"
#include "component/preview/Preview.h"
#include "component/preview/PreviewWindow_p.h"
#include "component/preview/tests/PreviewTestSupport.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <unistd.h>

namespace docuvel::preview {
namespace {

using test::find;

// Pipe-separated name and pattern pairs for three filters; index 0 adds `.rpt` and index 1 adds
// `.dvf` to a name typed without an extension.
const QString kReportFilter =
    "Report Files (*.rpt)|*.rpt|Docuvel Documents (*.dvf)|*.dvf|All Files (*.*)|*.*";

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Same focus rule as a plain key press: the focused widget if it belongs to the window, else the
// window, followed by `settle`.
void ctrl(PreviewWindow& w, Qt::Key k) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == &w ? target : &w, k, Qt::ControlModifier);
    testsupport::settle();
}

// Fails when the button is absent or hidden inside the window. It then sends the press and the
// release as two separate events.
void pressButton(PreviewWindow& w, const char* name) {
    QWidget* button = find(w, name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisibleTo(&w)) << name;
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

// Looks in the popup menu first, then among the window's own actions, so both popup entries and
// window-level commands can be triggered by name.
void triggerEntry(PreviewWindow& w, const char* name) {
    auto* entry = w.popup().menu().findChild<QAction*>(name);
    if (!entry)
        entry = w.findChild<QAction*>(name);
    ASSERT_NE(entry, nullptr) << name;
    entry->trigger();
}

// The document the page view currently shows; the tests use it to tell which file the window went
// on with.
QString shownPath(PreviewWindow& w) {
    return QString::fromStdString(w.pageView().documentPath());
}

// Documents in a folder of the test's own, under names the commands' rules depend on.
class PreviewFileCommandsTest : public test::PreviewTest {
protected:
    PreviewFileCommandsTest() { active = true; }

    // A copy of a document of `pages` pages at dir/name.
    QString document(const char* name, int pages) {
        auto doc = test::pagesDocument(pages);
        const QString path = dir.filePath(name);
        QFile::copy(QString::fromStdString(doc->path()), path);
        return path;
    }

    // Every error checked here is an exclamation box with a single OK button.
    void expectMessage(std::size_t i, const char* title, const QString& text) {
        ASSERT_GT(dialogs.messages.size(), i);
        EXPECT_EQ(dialogs.messages[i].title, title);
        EXPECT_EQ(dialogs.messages[i].text, text);
        EXPECT_EQ(dialogs.messages[i].icon, host::MsgIcon::Exclamation);
        EXPECT_EQ(dialogs.messages[i].buttons, host::MsgButtons::Ok);
    }

    // Sorted by name and including hidden entries, so a stray temporary or partial file shows up
    // in the comparison.
    QStringList folderEntries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(PreviewFileCommandsTest, CtrlSAndCtrlOAskWithoutTheButtonsAndACancelChangesNothing) {
    const QString path = document("report.rpt", 2);
    const QByteArray before = bytesOf(path);
    const QFileInfo info(path);
    const auto permissions = info.permissions();
    const QDateTime modified = info.lastModified();
    PreviewOptions options;
    options.saveOpenButtons = false;
    preview(
        path.toStdString(),
        [&](PreviewWindow& w) {
            EXPECT_FALSE(find(w, "btnSave")->isVisibleTo(&w));
            EXPECT_FALSE(find(w, "btnOpen")->isVisibleTo(&w));
            EXPECT_FALSE(w.popup().menu().findChild<QAction*>("mnuPopSaveOpenDoc")->isVisible());
            // No file answers are queued, so both dialogs come back empty and neither command does
            // anything further.
            ctrl(w, Qt::Key_S);
            ctrl(w, Qt::Key_O);
            EXPECT_EQ(shownPath(w), path);
            EXPECT_EQ(w.pageCount(), 2);
            w.closeWindow();
        },
        options);
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    const host::FileDialogRequest& save = dialogs.fileDialogs[0];
    EXPECT_EQ(save.kind, host::FileDialogKind::Save);
    EXPECT_EQ(save.title, "Save Document");
    EXPECT_EQ(save.filter, kReportFilter);
    EXPECT_EQ(save.filterIndex, 0);
    EXPECT_TRUE(save.hideReadOnly && save.promptOverwrite && save.pathMustExist);
    EXPECT_FALSE(save.fileMustExist);
    // The document in view is kept out of the list, without touching the file.
    EXPECT_EQ(save.excludedPaths, QStringList{path});
    EXPECT_EQ(save.initialDir, dir.path());
    const host::FileDialogRequest& open = dialogs.fileDialogs[1];
    EXPECT_EQ(open.kind, host::FileDialogKind::Open);
    EXPECT_EQ(open.title, "Open Document");
    EXPECT_EQ(open.filter, kReportFilter);
    EXPECT_EQ(open.filterIndex, 0);
    EXPECT_TRUE(open.hideReadOnly && open.fileMustExist && open.pathMustExist);
    EXPECT_FALSE(open.promptOverwrite);
    EXPECT_TRUE(dialogs.messages.empty());
    // Contents, permissions and modification time are all compared, so even a rewrite with the
    // same bytes would be caught.
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(QFileInfo(path).permissions(), permissions);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(folderEntries(), QStringList{"report.rpt"});
}

TEST_F(PreviewFileCommandsTest, OpenAndSaveStandLeftOfTheDocumentInformationPlace) {
    const QString path = document("report.rpt", 2);
    for (const bool docInfo : {true, false}) {
        PreviewOptions options;
        options.docInfoButton = docInfo;
        preview(
            path.toStdString(),
            [&](PreviewWindow& w) {
                const int print = find(w, "btnPrint")->x();
                const QRect open = find(w, "btnOpen")->geometry();
                const QRect save = find(w, "btnSave")->geometry();
                // Open stands 630 twips left of print when the document-information button sits
                // between them, and 315 twips when it is hidden.
                EXPECT_EQ(print - open.x(), PageView::toPixels(docInfo ? 630 : 315)) << docInfo;
                // The save button's right edge lies 15 inside the open button.
                EXPECT_EQ(open.x() - save.x(), PageView::toPixels(315));
                EXPECT_EQ(save.y(), open.y());
                w.closeWindow();
            },
            options);
    }
}

TEST_F(PreviewFileCommandsTest, ASavedCopyGetsTheFilterExtensionAndTheWindowGoesOnWithIt) {
    const QString path = document("report.rpt", 3);
    preview(path.toStdString(), [&](PreviewWindow& w) {
        // Moves to page 2 so the test can check that the page survives the switch to the copy.
        w.navigate(PreviewWindow::Navigation::Next);
        // The first filter adds the report extension; a name with it is taken as typed.
        dialogs.fileAnswers = {dir.filePath("first")};
        // Editing allowed: the saved copy's title, author and comment are asked for next.
        test::NextDocInfo info([&](DocumentInfoDialog& d) {
            EXPECT_EQ(d.lblDocFileName->text(), dir.filePath("first.rpt"));
            EXPECT_TRUE(d.txtDocTitle->isVisible());
            d.cancel();
        });
        pressButton(w, "btnSave");
        EXPECT_TRUE(info.modal.ran());
        EXPECT_EQ(shownPath(w), dir.filePath("first.rpt"));
        EXPECT_EQ(w.windowTitle(), dir.filePath("first.rpt").toLower());
        // The window keeps the page it was on after switching to the copy.
        EXPECT_EQ(w.currentPage(), 2);
        EXPECT_EQ(bytesOf(dir.filePath("first.rpt")), bytesOf(path));

        // With the original gone the window still saves: it works on the copy.
        QFile::remove(path);
        dialogs.fileAnswers = {dir.filePath("second")};
        // Filter index 1 gives the `.dvf` extension, so "second" becomes second.dvf.
        dialogs.filterAnswers = {1};
        test::NextDocInfo again([](DocumentInfoDialog& d) { d.cancel(); });
        triggerEntry(w, "mnuPopSaveDoc");
        EXPECT_TRUE(again.modal.ran());
        EXPECT_EQ(shownPath(w), dir.filePath("second.dvf"));
        // Ctrl+Home then Last still reaches page 3, read from the copy now that the original is
        // gone.
        ctrl(w, Qt::Key_Home);
        w.navigate(PreviewWindow::Navigation::Last);
        EXPECT_EQ(test::pageShown(w.pageView().leftSurface().image()), 3);
        w.closeWindow();
    });
    EXPECT_TRUE(dialogs.messages.empty());
    // The second copy is made from the first copy, byte for byte.
    EXPECT_EQ(bytesOf(dir.filePath("second.dvf")), bytesOf(dir.filePath("first.rpt")));
    EXPECT_EQ(folderEntries(), (QStringList{"first.rpt", "second.dvf"}));
}

TEST_F(PreviewFileCommandsTest, ASaveThatCannotReplaceOrCopyLeavesEveryFileAsItWas) {
    const QString path = document("report.rpt", 1);
    const QByteArray original = bytesOf(path);
    // A directory named like a report, so choosing it as the target exercises the case where the
    // replace cannot delete what is there.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.rpt"));
    const QString inUse =
        QStringLiteral("The file you wish to replace is in use by the preview window!");
    const QString cannotDelete =
        QStringLiteral("The file you chose to replace cannot be deleted. It may be read-only or "
                       "locked by another file!");
    const struct {
        QString answer;
        const char* title;
        QString text;
    } cases[] = {
        {path, "Cannot Replace File!", inUse},
        // The extension makes it the document in view.
        {dir.filePath("report"), "Cannot Replace File!", inUse},
        {dir.filePath("folder.rpt"), "Cannot Replace File!", cannotDelete},
        // No file can take that name: the copy fails before anything is replaced.
        {dir.filePath(QString(300, 'x')), "Cannot Save Document!",
         "The document could not be copied to the file you chose. The folder may be read-only "
         "or the disk full!"},
    };
    preview(path.toStdString(), [&](PreviewWindow& w) {
        for (const auto& c : cases) {
            dialogs.fileAnswers = {c.answer};
            ctrl(w, Qt::Key_S);
            // After each failed save the window still shows the original document.
            EXPECT_EQ(shownPath(w), path) << c.answer.toStdString();
        }
        w.closeWindow();
    });
    // One message per case, in order, and no other.
    ASSERT_EQ(dialogs.messages.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expectMessage(i, cases[i].title, cases[i].text);
    EXPECT_EQ(bytesOf(path), original);
    // The original is untouched, and no partial copy or temporary file is left in the folder.
    EXPECT_EQ(folderEntries(), (QStringList{"folder.rpt", "report.rpt"}));
}

// A folder nothing may be written into, by its owner or the superuser: without write permission,
// and, for the superuser, whom permissions do not bind, immutable (as chattr +i makes it).
class LockedFolder {
public:
    // Leaves the owner only read and search rights. For the superuser, permissions alone do not
    // stop writes, so the immutable flag is also set.
    explicit LockedFolder(const QString& path) : path_(path) {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() == 0)
            immutable_ = setImmutable(true);
    }
    // Clears the immutable flag before changing permissions, since the kernel refuses permission
    // changes on an immutable entry even to the superuser. Write access is restored so the
    // temporary folder can be removed.
    ~LockedFolder() {
        if (immutable_)
            setImmutable(false);
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    // An ordinary user is stopped by the permissions alone; the superuser only when the flag could
    // be set.
    bool locked() const { return ::geteuid() != 0 || immutable_; }

private:
    // Reads the folder's attribute flags, sets or clears the immutable bit and writes them back.
    // It returns false if the open or either ioctl fails, and closes the descriptor in every case
    // after a successful open.
    bool setImmutable(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    QString path_;
    bool immutable_ = false;
};

TEST_F(PreviewFileCommandsTest, AReadOnlyFolderKeepsItsTargetAndGetsNoCopy) {
    const QString path = document("report.rpt", 1);
    QTemporaryDir locked;
    writeFile(locked.filePath("old.rpt"), "old");
    std::optional<LockedFolder> lock(std::in_place, locked.path());
    ASSERT_TRUE(lock->locked()) << "the folder's file system cannot make it immutable";
    preview(path.toStdString(), [&](PreviewWindow& w) {
        // "old" becomes old.rpt, which exists and cannot be replaced; "new" becomes new.rpt, which
        // cannot be created.
        dialogs.fileAnswers = {locked.filePath("old"), locked.filePath("new")};
        ctrl(w, Qt::Key_S);
        ctrl(w, Qt::Key_S);
        EXPECT_EQ(shownPath(w), path);
        w.closeWindow();
    });
    // Restores write permission and clears the flag before the folder is inspected.
    lock.reset();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, "Cannot Replace File!");
    EXPECT_EQ(dialogs.messages[1].title, "Cannot Save Document!");
    EXPECT_EQ(bytesOf(locked.filePath("old.rpt")), "old");
    EXPECT_EQ(QDir(locked.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.rpt"});
}

TEST_F(PreviewFileCommandsTest, SavingAVanishedDocumentSaysSoAndClosesTheWindow) {
    const QString path = document("report.rpt", 2);
    bool closed = false;
    preview(path.toStdString(), [&](PreviewWindow& w) {
        QFile::remove(path);
        dialogs.fileAnswers = {dir.filePath("copy.rpt")};
        ctrl(w, Qt::Key_S);
        // The window is expected to have closed itself; otherwise it is closed here so the modal
        // preview returns and the assertion below reports the failure.
        closed = !w.isVisible();
        if (!closed)
            w.closeWindow();
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    expectMessage(0, "Document Missing or Damaged!",
                  "The document which you are currently previewing has been deleted or "
                  "damaged!\r\rThis window will be forced to close!");
    // No copy is created when the source document is missing.
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(PreviewFileCommandsTest, OpenRefusesTheDocumentInViewAndOtherFilesAndLoadsADocument) {
    const QString path = document("report.rpt", 2);
    const QString other = document("other.dvf", 3);
    const QString text = dir.filePath("notes.txt");
    writeFile(text, QByteArray(600, 'x'));
    preview(path.toStdString(), [&](PreviewWindow& w) {
        // Three refused choices, one for each way of opening: the document in view, a 600-byte
        // text file, and an empty `.dvf`.
        dialogs.fileAnswers = {path, text, dir.filePath("empty.dvf")};
        // Only needs to exist before the third open reads the answers.
        writeFile(dir.filePath("empty.dvf"), {});
        pressButton(w, "btnOpen");
        ctrl(w, Qt::Key_O);
        triggerEntry(w, "mnuPopOpenDoc");
        EXPECT_EQ(shownPath(w), path);
        EXPECT_EQ(w.pageCount(), 2);

        dialogs.fileAnswers = {other};
        ctrl(w, Qt::Key_O);
        EXPECT_EQ(shownPath(w), other);
        EXPECT_EQ(w.pageCount(), 3);
        // A newly opened document starts on page 1, and the caption follows its lower-case path.
        EXPECT_EQ(w.currentPage(), 1);
        EXPECT_EQ(w.windowTitle(), other.toLower());
        w.navigate(PreviewWindow::Navigation::Last);
        EXPECT_EQ(test::pageShown(w.pageView().leftSurface().image()), 3);
        w.closeWindow();
    });
    ASSERT_EQ(dialogs.messages.size(), 3u);
    expectMessage(0, "Already Open!", "This document is currently open!");
    for (std::size_t i : {1u, 2u})
        expectMessage(i, "Invalid File Format!",
                      "The document you chose to open is not a compatible document!");
    // Three refused opens plus the successful one make four file dialogs.
    EXPECT_EQ(dialogs.fileDialogs.size(), 4u);
}

TEST_F(PreviewFileCommandsTest, AOnePageWindowThatOpensALongerDocumentGetsWorkingPageControls) {
    const QString single = document("single.rpt", 1);
    const QString longer = document("longer.rpt", 3);
    preview(single.toStdString(), [&](PreviewWindow& w) {
        // A one-page document has no page number box at all.
        EXPECT_EQ(find(w, "txtPageNumber"), nullptr);
        dialogs.fileAnswers = {longer};
        ctrl(w, Qt::Key_O);
        auto* box = find<QLineEdit>(w, "txtPageNumber");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisibleTo(&w));
        EXPECT_EQ(box->text(), "1");
        const QRect toolbar = find(w, "pctToolbar")->rect();
        // While on page 1, the first and previous controls present are the ones named with the
        // `Dis` suffix.
        for (const char* name : {"btnFirstPageDis", "btnPreviousPageDis", "btnNextPage",
                                 "btnLastPage", "btnTwoPage"}) {
            QWidget* control = find(w, name);
            ASSERT_NE(control, nullptr) << name;
            EXPECT_TRUE(control->isVisibleTo(&w)) << name;
            EXPECT_TRUE(toolbar.contains(control->geometry())) << name;
        }
        // Left to right: the first two page buttons, the box, the last two.
        EXPECT_LT(find(w, "btnPreviousPageDis")->x(), box->x());
        EXPECT_GT(find(w, "btnNextPage")->x(), box->x());
        pressButton(w, "btnNextPage");
        EXPECT_EQ(w.currentPage(), 2);
        EXPECT_EQ(box->text(), "2");
        EXPECT_EQ(test::pageShown(w.pageView().leftSurface().image()), 2);

        dialogs.fileAnswers = {single};
        ctrl(w, Qt::Key_O);
        // Going back to a one-page document hides the page controls; they are still found, so they
        // stay in the window hidden rather than being removed.
        for (const char* name : {"txtPageNumber", "btnFirstPage", "btnNextPage", "btnTwoPage"})
            EXPECT_FALSE(find(w, name)->isVisibleTo(&w)) << name;
        w.closeWindow();
    });
    EXPECT_TRUE(dialogs.messages.empty());
}

// The component's windows as the server frame installs them.
class PreviewWindows final : public DocumentWindows {
public:
    // Only preview is routed to the real window; the print requests do nothing here.
    void preview(const PreviewRequest& request) override { showPreview(request); }
    void print(const PrintRequest&) override {}
    void printWithDialog(const PrintDialogRequest&) override {}
};

TEST_F(PreviewFileCommandsTest, APreviewThatSavedACopyLeavesNoTemporaryFile) {
    QTemporaryDir tmp;
    std::optional<std::string> oldTmpdir;
    if (const char* old = std::getenv("TMPDIR"))
        oldTmpdir = old;
    // Points the temporary folder at one the test owns before the document is created, so any
    // temporary file it makes lands where the test can check it.
    setenv("TMPDIR", tmp.path().toLocal8Bit().constData(), 1);
    PreviewWindows windows;
    setDocumentWindows(&windows);
    {
        com::ServerLock lock;
        auto doc = com::Ptr<_Docuvel>::adopt(new Docuvel(lock));
        doc->DrawText("Hello", 1, 1);
        // `PreviewDoc` shows the window modally, so the checks run inside this callback while it
        // is open.
        testsupport::NextModalWindow modal([&](QWidget& window) {
            auto& w = static_cast<PreviewWindow&>(window);
            EXPECT_EQ(w.windowTitle(), "Untitled Document");
            dialogs.fileAnswers = {dir.filePath("saved")};
            // Filter index 1 turns "saved" into saved.dvf.
            dialogs.filterAnswers = {1};
            test::NextDocInfo info([](DocumentInfoDialog& d) { d.cancel(); });
            w.saveCommand();
            EXPECT_TRUE(info.modal.ran());
            EXPECT_EQ(shownPath(w), dir.filePath("saved.dvf"));
            w.closeWindow();
        });
        doc->PreviewDoc();
        EXPECT_TRUE(modal.ran());
    }
    setDocumentWindows(nullptr);
    // Puts back the caller's `TMPDIR`, or removes it if there was none, so later tests are not
    // affected.
    if (oldTmpdir)
        setenv("TMPDIR", oldTmpdir->c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(folderEntries(), QStringList{"saved.dvf"});
    // Any file left in the redirected folder must not be one of the document's temporary files.
    for (const QString& name : QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(isTemporaryFileName(tmp.filePath(name).toStdString())) << name.toStdString();
}

} // namespace
} // namespace docuvel::preview
