// The permit report through the component, as the window and the command line print it: what the
// document saved, the PDF the built-in printer wrote, the preview and the print dialog.

#include "program/core/reports/PermitReportCommands.h"

#include "component/document/DocumentFile.h"
#include "platform/printer/Printer.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/PdfReadBack.h"
#include "platform/testing/RegisteredLibrary.h"
#include "platform/testing/WindowTesting.h"
#include "platform/text/cp1252.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/ProjectFile.h"
#include "program/core/reports/ReportDate.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace ampleton {
namespace {

using namespace editions;

// Checks the permit report end to end through the document component and the platform printer. One
// test computes a layout from a fixture project, draws it into a component document, saves it,
// reads it back record by record and compares it with the layout. The others export a PDF,
// preview, and print through the dialog, then read the PDF text back. The suite registers the
// component library and limits printer sources to PDF once; each test pins the report date and
// works in its own temporary directory under the fixture root named by EDITIONS_TEST_DATA.
const std::string kProjects = EDITIONS_TEST_DATA;

// If the read yields something other than a Project, this records a nonfatal failure naming the
// file and returns an empty Project, so later assertions fail instead of std::get throwing.
Project fixture(const std::string& name) {
    auto read = readProjectFile(kProjects + "/" + name);
    EXPECT_TRUE(std::holds_alternative<Project>(read)) << name;
    return std::holds_alternative<Project>(read) ? std::get<Project>(read) : Project{};
}

// Fills the preparer, company and license number, so the report prints its preparer fields from
// these preferences.
ProjectPreferences preparer() {
    ProjectPreferences p;
    p.preparer = "Pat Sparks";
    p.company = "Sparks Electric LLC";
    p.licenseNumber = "EC-0042";
    return p;
}

// One text as the document holds it, with the font in force.
struct DrawnText {
    // The 1-based page number, matching the test's p + 1.
    int page = 1;
    // Position as stored in the text record; the first test compares it with layout coordinates
    // within 1e-4.
    float x = 0, y = 0;
    // Raw codes from the text record; the first test expects 1 for left-aligned texts and 3
    // otherwise, with baseLine always 4.
    std::int16_t alignment = 0, baseLine = 0;
    std::string text; // UTF-8
    // Face after faceOf, so "Arial" is compared as a name rather than as the record's code.
    std::string font;
    float size = 0;
    bool bold = false;
    // Nonzero is read as muted by the first test, and zero as not muted.
    std::int32_t colour = 0;
};

// Everything drawn in a saved document: every text with its font, plus counts of line and
// rectangle records, which are matched against the layout's rules and shades.
struct Drawn {
    std::vector<DrawnText> texts;
    int lines = 0, rectangles = 0;
};

// The font record names Arial by its one-byte code.
std::string faceOf(std::string_view name) {
    // Any other name is converted from Windows-1252 to UTF-8.
    return name == "\xAF" ? "Arial" : cp1252::toUtf8(name);
}

// Walks every page's records in order, and a Font record sets the font for the texts after it on
// that page. Pen and Fill records are accepted and ignored, while any other record code fails the
// test, so a new kind of record drawn by the report must be handled here.
Drawn drawnItems(const std::filesystem::path& path) {
    docuvel::DocumentReader reader(path);
    Drawn drawn;
    for (int page = 1; page <= reader.pageCount(); ++page) {
        // Reset at each page, so a text drawn before any font record on a page gets a default font
        // and not the previous page's font.
        docuvel::FontRecord font;
        for (const docuvel::Record& r : reader.readPage(page)) {
            switch (docuvel::RecordCode(r.code)) {
            case docuvel::RecordCode::Font:
                font = r.as<docuvel::FontRecord>();
                break;
            case docuvel::RecordCode::Text: {
                const auto t = r.as<docuvel::TextRecord>();
                // Bold is taken from a style string equal to "b" exactly, and the text is
                // converted to UTF-8 so it compares with the layout's strings.
                drawn.texts.push_back({page, t.x, t.y, t.alignment, t.baseLine,
                                       cp1252::toUtf8(t.text), faceOf(font.name), font.size,
                                       font.style == "b", font.colour});
                break;
            }
            case docuvel::RecordCode::Line:
                ++drawn.lines;
                break;
            case docuvel::RecordCode::Rectangle:
                ++drawn.rectangles;
                break;
            case docuvel::RecordCode::Pen:
            case docuvel::RecordCode::Fill:
                break;
            default:
                ADD_FAILURE() << "unexpected record " << r.code << " on page " << page;
            }
        }
    }
    return drawn;
}

class PermitReportCommandsTest : public ::testing::Test {
protected:
    // Runs once for the suite: the widget application is created before any window or printer is
    // used, printer sources are limited to PDF, and the component library is registered. A failed
    // registration ends the setup.
    static void SetUpTestSuite() {
        testsupport::widgetApplication();
        host::setPrinterSources(host::PrinterSources::PdfOnly);
        registry_ = std::make_unique<testsupport::RegisteredLibrary>(DV40032_LIBRARY);
        ASSERT_TRUE(registry_->registered());
    }
    // Releases the library registration after the last test.
    static void TearDownTestSuite() { registry_.reset(); }
    // Pins the report date so dated texts match the fixed date the PDF test looks for; TearDown
    // clears it with nullopt so nothing after this suite sees it.
    void SetUp() override { setReportDate(QDate(2026, 3, 5)); }
    void TearDown() override { setReportDate(std::nullopt); }

