// The document-information dialog: what it shows, what OK writes into the document file's header,
// the ways out that write nothing, and the shortened file name.
#include "component/preview/DocumentInfoDialog_p.h"

#include "component/document/DocumentFile.h"
#include "component/print/PressButtonEffect.h"
#include "component/testing/RenderTestSupport.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace docuvel::preview {
namespace {

using testsupport::settle;
using testsupport::typeInto;

// Every character is 100 twips wide.
Twips hundredEach(const QString& s) {
    return Twips(s.size() * 100);
}

TEST(ShortenedPath, KeepsAFittingPathAndOtherwiseShowsTheLongestFittingTailFromASeparator) {
    const struct {
        const char* path;
        Twips label;
        const char* shown;
    } cases[] = {
        // Fits when narrower than the label less 150.
        {"/a/b.dvf", 951, "/a/b.dvf"},
        // Exactly the room left is too wide; the fitting tail ".dvf" has no separator.
        {"/a/b.dvf", 950, "....dvf"},
        // The tail "er/reports/loads.dvf" fits; it is cut back to its first separator.
        {"/home/user/reports/loads.dvf", 2451, ".../reports/loads.dvf"},
        {"/home/user/reports/loads.dvf", 1551, ".../loads.dvf"},
        // A tail without a separator is shown as it is.
        {"/home/user/averyveryverylongname.dvf", 1251, "...name.dvf"},
        {"averyveryverylongname.dvf", 1251, "...name.dvf"},
        // Nothing fits behind the dots.
        {"/home/user/loads.dvf", 400, "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenedPath(c.path, hundredEach, c.label), c.shown)
            << c.path << " in " << c.label;
}

class DocumentInfoTest : public ::testing::Test, testsupport::ApplicationFirst {
protected:
    DocumentInfoTest() {
        rewriteDocumentInformation(path, {"Old title", "Old author", "Old comment"});
    }

    DocumentInfoRequest request(bool editable = true, bool saveOpen = true) const {
        DocumentInfoRequest r;
        r.PrevDocTitle = "Old title";
        r.PrevDocAuthor = "Old author";
        r.PrevDocComment = "Old comment";
        r.PrevDocPath = QString::fromStdString(path);
        r.PrevRealDocPath = path;
        r.PrevChangeInfoOption = editable;
        r.PrevSaveOpenOption = saveOpen;
        return r;
    }

    // Shows the dialog; the handler acts inside it and must close it.
    DocumentInfoResult show(const DocumentInfoRequest& r,
                            const std::function<void(DocumentInfoDialog&)>& handler,
                            QWidget* over = nullptr) {
        bool ran = false;
        testsupport::NextModalWindow modal([&](QWidget& window) {
            ran = true;
            QApplication::setActiveWindow(&window);
            settle();
            auto* dialog = dynamic_cast<DocumentInfoDialog*>(&window);
            ASSERT_NE(dialog, nullptr);
            handler(*dialog);
        });
        const DocumentInfoResult result = showDocumentInfo(r, over);
        EXPECT_TRUE(ran);
        return result;
    }

    DocumentHeader header() const { return DocumentReader(path).header(); }
    std::string bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::TestDocument doc{8.5f, 11.0f};
    std::string path = doc.path();
    host::ScriptedDialogs dialogs;
};

void replaceText(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    typeInto(field, text);
}

void pressOk(DocumentInfoDialog& d) {
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    settle();
}

TEST_F(DocumentInfoTest, OkStoresTheTypedValuesPaddedToTheirFieldsAndAltOWorksAlike) {
    for (const bool altO : {false, true}) {
        const DocumentInfoResult result = show(request(), [&](DocumentInfoDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Document Information");
            EXPECT_EQ(d.txtDocTitle->text(), "Old title");
            EXPECT_EQ(d.txtDocTitle->selectedText(), "Old title");
            EXPECT_TRUE(d.txtDocTitle->hasFocus());
            EXPECT_TRUE(d.btnCancel->isVisible());
            replaceText(d.txtDocTitle, "Ten chars!");
            replaceText(d.txtDocAuthor, "A. Writer");
            replaceText(d.txtDocComments, "two");
            QTest::keyClick(d.txtDocComments, Qt::Key_Return);
            typeInto(d.txtDocComments, "lines");
            if (altO)
                QTest::keyClick(d.txtDocComments, Qt::Key_O, Qt::AltModifier);
            else
                pressOk(d);
            settle();
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.btnOK->look(), PictureButton::Look::Raised);
        });
        EXPECT_EQ(result, DocumentInfoResult::Written);
        const DocumentHeader h = header();
        EXPECT_EQ(h.title, "Ten chars!" + std::string(40, ' '));
        EXPECT_EQ(h.author, "A. Writer" + std::string(41, ' '));
        EXPECT_EQ(h.comment, "two\r\nlines" + std::string(245, ' '));
        EXPECT_EQ(documentInformation(h),
                  (DocumentInformation{"Ten chars!", "A. Writer", "two\r\nlines"}));
        // A saved document's file name needs no warning.
        EXPECT_TRUE(dialogs.messages.empty());
        rewriteDocumentInformation(path, {"Old title", "Old author", "Old comment"});
    }
}

TEST_F(DocumentInfoTest, FieldsTakeNoMoreThanTheirHeaderLengths) {
    show(request(), [&](DocumentInfoDialog& d) {
        replaceText(d.txtDocTitle, QString(60, u't'));
        EXPECT_EQ(d.txtDocTitle->text(), QString(50, u't'));
        d.txtDocAuthor->setFocus();
        d.txtDocAuthor->selectAll();
        d.txtDocAuthor->insert(QString(70, u'a'));
        EXPECT_EQ(d.txtDocAuthor->text().size(), 50);
        // A line break is stored as two characters.
        d.txtDocComments->setPlainText(QString(250, u'c'));
        QTextCursor end = d.txtDocComments->textCursor();
        end.movePosition(QTextCursor::End);
        d.txtDocComments->setTextCursor(end);
        QTest::keyClick(d.txtDocComments, Qt::Key_Return);
        typeInto(d.txtDocComments, "12345");
        EXPECT_EQ(d.txtDocComments->toPlainText(), QString(250, u'c') + "\n123");
        d.txtDocComments->insertPlainText(QString(10, u'x'));
        EXPECT_EQ(d.txtDocComments->toPlainText(), QString(250, u'c') + "\n123");
        pressOk(d);
    });
    const DocumentHeader h = header();
    EXPECT_EQ(h.title, std::string(50, 't'));
    EXPECT_EQ(h.comment, std::string(250, 'c') + "\r\n123");
}

TEST_F(DocumentInfoTest, ReadOnlyShowsTheValuesWithOkOnlyAndWritesNothing) {
    DocumentInfoRequest r = request(false);
    r.PrevDocTitle = "  Shown title  ";
    r.PrevDocPath = kNotSavedPath;
    const std::string before = bytes();
    const DocumentInfoResult result = show(r, [&](DocumentInfoDialog& d) {
        for (QWidget* hidden : std::initializer_list<QWidget*>{d.txtDocTitle, d.txtDocAuthor,
                                                               d.txtDocComments, d.btnCancel})
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_TRUE(d.btnOK->isVisible());
        EXPECT_EQ(d.lblDocTitle->text(), "Shown title");
        EXPECT_EQ(d.lblDocAuthor->text(), "Old author");
        EXPECT_EQ(d.lblDocComment->text(), "Old comment");
        EXPECT_TRUE(d.lblDocTitle->isVisible());
        pressOk(d);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, DocumentInfoResult::Closed);
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DocumentInfoTest, ANotSavedDocumentWarnsOnceAfterTypingOnly) {
    const struct {
        bool typed;
        const char* shownPath;
        std::size_t warnings;
    } cases[] = {
        {true, kNotSavedPath, 1},
        {false, kNotSavedPath, 0},
        {true, "/home/user/saved.dvf", 0},
    };
    for (const auto& c : cases) {
        host::ScriptedDialogs boxes;
        DocumentInfoRequest r = request();
        r.PrevDocPath = c.shownPath;
        const DocumentInfoResult result = show(r, [&](DocumentInfoDialog& d) {
            if (c.typed)
                typeInto(d.txtDocAuthor, "x");
            EXPECT_EQ(d.infoChanged(), c.typed);
            pressOk(d);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(result, DocumentInfoResult::Written);
        ASSERT_EQ(boxes.messages.size(), c.warnings) << c.shownPath << " typed " << c.typed;
        if (c.warnings) {
            const host::MessageBoxRequest& m = boxes.messages[0];
            EXPECT_EQ(m.title, "Please Save Document!");
            EXPECT_EQ(
                m.text,
                "If the document is not saved before closing, this information will be lost!");
            EXPECT_EQ(m.icon, host::MsgIcon::Exclamation);
            EXPECT_EQ(m.buttons, host::MsgButtons::Ok);
        }
    }
}

TEST_F(DocumentInfoTest, CancelEscapeAndAltCWriteNothing) {
    const std::string before = bytes();
    const std::function<void(DocumentInfoDialog&)> ways[] = {
        [](DocumentInfoDialog& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); },
        [](DocumentInfoDialog& d) { QTest::keyClick(d.txtDocComments, Qt::Key_Escape); },
        [](DocumentInfoDialog& d) { QTest::keyClick(d.txtDocTitle, Qt::Key_C, Qt::AltModifier); },
    };
    for (const auto& leave : ways) {
        DocumentInfoRequest r = request();
        r.PrevDocPath = kNotSavedPath;
        const DocumentInfoResult result = show(r, [&](DocumentInfoDialog& d) {
            typeInto(d.txtDocTitle, "changed");
            typeInto(d.txtDocComments, "changed");
            leave(d);
            settle();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(result, DocumentInfoResult::Cancelled);
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DocumentInfoTest, WithoutSaveAndOpenThereIsNoFileNameRowAndTheDialogIs285TwipsLower) {
    int withRow = 0, titleTop = 0, commentBottom = 0;
    show(request(true, true), [&](DocumentInfoDialog& d) {
        EXPECT_TRUE(d.lblFileName->isVisible());
        EXPECT_EQ(d.lblFileName->text(), "File Name");
        EXPECT_EQ(d.lblDocFileName->text(), QString::fromStdString(path));
        withRow = d.height();
        titleTop = d.txtDocTitle->y();
        commentBottom = d.txtDocComments->geometry().bottom();
        pressOk(d);
    });
    show(request(true, false), [&](DocumentInfoDialog& d) {
        EXPECT_FALSE(d.lblFileName->isVisible());
        EXPECT_FALSE(d.lblDocFileName->isVisible());
        EXPECT_EQ(withRow - d.height(), 285 / 15);
        for (QWidget* w : std::initializer_list<QWidget*>{d.lblTitle, d.lblDocTitle, d.txtDocTitle})
            EXPECT_EQ(titleTop - w->y(), 315 / 15) << w->objectName().toStdString();
        EXPECT_EQ(commentBottom - d.txtDocComments->geometry().bottom(), 315 / 15);
        // The comment still ends inside the dialog.
        EXPECT_LT(d.txtDocComments->geometry().bottom(), d.height());
        pressOk(d);
    });
}

TEST_F(DocumentInfoTest, ALongPathShowsItsLastFoldersAndNameBehindDots) {
    DocumentInfoRequest r = request();
    r.PrevDocPath = "/home/somebody/Documents/Dwelling Projects/2026/Northern Street/"
                    "Second Floor Apartments/service load report.dvf";
    show(r, [&](DocumentInfoDialog& d) {
        const QString shown = d.lblDocFileName->text();
        EXPECT_TRUE(shown.startsWith(".../")) << shown.toStdString();
        EXPECT_TRUE(r.PrevDocPath.endsWith(shown.mid(3))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("/service load report.dvf"));
        const QFontMetrics m = d.lblDocFileName->fontMetrics();
        EXPECT_LT(m.horizontalAdvance(shown) * 15, d.lblDocFileName->width() * 15 - 150);
        // One folder more would not fit.
        const qsizetype start = r.PrevDocPath.size() - (shown.size() - 3);
        const QString longer = "..." + r.PrevDocPath.mid(r.PrevDocPath.lastIndexOf('/', start - 1));
        EXPECT_GE(m.horizontalAdvance(longer) * 15, d.lblDocFileName->width() * 15 - 150);
        pressOk(d);
    });
}

TEST_F(DocumentInfoTest, AFileThatCannotBeWrittenIsReportedAndTheDialogKeepsTheValues) {
    DocumentInfoRequest r = request();
    r.PrevRealDocPath = std::filesystem::path(path).parent_path() / "gone-document.dvf";
    host::ScriptedDialogs boxes;
    const DocumentInfoResult result = show(r, [&](DocumentInfoDialog& d) {
        replaceText(d.txtDocTitle, "Kept");
        pressOk(d);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].title, "Cannot Save Document Information!");
        EXPECT_EQ(boxes.messages[0].icon, host::MsgIcon::Exclamation);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtDocTitle->text(), "Kept");
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(result, DocumentInfoResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(r.PrevRealDocPath));
}

TEST_F(DocumentInfoTest, TheDialogStandsCentredOverTheGivenWindow) {
    QWidget owner;
    owner.setGeometry(100, 80, 900, 700);
    owner.show();
    show(
        request(),
        [&](DocumentInfoDialog& d) {
            // Within a frame's thickness: the frame is unknown until the dialog shows.
            EXPECT_LE(
                (d.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 8);
            pressOk(d);
        },
        &owner);
}

} // namespace
} // namespace docuvel::preview
