// The preview's document-information command: its button, popup entry and Ctrl+I, the dialog it
// fills, and the caption renewed from the file afterwards.
#include "component/document/DocumentFile.h"
#include "component/preview/DocumentInfoDialog_p.h"
#include "component/preview/PageView_p.h"
#include "component/preview/PreviewWindow_p.h"
#include "component/preview/tests/PreviewTestSupport.h"
#include "component/print/PressButtonEffect.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <filesystem>

namespace docuvel::preview {
namespace {

using test::find;
using test::NextDocInfo;

class PreviewDocInfoTest : public test::PreviewTest {
protected:
    // Sets the inherited `active` flag for every test of this suite before any of them runs.
    PreviewDocInfoTest() { active = true; }
};

// Sends the key to the widget that holds focus when that widget lies in the preview window.
// Otherwise it goes to the window itself, so a focus left in some other window cannot swallow it.
// `settle` then lets the resulting events and any dialog finish before the test checks anything.
void key(PreviewWindow& w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == &w ? target : &w, k, modifiers);
    testsupport::settle();
}

// Finds a popup menu action by its object name. A missing name throws with that name, so the test
// fails loudly instead of reading through a null pointer.
QAction& entry(PreviewWindow& w, const char* name) {
    auto* action = w.popup().menu().findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        throw std::runtime_error(name);
    return *action;
}

TEST_F(PreviewDocInfoTest, TheButtonEditsTheHeaderAndTheCaptionFollowsTheNewTitle) {
    auto doc = test::pagesDocument(2);
    const std::string path = doc->path();
    preview(path, [&](PreviewWindow& w) {
        // Before any edit, the caption is the document's path in lower case.
        EXPECT_EQ(w.windowTitle(), QString::fromStdString(path).toLower());
        // Registers what to do in the next document-information dialog; `modal.ran()` later tells
        // whether it opened at all.
        NextDocInfo dialog([&](DocumentInfoDialog& d) {
            EXPECT_EQ(d.lblDocFileName->text(), QString::fromStdString(path));
            EXPECT_TRUE(d.txtDocTitle->isVisible());
            // The dialog is centred on the preview: the two frame centres differ by at most 8
            // pixels, summed over x and y.
            EXPECT_LE((d.frameGeometry().center() - w.frameGeometry().center()).manhattanLength(),
                      8);
            testsupport::typeInto(d.txtDocTitle, "Ten chars!");
            testsupport::typeInto(d.txtDocComments, "  spaced  ");
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        // A press alone, with no release, opens the dialog.
        QTest::mousePress(find(w, "btnDocInfo"), Qt::LeftButton);
        testsupport::settle();
        EXPECT_TRUE(dialog.modal.ran());
        EXPECT_EQ(w.windowTitle(), "Ten chars!");
        // The values shown next time are the ones read back, trimmed.
        NextDocInfo again([&](DocumentInfoDialog& d) {
            EXPECT_EQ(d.txtDocTitle->text(), "Ten chars!");
            EXPECT_EQ(d.txtDocComments->toPlainText(), "spaced");
            QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        });
        key(w, Qt::Key_I, Qt::ControlModifier);
        EXPECT_TRUE(again.modal.ran());
        key(w, Qt::Key_Escape);
    });
    const DocumentHeader header = DocumentReader(path).header();
    // On disk the title is padded with spaces to 50 characters (10 typed plus 40) and the comment
    // to 255 (10 plus 245). The comment's leading spaces are kept in the file even though the
    // dialog shows it trimmed.
    EXPECT_EQ(header.title, "Ten chars!" + std::string(40, ' '));
    EXPECT_EQ(header.comment, "  spaced  " + std::string(245, ' '));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PreviewDocInfoTest, CtrlIShowsTheReadOnlyDialogWithoutTheButtonOrTheFileNameRow) {
    auto doc = test::pagesDocument(1);
    const std::string path = doc->path();
    // Stores a title before previewing, so the caption can come from the file rather than the
    // path.
    rewriteDocumentInformation(path, {"Kept title", "Kept author", "Kept comment"});
    PreviewOptions options;
    options.docInfoButton = false;
    options.canChangeDocInfo = false;
    options.saveOpenButtons = false;
    preview(
        path,
        [&](PreviewWindow& w) {
            EXPECT_FALSE(find(w, "btnDocInfo")->isVisibleTo(&w));
            EXPECT_FALSE(entry(w, "mnuPopShowDocInfo").isVisible());
            // With these options off, the popup's `mnuPopDash5` entry is hidden too; with default
            // options the third test finds it visible.
            EXPECT_FALSE(entry(w, "mnuPopDash5").isVisible());
            NextDocInfo dialog([&](DocumentInfoDialog& d) {
                EXPECT_FALSE(d.lblFileName->isVisible());
                EXPECT_FALSE(d.txtDocTitle->isVisible());
                EXPECT_FALSE(d.btnCancel->isVisible());
                EXPECT_EQ(d.lblDocTitle->text(), "Kept title");
                EXPECT_EQ(d.lblDocAuthor->text(), "Kept author");
                QTest::mouseClick(d.btnOK, Qt::LeftButton);
            });
            key(w, Qt::Key_I, Qt::ControlModifier);
            EXPECT_TRUE(dialog.modal.ran());
            // The caption is renewed from the stored title even though nothing could be edited.
            EXPECT_EQ(w.windowTitle(), "Kept title");
            key(w, Qt::Key_Escape);
        },
        options);
    // OK in the read-only dialog leaves all three stored values unchanged.
    EXPECT_EQ(documentInformation(DocumentReader(path).header()),
              (DocumentInformation{"Kept title", "Kept author", "Kept comment"}));
}

TEST_F(PreviewDocInfoTest, ThePopupEntryCallsATemporaryDocumentNotSavedAndWarnsAfterTyping) {
    auto doc = test::pagesDocument(1);
    QTemporaryDir folder;
    // A file with this name, in a folder of the test's own, is shown as "Untitled Document" with
    // "Not Saved" in place of its file name.
    const std::string path = (folder.path() + "/DVC1A2B.TMP").toStdString();
    std::filesystem::copy_file(doc->path(), path);
    preview(path, [&](PreviewWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Untitled Document");
        EXPECT_TRUE(entry(w, "mnuPopDash5").isVisible());
        NextDocInfo dialog([&](DocumentInfoDialog& d) {
            EXPECT_EQ(d.lblDocFileName->text(), "Not Saved");
            testsupport::typeInto(d.txtDocAuthor, "Someone");
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        entry(w, "mnuPopShowDocInfo").trigger();
        EXPECT_TRUE(dialog.modal.ran());
        // Without a title the caption stays as it was.
        EXPECT_EQ(w.windowTitle(), "Untitled Document");
        key(w, Qt::Key_Escape);
    });
    // Exactly one message appears, and only after the dialog closed with a typed value; the author
    // is still written to the file.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Please Save Document!");
    EXPECT_EQ(documentInformation(DocumentReader(path).header()).author, "Someone");
}

TEST_F(PreviewDocInfoTest, TheButtonStands315TwipsLeftOfThePrintButtonsPlace) {
    auto doc = test::pagesDocument(1);
    // Runs once with the print button and once without; without it, the close button's position is
    // the reference.
    for (const bool printButton : {true, false}) {
        PreviewOptions options;
        options.printButton = printButton;
        preview(
            doc->path(),
            [&](PreviewWindow& w) {
                QWidget* info = find(w, "btnDocInfo");
                // Converts 315 twips to pixels through the same function the window uses, so the
                // expected offset matches at any screen density.
                const int step = PageView::toPixels(315);
                const int expected =
                    printButton ? find(w, "btnPrint")->x() - step : find(w, "btnClose")->x() - step;
                EXPECT_TRUE(info->isVisible());
                EXPECT_EQ(info->x(), expected) << "print button " << printButton;
                EXPECT_EQ(info->y(), find(w, "btnClose")->y());
                key(w, Qt::Key_Escape);
            },
            options);
    }
}

} // namespace
} // namespace docuvel::preview