    // A file in this test's temporary directory, which goes away with the fixture.
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

    static inline std::unique_ptr<testsupport::RegisteredLibrary> registry_;
    QTemporaryDir dir_;
};

// Every text of the layout is drawn on its page where the layout puts it, in its font; the
// shade and the rules go with it.
TEST_F(PermitReportCommandsTest, TheDocumentHoldsThePagesAsLaidOut) {
    Project project = fixture("full.ampl");
    project.edition = Edition::Nec2023;
    TextMeasure measure;
    // Layout and drawing share one TextMeasure so positions computed for the layout are the ones
    // drawn.
    const PermitReportLayout layout =
        layOutPermitReport(project, calculate(project), preparer(), reportDate(), measure);
    // At least two pages, so the page-by-page match crosses a page break.
    ASSERT_GE(layout.pages.size(), 2u);

    auto doc = createDocuvel();
    drawPermitReport(*doc, ReportOutput::Print, layout, measure);
    const std::string saved = path("report.dvd");
    doc->SaveDoc(saved, com::Variant(true));
    doc.reset();

    docuvel::DocumentReader reader(saved);
    EXPECT_EQ(reader.pageCount(), int(layout.pages.size()));
    // A letter page in inches: 8.5 by 11.
    EXPECT_EQ(reader.header().pageWidth, 8.5f);
    EXPECT_EQ(reader.header().pageHeight, 11.0f);
    EXPECT_EQ(cp1252::toUtf8(docuvel::documentInformation(reader.header()).title), layout.title);

    const Drawn drawn = drawnItems(saved);
    std::size_t texts = 0, rules = 0, shades = 0;
    // Each layout text must have a drawn text on the same 1-based page with the same string at the
    // same position within 1e-4, and in the layout's font, size, weight and muting.
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        rules += layout.pages[p].rules.size();
        shades += layout.pages[p].shades.size();
        for (const PageText& t : layout.pages[p].texts) {
            ++texts;
            const auto found =
                std::find_if(drawn.texts.begin(), drawn.texts.end(), [&](const DrawnText& d) {
                    return d.page == int(p + 1) && d.text == t.text &&
                           std::abs(d.x - float(t.x)) < 1e-4f && std::abs(d.y - float(t.y)) < 1e-4f;
                });
            ASSERT_NE(found, drawn.texts.end()) << "page " << p + 1 << ": " << t.text;
            EXPECT_EQ(found->alignment, t.align == TextAlign::Left ? 1 : 3);
            EXPECT_EQ(found->baseLine, 4);
            EXPECT_EQ(found->font, "Arial");
            EXPECT_EQ(found->size, t.font.size);
            EXPECT_EQ(found->bold, t.font.bold);
            EXPECT_EQ(found->colour != 0, t.muted);
        }
    }
    // Equal totals mean no text, line or rectangle is drawn beyond what the layout holds.
    EXPECT_EQ(drawn.texts.size(), texts);
    EXPECT_EQ(std::size_t(drawn.lines), rules);
    EXPECT_EQ(std::size_t(drawn.rectangles), shades);
}

