// The print job and its window, and PrintDoc: on the built-in PDF printer (which makes no copies
// of its own) and through the CUPS PDF queue, read back page by page.

#include "component/document/DocumentWindows.h"
#include "component/document/Docuvel.h"
#include "component/document/ErrorTexts.h"
#include "component/print/PrintJob.h"
#include "component/print/PrintWindow.h"
#include "component/print/tests/PrintTestSupport.h"
#include "component/server/RendererMessageBox.h"
#include "platform/host/Pointer.h"
#include "platform/printer/Printer.h"
#include "platform/testing/CupsQueue.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace docuvel::print {
namespace {

using test::numberedPages;
using test::pagesByInk;

class PrintJobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::usePrivateTemporaryFolder();
        testsupport::widgetApplication();
        host::setPrinterSources(host::PrinterSources::All);
        setRendererMessageSink(&showRendererMessageBox);
    }
    void SetUp() override {
        ASSERT_TRUE(host::printer().select(host::kPdfPrinterName));
        output_ = out_.filePath("printed.pdf");
        host::printer().setOutputFile(output_);
    }
    void TearDown() override {
        host::printer().killDoc();
        EXPECT_EQ(test::leftInTemporaryFolder(), QStringList());
        EXPECT_FALSE(PrintWindow::loaded());
        EXPECT_EQ(host::mousePointer(), host::MousePointer::Default);
    }

    // Runs a job; `onPage` sees the window after every page handed to the printer.
    void run(const std::string& path, int from, int to, bool collate, int copies,
             std::function<void(PrintWindow&, int)> onPage = {}) {
        PrintWindow& window = PrintWindow::instance();
        window.onPagePrinted = [&window, this, onPage](int done) {
            blocks_.push_back(window.progressBar().filledBlocks());
            captions_.push_back(window.windowTitle());
            if (onPage)
                onPage(window, done);
        };
        startPrintJob(path, std::int16_t(from), std::int16_t(to), collate, std::int16_t(copies));
    }

    bool printed() const { return QFile::exists(output_); }

    QTemporaryDir out_;
    QString output_;
    host::ScriptedDialogs dialogs_;
    std::vector<int> blocks_;
    QStringList captions_;
};

TEST(ProgressBlocks, CountAndFillFollowTheBarsWidth) {
    struct Case {
        int width;
        bool bordered;
        int count;
    };
    for (const Case c : {Case{206, true, 20}, Case{105, false, 11}, Case{104, false, 10},
                         Case{100, false, 10}, Case{36, true, 3}})
        EXPECT_EQ(progressBlockCount(c.width, c.bordered), c.count) << c.width;
    EXPECT_EQ(progressBlocksFilled(20, 50), 10);
    EXPECT_EQ(progressBlocksFilled(20, 66), 13);
    EXPECT_EQ(progressBlocksFilled(11, 100), 11);
}

TEST_F(PrintJobTest, TheBarDrawsHalfAsTenBlocksThatStay) {
    ProgressBar bar;
    ASSERT_EQ(bar.contentsRect().width(), 206);
    drawProgress(bar, 50);
    drawProgress(bar, 20);
    EXPECT_EQ(bar.filledBlocks(), 10);
    // Count the blocks the user sees along the bar's middle row, inside its border.
    const QImage image = bar.grab().toImage();
    const QRgb ink = bar.palette().color(QPalette::WindowText).rgb();
    int blocks = 0;
    bool inBlock = false;
    for (int x = 1; x < image.width() - 1; ++x) {
        const bool isInk = image.pixel(x, image.height() / 2) == ink;
        blocks += isInk && !inBlock;
        inBlock = isInk;
    }
    EXPECT_EQ(blocks, 10);
}

TEST_F(PrintJobTest, PressButtonEffectShowsTheButtonSunkenThenRaised) {
    PictureButton button(QPixmap(16, 16));
    button.resize(30, 30);
    std::vector<PictureButton::Look> painted;
    struct Watch : QObject {
        PictureButton* b;
        std::vector<PictureButton::Look>* looks;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                looks->push_back(b->look());
            return false;
        }
    } watch;
    watch.b = &button;
    watch.looks = &painted;
    button.installEventFilter(&watch);
    button.show();
    testsupport::settle();
    painted.clear();
    PressButtonEffect(button);
    EXPECT_EQ(painted, (std::vector{PictureButton::Look::Sunken, PictureButton::Look::Raised}));
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(29, 29), qRgb(128, 128, 128));
}

