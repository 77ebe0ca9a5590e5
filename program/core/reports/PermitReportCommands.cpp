#include "program/core/reports/PermitReportCommands.h"

#include "platform/printer/Printer.h"
#include "platform/printer/PrinterErrors.h"
#include "program/core/reports/ReportDate.h"

#include <QString>

#include <filesystem>

namespace ampleton {

namespace {

using docuvel::_Docuvel;
using editions::Project;

constexpr float kPageWidth = 8.5f;
constexpr float kPageHeight = 11;
constexpr std::int16_t kPreviewToolbarTop = 2;
constexpr std::int16_t kPreviewInitialZoom = 100;
constexpr std::int16_t kAlignLeft = 1, kAlignRight = 3;
constexpr std::int16_t kBaseLine = 4;
constexpr std::int16_t kSolidFill = 1;
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kMutedGrey = 0x595959; // RGB(89, 89, 89)
constexpr std::int32_t kShadeGrey = 0xEBEBEB; // RGB(235, 235, 235), the palette's light gray
constexpr std::int32_t kInvalidArgument = 5;  // "Invalid procedure call or argument"

// The font and colour last set on the document, so that each change is set once.
struct FontInForce {
    ReportFont font;
    bool muted = false;
    friend bool operator==(const FontInForce&, const FontInForce&) = default;
};

void drawText(_Docuvel& doc, const PageText& t, TextMeasure& measure) {
    const std::vector<std::string> runs = literalRuns(t.text);
    const auto x = float(t.x), y = float(t.y);
    if (runs.size() == 1) {
        doc.DrawText(runs[0], x, y, t.align == TextAlign::Left ? kAlignLeft : kAlignRight,
                     kBaseLine);
        return;
    }
    std::string before;
    for (const std::string& run : runs) {
        doc.DrawText(run, float(t.left() + measure.width(before, t.font)), y, kAlignLeft,
                     kBaseLine);
        before += run;
    }
}

void drawPage(_Docuvel& doc, const ReportPage& page, TextMeasure& measure) {
    if (!page.shades.empty()) {
        doc.SetPen(0.0f, kShadeGrey);
        doc.SetFill(kSolidFill, kShadeGrey, kShadeGrey);
        for (const PageShade& s : page.shades)
            doc.DrawRectangle(float(s.left), float(s.top), float(s.right), float(s.bottom));
    }
    std::optional<float> pen;
    for (const PageRule& r : page.rules) {
        if (pen != r.penWidth) {
            doc.SetPen(r.penWidth, kBlack);
            pen = r.penWidth;
        }
        doc.DrawLine(float(r.x1), float(r.y1), float(r.x2), float(r.y2));
    }
    std::optional<FontInForce> inForce;
    for (const PageText& t : page.texts) {
        const FontInForce wanted{t.font, t.muted};
        if (inForce != wanted) {
            doc.SetFont(std::string(kReportFace), t.font.size, t.font.bold ? "Bold" : "Plain",
                        t.muted ? kMutedGrey : kBlack);
            inForce = wanted;
        }
        drawText(doc, t, measure);
    }
}

// The pages of a valid project as of today; raises the first problem of an invalid one.
PermitReportLayout layOut(const Project& project, const ProjectPreferences& preparedBy,
                          TextMeasure& measure) {
    if (const auto problems = editions::validateProject(project); !problems.empty())
        com::raise(kInvalidArgument, problems.front().text());
    return layOutPermitReport(project, editions::calculate(project), preparedBy, reportDate(),
                              measure);
}

// A document of the report, drawn for `output`.
com::Ptr<_Docuvel> drawnReport(const Project& project, const ProjectPreferences& preparedBy,
                               ReportOutput output, std::int16_t* pages = nullptr) {
    TextMeasure measure;
    const PermitReportLayout layout = layOut(project, preparedBy, measure);
    auto doc = createDocuvel();
    drawPermitReport(*doc, output, layout, measure);
    if (pages)
        *pages = std::int16_t(layout.pages.size());
    return doc;
}

com::Variant printerArgument(const std::optional<std::string>& printerName) {
    return printerName ? com::Variant(*printerName) : com::Variant();
}

// The application's current printer as it was, restored when the export is done: the printer,
// its file, orientation, copies, collation and paper.
class KeptPrinter {
public:
    KeptPrinter()
        : name_(host::printer().deviceName()), outputFile_(host::printer().outputFile()),
          orientation_(host::printer().orientation()), copies_(host::printer().copies()),
          collate_(host::printer().collate()), paper_(host::printer().paperSize()) {}
    ~KeptPrinter() {
        host::Printer& printer = host::printer();
        com::guardCall([&] {
            if (name_.isEmpty() || !printer.select(name_))
                return;
            printer.setOrientation(orientation_);
            printer.setCopies(copies_);
            printer.setCollate(collate_);
            printer.setPaperSize(paper_);
        });
        printer.setOutputFile(outputFile_);
    }
    KeptPrinter(const KeptPrinter&) = delete;
    KeptPrinter& operator=(const KeptPrinter&) = delete;

private:
    QString name_, outputFile_;
    host::Orientation orientation_;
    int copies_;
    bool collate_;
    int paper_;
};

} // namespace

void drawPermitReport(_Docuvel& doc, ReportOutput output, const PermitReportLayout& layout,
                      TextMeasure& measure) {
    doc.let_PageHeight(kPageHeight);
    doc.let_PageWidth(kPageWidth);
    doc.let_Title(layout.title);
    if (output == ReportOutput::Preview) {
        doc.let_PreviewCaption(layout.title);
        doc.let_PreviewSaveOpenButtons(false);
        doc.let_PreviewDocInfoButton(false);
        doc.let_PreviewToolbarLocation(kPreviewToolbarTop);
        doc.let_PreviewInitialZoom(kPreviewInitialZoom);
    }
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        if (i > 0)
            doc.NewPage();
        drawPage(doc, layout.pages[i], measure);
    }
}

CommandError previewPermitReport(const Project& project, const ProjectPreferences& preparedBy) {
    return com::guardCall(
        [&] { drawnReport(project, preparedBy, ReportOutput::Preview)->PreviewDoc(); });
}

CommandError printPermitReportWithDialog(const Project& project,
                                         const ProjectPreferences& preparedBy) {
    return com::guardCall(
        [&] { drawnReport(project, preparedBy, ReportOutput::Print)->PrintDocWithDialog(); });
}

CommandError printPermitReport(const Project& project, const ProjectPreferences& preparedBy,
                               const std::optional<std::string>& printerName) {
    return com::guardCall([&] {
        std::int16_t pages = 0;
        const auto doc = drawnReport(project, preparedBy, ReportOutput::Print, &pages);
        doc->PrintDoc(1, pages, 1, false, printerArgument(printerName));
    });
}

CommandError exportPermitReportPdf(const Project& project, const ProjectPreferences& preparedBy,
                                   const std::string& pdfPath) {
    return com::guardCall([&] {
        std::int16_t pages = 0;
        const auto doc = drawnReport(project, preparedBy, ReportOutput::Print, &pages);
        const KeptPrinter kept;
        if (!host::printer().select(QString::fromLatin1(host::kPdfPrinterName)))
            host::raisePrinterError(host::PrinterError::NoPrinter,
                                    "the built-in PDF printer is not available");
        host::printer().setOutputFile(
            QString::fromStdString(std::filesystem::absolute(pdfPath).string()));
        doc->PrintDoc(1, pages, 1, false);
    });
}

} // namespace ampleton