// A job name, notes and a load name holding "##", "@@" and "::" print as typed: the component
// is given runs without a placeholder, side by side.
TEST_F(PermitReportCommandsTest, PlaceholderMarksInTheUsersTextsStayLiteral) {
    Project project = fixture("annex-d1a.ampl");
    project.job.name = "Lot ##12 @@ 10::30";
    project.job.notes = "Meter ## 4471; read 7/1 @@ 08::15";
    project.loads[0].name = "Range ## 2";
    TextMeasure measure;
    const PermitReportLayout layout =
        layOutPermitReport(project, calculate(project), preparer(), reportDate(), measure);
    auto doc = createDocuvel();
    drawPermitReport(*doc, ReportOutput::Print, layout, measure);
    const std::string saved = path("marks.dvd");
    doc->SaveDoc(saved, com::Variant(true));
    doc.reset();

    const Drawn drawn = drawnItems(saved);
    // No drawn text, from any part of the report, may contain a placeholder mark.
    for (const DrawnText& d : drawn.texts)
        for (const char* mark : {"##", "@@", "::"})
            EXPECT_EQ(d.text.find(mark), std::string::npos) << d.text;
    // The runs of one text stand on its line, each where the one before it ends.
    for (const std::string& expected :
         {project.job.name, project.job.notes, project.loads[0].name}) {
        const std::vector<std::string> runs = literalRuns(expected);
        // The typed text must split into several runs, or the side-by-side check below would prove
        // nothing.
        ASSERT_GT(runs.size(), 1u);
        const auto first = std::find_if(drawn.texts.begin(), drawn.texts.end(),
                                        [&](const DrawnText& d) { return d.text == runs[0]; });
        ASSERT_NE(first, drawn.texts.end()) << expected;
        std::string before;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Runs are expected as consecutive drawn texts, starting from the first text equal to
            // run 0.
            const DrawnText& d = *(first + std::ptrdiff_t(i));
            EXPECT_EQ(d.text, runs[i]);
            EXPECT_EQ(d.y, first->y);
            // Run i starts at the first run's x plus the measured width of runs 0 to i-1 joined,
            // in the run's font; run 0 has an empty prefix and so stands exactly at the first x.
            EXPECT_NEAR(d.x, first->x + measure.width(before, {d.size, d.bold}), 1e-4);
            before += runs[i];
        }
    }

    // Printed, they read as typed.
    const std::string pdf = path("marks.pdf");
    // nullopt means the export succeeded.
    ASSERT_EQ(exportPermitReportPdf(project, preparer(), pdf), std::nullopt);
    const auto pages = printertest::readPdf(QString::fromStdString(pdf));
    ASSERT_FALSE(pages.empty());
    // For the note, only its opening words are sought; all three must appear with their marks
    // intact.
    for (const char* typed : {"Lot ##12 @@ 10::30", "Meter ## 4471", "Range ## 2"})
        EXPECT_TRUE(pages[0].text.contains(QString::fromUtf8(typed))) << typed;
}