TEST_F(PrintJobTest, ThePointerIsTheHourglassOverTheWindowAndPlainOverStop) {
    PrintWindow& window = PrintWindow::instance();
    window.show();
    auto moveOver = [](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    };
    moveOver(&window.progressBar());
    EXPECT_EQ(host::mousePointer(), host::MousePointer::Hourglass);
    moveOver(&window.stopButton());
    EXPECT_EQ(host::mousePointer(), host::MousePointer::Default);
    moveOver(&window);
    EXPECT_EQ(host::mousePointer(), host::MousePointer::Hourglass);
    host::setMousePointer(host::MousePointer::Default);
    PrintWindow::unload();
}

TEST_F(PrintJobTest, CollatedPrintsWholeSetsAndReachesAHundredPercent) {
    auto doc = numberedPages(4);
    run(doc->path(), 2, 4, true, 2);
    ASSERT_TRUE(printed());
    EXPECT_EQ(pagesByInk(output_), (std::vector{2, 3, 4, 2, 3, 4}));
    EXPECT_EQ(blocks_, (std::vector{3, 6, 10, 13, 16, 20}));
    EXPECT_EQ(captions_.value(0), "Printing to PDF File");
}

TEST_F(PrintJobTest, UncollatedOneCopyPrintsTheRangeOnceWithoutAQuestion) {
    auto doc = numberedPages(4);
    run(doc->path(), 2, 4, false, 1);
    EXPECT_TRUE(dialogs_.messages.empty());
    ASSERT_TRUE(printed());
    EXPECT_EQ(pagesByInk(output_), (std::vector{2, 3, 4}));
    // The second page sent is 66 %.
    EXPECT_EQ(blocks_, (std::vector{6, 13, 20}));
}

TEST_F(PrintJobTest, APrinterRefusingCopiesAsksAndYesPrintsOneCopy) {
    auto doc = numberedPages(4);
    dialogs_.messageAnswers = {host::MsgAnswer::Yes};
    run(doc->path(), 2, 4, false, 2);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    const host::MessageBoxRequest& asked = dialogs_.messages[0];
    EXPECT_EQ(asked.title, "Multiple Copies Not Allowed!");
    EXPECT_EQ(asked.text, "Some printers cannot print more than one copy at a time (typically fax "
                          "drivers). Continuing to print will adjust the copy count to 1.\r\r"
                          "Continue?");
    EXPECT_EQ(asked.icon, host::MsgIcon::Question);
    EXPECT_EQ(asked.buttons, host::MsgButtons::YesNo);
    ASSERT_TRUE(printed());
    EXPECT_EQ(pagesByInk(output_), (std::vector{2, 3, 4}));
    EXPECT_EQ(host::printer().copies(), 1);
}

TEST_F(PrintJobTest, NoToTheCopiesQuestionPrintsNothing) {
    auto doc = numberedPages(2);
    dialogs_.messageAnswers = {host::MsgAnswer::No};
    run(doc->path(), 1, 2, false, 3);
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(blocks_.empty());
    EXPECT_FALSE(host::printer().documentOpen());
    EXPECT_FALSE(printed());
}

TEST_F(PrintJobTest, TheJobTurnsEveryPageOfAWideDocumentLandscape) {
    auto doc = numberedPages(2, 11.0f, 8.5f);
    host::printer().setOrientation(host::Orientation::Portrait);
    run(doc->path(), 1, 2, true, 1,
        [](PrintWindow&, int) { host::printer().setOrientation(host::Orientation::Portrait); });
    ASSERT_TRUE(printed());
    const auto pages = printertest::readPdf(output_);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages)
        EXPECT_TRUE(page.landscape());
}

TEST_F(PrintJobTest, StopDuringPageTwoOfFiveSendsNothingInEitherPath) {
    for (const bool collate : {false, true}) {
        SCOPED_TRACE(collate ? "collated" : "uncollated");
        auto doc = numberedPages(5);
        blocks_.clear();
        bool stopped = false;
        run(doc->path(), 1, 5, collate, 1, [&](PrintWindow& window, int done) {
            if (done == 2) {
                testsupport::click(&window.stopButton());
                stopped = window.stopRequested() && !window.isVisible();
            }
        });
        EXPECT_TRUE(stopped);
        EXPECT_EQ(blocks_.size(), 2u);
        EXPECT_FALSE(host::printer().documentOpen());
        EXPECT_FALSE(printed());
    }
}

