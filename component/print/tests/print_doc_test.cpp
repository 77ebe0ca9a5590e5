// PrintDoc: its checks and errors, the printer it chooses, and what it hands to the print job.

#include "component/document/DocumentFile.h"
#include "component/document/DocumentWindows.h"
#include "component/document/Docuvel.h"
#include "component/document/ErrorTexts.h"
#include "component/print/PrintJob.h"
#include "component/print/tests/PrintTestSupport.h"
#include "platform/host/Pointer.h"
#include "platform/printer/Printer.h"
#include "platform/testing/CupsQueue.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace docuvel::print {
namespace {

using com::Variant;

// Records what the object hands over; prints it for real when asked to.
class RecordingWindows : public DocumentWindows {
public:
    void preview(const PreviewRequest&) override {}
    void print(const PrintRequest& request) override {
        requests.push_back(request);
        if (printForReal)
            printDocument(request);
    }
    void printWithDialog(const PrintDialogRequest&) override {}

    std::vector<PrintRequest> requests;
    bool printForReal = false;
};

class PrintDocTest : public ::testing::Test {
protected:
    PrintDocTest() {
        test::usePrivateTemporaryFolder();
        testsupport::widgetApplication();
        host::setPrinterSources(host::PrinterSources::All);
        setDocumentWindows(&windows_);
        object_ = new Docuvel(lock_);
        doc_ = com::Ptr<_Docuvel>::adopt(object_);
        // Three pages.
        doc_->DrawLine(1, 1, 2, 2);
        doc_->NewPage();
        doc_->NewPage();
    }
    ~PrintDocTest() override {
        doc_ = {};
        setDocumentWindows(nullptr);
        EXPECT_EQ(test::leftInTemporaryFolder(), QStringList());
    }
    void SetUp() override { ASSERT_TRUE(host::printer().select(host::kPdfPrinterName)); }

    void expectError(int number, const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error, expected " << number;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), number);
            EXPECT_EQ(e.description(), errorText(DocuvelError(number)));
        }
        EXPECT_TRUE(windows_.requests.empty()) << "error " << number << " printed";
    }

    com::ServerLock lock_;
    RecordingWindows windows_;
    Docuvel* object_ = nullptr;
    com::Ptr<_Docuvel> doc_;
    host::ScriptedDialogs dialogs_;
};

TEST_F(PrintDocTest, AnOutOfRangeArgumentRaisesItsErrorAndPrintsNothing) {
    struct Case {
        int from, to, copies, error;
    };
    for (const Case c : {Case{0, 1, 1, 196}, Case{4, 4, 1, 196}, Case{-1, 1, 1, 196},
                         Case{2, 1, 1, 197}, Case{1, 0, 1, 197}, Case{1, 4, 1, 198},
                         Case{1, 1, 0, 200}, Case{1, 1, 32001, 200}, Case{1, 1, -5, 200}}) {
        SCOPED_TRACE(testing::Message() << c.from << ", " << c.to << ", " << c.copies);
        expectError(c.error, [&] {
            doc_->PrintDoc(std::int16_t(c.from), std::int16_t(c.to), std::int16_t(c.copies), false,
                           {});
        });
    }
}

TEST_F(PrintDocTest, APrinterNameMustBeTextAndInstalled) {
    expectError(277, [&] { doc_->PrintDoc(1, 1, 1, false, Variant(std::int16_t(1))); });
    expectError(278, [&] { doc_->PrintDoc(1, 1, 1, false, Variant(std::string("No Such"))); });
    EXPECT_EQ(host::printer().deviceName(), host::kPdfPrinterName);
}

TEST_F(PrintDocTest, ThePrinterNamedBecomesCurrentAndAnEmptyNameKeepsIt) {
    const QString queue = printertest::cupsPdfQueue();
    REQUIRE_CUPS_QUEUE(queue);
    doc_->PrintDoc(1, 1, 1, false, Variant(queue.toStdString()));
    EXPECT_EQ(host::printer().deviceName(), queue);
    doc_->PrintDoc(1, 1, 1, false, Variant(std::string()));
    EXPECT_EQ(host::printer().deviceName(), queue);
    doc_->PrintDoc(1, 1, 1, false, Variant(std::string(host::kPdfPrinterName)));
    EXPECT_EQ(host::printer().deviceName(), host::kPdfPrinterName);
    EXPECT_EQ(windows_.requests.size(), 3u);
}

TEST_F(PrintDocTest, TheJobGetsTheFinishedFileTheRangeAndThePageSize) {
    doc_->let_PageWidth(11);
    doc_->let_PageHeight(8.5);
    doc_->PrintDoc(2, 3, 7, true, {});
    ASSERT_EQ(windows_.requests.size(), 1u);
    const PrintRequest& r = windows_.requests[0];
    EXPECT_EQ(r.documentPath, object_->documentPath().string());
    EXPECT_EQ(r.fromPage, 2);
    EXPECT_EQ(r.toPage, 3);
    EXPECT_EQ(r.copies, 7);
    EXPECT_TRUE(r.collate);
    EXPECT_EQ(r.pageWidth, 11.0f);
    EXPECT_EQ(r.pageHeight, 8.5f);
    EXPECT_TRUE(DocumentReader(r.documentPath).isFinished());
}

TEST_F(PrintDocTest, AWidePagePrintsLandscapeOnLetterPaper) {
    QTemporaryDir out;
    const QString pdf = out.filePath("printed.pdf");
    host::printer().setOutputFile(pdf);
    windows_.printForReal = true;
    doc_->let_PageWidth(11);
    doc_->let_PageHeight(8.5);
    doc_->PrintDoc(2, 3, 1, false, {});
    const auto pages = printertest::readPdf(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_GT(pages[0].widthPt, pages[0].heightPt);
    EXPECT_EQ(host::printer().paperSize(), int(host::PaperCode::Letter));
    EXPECT_EQ(host::printer().orientation(), host::Orientation::Landscape);
    EXPECT_EQ(host::mousePointer(), host::MousePointer::Default);
    // The object goes on with the document after printing it.
    doc_->DrawLine(1, 1, 3, 3);
}

} // namespace
} // namespace docuvel::print