// The PDF holds every page, the edition, the job, the results and the fixed date; the current
// printer is as it was.
TEST_F(PermitReportCommandsTest, ExportPdfPrintsEveryPageAndKeepsTheCurrentPrinter) {
    const Project project = fixture("annex-d2a.ampl");
    const Calculation calc = calculate(project);
    // Sets a current printer state of its own, with the PDF printer, another output file and
    // landscape, which the export must leave as it found it.
    ASSERT_TRUE(host::printer().select(QString::fromLatin1(host::kPdfPrinterName)));
    host::printer().setOutputFile(QStringLiteral("/tmp/elsewhere.pdf"));
    host::printer().setOrientation(host::Orientation::Landscape);

    const std::string pdf = path("d2a.pdf");
    ASSERT_EQ(exportPermitReportPdf(project, preparer(), pdf), std::nullopt);
    EXPECT_EQ(host::printer().deviceName(), QString::fromLatin1(host::kPdfPrinterName));
    EXPECT_EQ(host::printer().outputFile(), QStringLiteral("/tmp/elsewhere.pdf"));
    EXPECT_EQ(host::printer().orientation(), host::Orientation::Landscape);
    // Restores portrait, since host::printer() keeps its state after this test.
    host::printer().setOrientation(host::Orientation::Portrait);

    TextMeasure measure;
    const auto layout = layOutPermitReport(project, calc, preparer(), reportDate(), measure);
    const auto pages = printertest::readPdf(QString::fromStdString(pdf));
    // One PDF page for each layout page of the same project and date.
    ASSERT_EQ(pages.size(), layout.pages.size());
    QString all;
    for (const auto& page : pages) {
        // 612 by 792 points is 8.5 by 11 inches at 72 points per inch, within 1 point.
        EXPECT_NEAR(page.widthPt, 612, 1);
        EXPECT_NEAR(page.heightPt, 792, 1);
        all += page.text;
    }
    for (const std::string& expected :
         {std::string("NEC 2023"), project.job.name, std::string("March 5, 2026"),
          formatVa(calc.standard.netLoad), formatVa(calc.optional.netLoad), std::string("90 A"),
          std::string("Pat Sparks"), std::string("Page 1 of ") + std::to_string(pages.size())})
        EXPECT_TRUE(all.contains(QString::fromStdString(expected))) << expected;
}

TEST_F(PermitReportCommandsTest, AnInvalidProjectEndsWithItsProblemAndPrintsNothing) {
    Project project = fixture("annex-d1a.ampl");
    // A negative VA makes the project invalid.
    project.loads[1].va = -5;
    const std::string pdf = path("invalid.pdf");
    const CommandError error = exportPermitReportPdf(project, preparer(), pdf);
    ASSERT_TRUE(error);
    // The error carries the first validation problem's text, and no file is written.
    EXPECT_EQ(error->description, validateProject(project).front().text());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    // Printing the same invalid project also returns an error.
    EXPECT_TRUE(printPermitReport(project, preparer()));
}

// The preview shows the report under its title; the print dialog prints every page.
TEST_F(PermitReportCommandsTest, PreviewAndPrintWithTheDialog) {
    const Project project = fixture("annex-d1a.ampl");
    QString caption;
    {
        // Handles the next modal window, the preview: it records the caption and closes the window
        // so previewPermitReport can return.
        testsupport::NextModalWindow modal([&](QWidget& window) {
            caption = window.windowTitle();
            window.close();
        });
        EXPECT_EQ(previewPermitReport(project, preparer()), std::nullopt);
        EXPECT_TRUE(modal.ran());
    }
    EXPECT_EQ(caption.toStdString(), permitReportTitle(project));

    const std::string pdf = path("dialog.pdf");
    ASSERT_TRUE(host::printer().select(QString::fromLatin1(host::kPdfPrinterName)));
    host::printer().setOutputFile(QString::fromStdString(pdf));
    {
        // Presses OK in the print dialog, so the report goes to the PDF file set on the printer
        // above.
        testsupport::NextModalWindow modal(
            [](QWidget& window) { testsupport::click(testsupport::button(window, "OK")); });
        EXPECT_EQ(printPermitReportWithDialog(project, preparer()), std::nullopt);
    }
    // Clears the output file so later printing does not write into this test's file.
    host::printer().setOutputFile({});
    const auto pages = printertest::readPdf(QString::fromStdString(pdf));
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].text.contains(QString::fromStdString(project.job.name)));
}

} // namespace
} // namespace ampleton