TEST_F(PrintJobTest, AJobAskedForWhileOneRunsIsRefused) {
    auto doc = numberedPages(3);
    run(doc->path(), 1, 3, false, 1, [&](PrintWindow&, int done) {
        if (done == 1)
            startPrintJob(doc->path(), 1, 1, false, 1);
    });
    ASSERT_TRUE(printed());
    EXPECT_EQ(pagesByInk(output_), (std::vector{1, 2, 3}));
}

TEST_F(PrintJobTest, AVanishedOrDamagedDocumentEndsTheJobWithTheRenderersMessage) {
    struct Case {
        const char* name;
        std::function<std::string(test::TestDocument&)> prepare;
        const char* title;
    };
    const Case cases[] = {
        {"vanished", [](test::TestDocument&) { return std::string("/nonexistent/gone.doc"); },
         "Document Deleted or Moved!"},
        // Pages 1 and 2 are fine; page 3 holds a record code the format does not have.
        {"damaged",
         [](test::TestDocument& doc) {
             doc.newPage().record(std::int16_t(5000));
             return doc.path();
         },
         "Unknown Document Error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = numberedPages(2);
        const std::string path = c.prepare(*doc);
        dialogs_.messages.clear();
        run(path, 1, path == doc->path() ? 3 : 1, false, 1);
        ASSERT_EQ(dialogs_.messages.size(), 1u);
        EXPECT_EQ(dialogs_.messages[0].title, c.title);
        EXPECT_FALSE(host::printer().documentOpen());
        EXPECT_FALSE(printed());
    }
}

// ---- through the CUPS PDF queue ----

class CupsPrintJobTest : public PrintJobTest {
protected:
    void SetUp() override {
        REQUIRE_CUPS_QUEUE(printertest::cupsPdfQueue());
        ASSERT_TRUE(host::printer().select(printertest::cupsPdfQueue()));
    }
    // cups-pdf names its file after the job's title, here the document's file name.
    static QString titleOf(const std::string& path) {
        return QString::fromStdString(std::filesystem::path(path).filename().string());
    }
};

TEST_F(CupsPrintJobTest, CollatedSetsArriveInOrder) {
    auto doc = numberedPages(4);
    // A count left by an earlier job does not multiply the sets.
    host::printer().setCopies(3);
    run(doc->path(), 2, 4, true, 2);
    const auto file = printertest::printedFile(titleOf(doc->path()));
    ASSERT_TRUE(file);
    EXPECT_EQ(pagesByInk(*file), (std::vector{2, 3, 4, 2, 3, 4}));
    EXPECT_EQ(printertest::jobCopies(printertest::findJob(titleOf(doc->path()))->id), 1);
}

TEST_F(CupsPrintJobTest, UncollatedCopiesAreMadeByThePrinter) {
    auto doc = numberedPages(4);
    run(doc->path(), 2, 4, false, 2);
    EXPECT_TRUE(dialogs_.messages.empty());
    const auto file = printertest::printedFile(titleOf(doc->path()));
    ASSERT_TRUE(file);
    const auto job = printertest::findJob(titleOf(doc->path()));
    ASSERT_TRUE(job);
    EXPECT_EQ(printertest::jobCopies(job->id), 2);
    EXPECT_EQ(pagesByInk(*file), (std::vector{2, 3, 4}));
}

TEST_F(CupsPrintJobTest, ALandscapeDocumentPrintsLandscape) {
    auto doc = numberedPages(1, 11.0f, 8.5f);
    printDocument({doc->path(), 1, 1, 1, false, 11.0f, 8.5f});
    const auto file = printertest::printedFile(titleOf(doc->path()));
    ASSERT_TRUE(file);
    const auto pages = printertest::readPdf(*file);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].landscape());
}

TEST_F(CupsPrintJobTest, AJobStoppedDuringPageTwoOfFiveLeavesNoJobInTheQueue) {
    auto doc = numberedPages(5);
    run(doc->path(), 1, 5, false, 1, [](PrintWindow& window, int done) {
        if (done == 2)
            testsupport::click(&window.stopButton());
    });
    EXPECT_EQ(blocks_.size(), 2u);
    EXPECT_TRUE(printertest::jobsTitled(titleOf(doc->path())).empty());
}

} // namespace
} // namespace docuvel::print
