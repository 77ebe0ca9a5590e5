// PrintDocWithDialog: the document object finishes its file and asks in the print dialog.
#include "component/document/DocumentWindows.h"
#include "component/document/Docuvel.h"
#include "component/print/tests/PrintDialogFixture.h"
#include "platform/host/Pointer.h"
#include "platform/printer/PaperSizes.h"
#include "platform/testing/CupsQueue.h"
#include "platform/testing/PdfReadBack.h"

#include <QRadioButton>

namespace docuvel::print::test {
namespace {

// The component's windows as the server frame installs them, for the dialog's part.
class DialogWindows final : public DocumentWindows {
public:
    void preview(const PreviewRequest&) override { ADD_FAILURE() << "no preview expected"; }
    void print(const PrintRequest&) override { ADD_FAILURE() << "no PrintDoc expected"; }
    void printWithDialog(const PrintDialogRequest& request) override {
        docuvel::print::printWithDialog(request);
    }
};

class PrintDocWithDialogTest : public PrintDialogTest {
protected:
    void SetUp() override {
        PrintDialogTest::SetUp();
        setDocumentWindows(&windows_);
        object_ = new Docuvel(lock_);
        doc_ = com::Ptr<_Docuvel>::adopt(object_);
    }
    void TearDown() override {
        doc_ = {};
        setDocumentWindows(nullptr);
        PrintDialogTest::TearDown();
    }

    // A document of `pages` pages, each with a line on it.
    void write(int pages, float width = 8.5f, float height = 11.0f) {
        doc_->let_PageWidth(width);
        doc_->let_PageHeight(height);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                doc_->NewPage();
            doc_->DrawLine(1, 1, 2, 2);
        }
    }

    DialogWindows windows_;
    com::ServerLock lock_;
    Docuvel* object_ = nullptr;
    com::Ptr<_Docuvel> doc_;
};

TEST_F(PrintDocWithDialogTest, DialogIsFilledForTheFinishedDocumentAndCancelReturns) {
    write(3);
    host::printer().setPaperSize(int(host::PaperCode::A4));
    testsupport::NextModalWindow modal([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Print Document");
        PrintDialog& dialog = printDialog();
        EXPECT_EQ(dialog.MaxPages, 3);
        EXPECT_FALSE(dialog.rdoCurrentPage->isEnabled());
        EXPECT_TRUE(dialog.rdoAllPages->isChecked());
        EXPECT_EQ(dialog.txtFrom->text(), "1");
        EXPECT_EQ(dialog.txtTo->text(), "3");
        // The file is complete while the dialog is up.
        EXPECT_FALSE(object_->isOpen());
        EXPECT_EQ(DocumentReader(object_->documentPath()).header().pageCount, 3);
        cancel(dialog);
    });
    doc_->PrintDocWithDialog();
    EXPECT_FALSE(printDialogLoaded());
    // Nothing of the printer changed, and no question was asked.
    EXPECT_EQ(host::printer().paperSize(), int(host::PaperCode::A4));
    EXPECT_EQ(host::printer().orientation(), host::Orientation::Portrait);
    EXPECT_EQ(host::mousePointer(), host::MousePointer::Default);
    EXPECT_TRUE(dialogs.messages.empty());
    // The document goes on after the dialog.
    doc_->DrawLine(1, 1, 3, 3);
    EXPECT_TRUE(object_->isOpen());
}

TEST_F(PrintDocWithDialogTest, CallByNameCancelsCleanly) {
    write(2);
    testsupport::NextModalWindow modal([](QWidget&) { cancel(printDialog()); });
    const com::CallResult result =
        object_->invoke("PrintDocWithDialog", com::InvokeKind::Method, {});
    EXPECT_TRUE(result.ok()) << (result.error ? result.error->description : "");
}

TEST_F(PrintDocWithDialogTest, OkSetsThePaperAndOrientationOfTheDocumentBeforeTheJob) {
    write(2, 11.0f, 8.5f);
    host::printer().setPaperSize(int(host::PaperCode::A4));
    testsupport::NextModalWindow modal([](QWidget&) { ok(printDialog()); });
    try {
        doc_->PrintDocWithDialog();
    } catch (const com::Error&) {
        // What the job makes of the choice is the job's own matter.
    }
    EXPECT_EQ(host::printer().paperSize(), int(host::PaperCode::Letter));
    EXPECT_EQ(host::printer().orientation(), host::Orientation::Landscape);
    EXPECT_EQ(host::mousePointer(), host::MousePointer::Default);
}

TEST_F(PrintDocWithDialogTest, OkPrintsTheChosenRangeOnTheChosenPrinter) {
    REQUIRE_CUPS_QUEUE(printertest::cupsPdfQueue());
    host::setPrinterSources(host::PrinterSources::All);
    ASSERT_TRUE(host::printer().select(printertest::cupsPdfQueue()));
    write(3);
    const QString title = "PrintDocWithDialogRange";
    doc_->let_Title(title.toStdString());
    testsupport::NextModalWindow modal([](QWidget&) {
        PrintDialog& dialog = printDialog();
        testsupport::click(dialog.rdoFrom);
        dialog.txtFrom->setText("2");
        dialog.txtTo->setText("3");
        ok(dialog);
    });
    doc_->PrintDocWithDialog();
    const auto file = printertest::printedFile(title);
    ASSERT_TRUE(file);
    EXPECT_EQ(printertest::readPdf(*file).size(), 2u);
}

} // namespace
} // namespace docuvel::print::test
