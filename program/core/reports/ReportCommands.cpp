#include "program/core/reports/ReportCommands.h"

#include "component/typelib/Docuvel40.h"
#include "packaging/InstallLayout.h"
#include "platform/com/ClassLoader.h"
#include "program/core/reports/ReportDate.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <filesystem>

namespace ampleton {

namespace {

using docuvel::_Docuvel;

// Positions in inches from the top-left corner of the page.
constexpr float kLeft = 0.75f;
constexpr float kRuleRight = 7.00f;
constexpr double kLineStep = 0.15;
constexpr float kPageHeight = 11;
constexpr float kPageWidth = 8.5f;
constexpr std::string_view kFontName = "Courier New";
constexpr std::int16_t kPreviewToolbarLocation = 2;
constexpr std::int16_t kPreviewInitialZoom = 80;
constexpr std::int32_t kPreviewBackColor = 16776960; // cyan
constexpr std::int32_t kNavy = 8388608;

// Header block: the four lines, the rule under them and the date beside the first.
constexpr float kHeaderLineY[] = {0.10f, 0.25f, 0.40f, 0.55f};
constexpr float kHeaderRuleY = 0.70f;
constexpr float kPreparedX = 5.00f;
constexpr double kBodyStartWithHeader = 0.85;
constexpr double kBodyStartPreview = 0;
constexpr double kBodyStartPrint = 0.2;

constexpr float kTitleSize = 12;
constexpr float kBodySize = 10;
constexpr double kTitleY = 0.50;

void setPreviewOptions(_Docuvel& doc) {
    doc.let_PreviewSaveOpenButtons(false);
    doc.let_PreviewDocInfoButton(false);
    doc.let_PreviewToolbarLocation(kPreviewToolbarLocation);
    doc.let_PreviewInitialZoom(kPreviewInitialZoom);
    doc.let_PreviewBackColor(kPreviewBackColor);
}

// The title names the printed document too: the PDF's title and the job in the printer's queue.
void setPage(_Docuvel& doc, std::string_view title) {
    doc.let_PageHeight(kPageHeight);
    doc.let_PageWidth(kPageWidth);
    doc.let_FontName(std::string(kFontName));
    doc.let_Title(std::string(title));
}

com::Variant printerArgument(const std::optional<std::string>& printerName) {
    return printerName ? com::Variant(*printerName) : com::Variant();
}

} // namespace

com::Ptr<_Docuvel> createDocuvel() {
    const auto object = com::createObject(
        docuvel::kDocuvelClassName,
        install::locateLibrary(QCoreApplication::applicationDirPath().toStdString(),
                               docuvel::kComponentLibraryFile));
    auto doc = object.query<_Docuvel>();
    if (!doc)
        com::raise(com::StandardError::CannotCreateObject, docuvel::kDocuvelClassName);
    return doc;
}

std::string preparedText() {
    return "Prepared: " +
           QLocale::system().toString(reportDate(), QLocale::ShortFormat).toStdString();
}

void drawDwellingReport(_Docuvel& doc, ReportOutput output, const ReportLines& lines,
                        const Settings& settings, std::string_view prepared) {
    setPage(doc, kDwellingReportTitle);
    if (output == ReportOutput::Preview)
        setPreviewOptions(doc);

    double y = output == ReportOutput::Preview ? kBodyStartPreview : kBodyStartPrint;
    if (settings.printHeader == 1) {
        for (std::size_t i = 0; i < settings.headerLines.size(); ++i)
            doc.DrawText(settings.headerLines[i], kLeft, kHeaderLineY[i]);
        doc.DrawLine(kLeft, kHeaderRuleY, kRuleRight, kHeaderRuleY);
        doc.DrawText(std::string(prepared), kPreparedX, kHeaderLineY[0]);
        y = kBodyStartWithHeader;
    }
    for (const std::string& line : lines) {
        y += kLineStep;
        doc.DrawText(line, kLeft, float(y));
    }
}

void setUpReferenceTable(_Docuvel& doc, const ReferenceTableLayout& layout) {
    setPage(doc, layout.documentTitle);
    doc.let_PenColor(kNavy);
    doc.let_FontForeColor(kNavy);
    setPreviewOptions(doc);
}

void drawReferenceTable(_Docuvel& doc, const ReferenceTableLayout& layout,
                        const TableLines& lines) {
    auto isRule = [&](int i) {
        return std::find(layout.rules.begin(), layout.rules.end(), i) != layout.rules.end();
    };
    doc.let_FontSize(kTitleSize);
    doc.DrawText(lines.at(0), kLeft, float(kTitleY));
    doc.let_FontSize(kBodySize);

    const int lastOnFirstPage =
        layout.secondPageFrom ? layout.secondPageFrom - 1 : layout.lastElement;
    double y = kTitleY;
    for (int i = 1; i <= lastOnFirstPage; ++i) {
        y += kLineStep;
        if (isRule(i))
            doc.DrawLine(kLeft, float(y), kRuleRight, float(y));
        else
            doc.DrawText(lines.at(i), kLeft, float(y));
    }
    if (!layout.secondPageFrom)
        return;
    doc.NewPage();
    y = 0;
    for (int i = layout.secondPageFrom; i <= layout.lastElement; ++i) {
        y += kLineStep;
        doc.DrawText(lines.at(i), kLeft, float(y));
    }
}

CommandError previewDwellingReport(const ReportLines& lines) {
    return com::guardCall([&] {
        const auto doc = createDocuvel();
        drawDwellingReport(*doc, ReportOutput::Preview, lines, settings(), preparedText());
        doc->PreviewDoc();
    });
}

CommandError printDwellingReport(const ReportLines& lines,
                                 const std::optional<std::string>& printerName) {
    return com::guardCall([&] {
        const auto doc = createDocuvel();
        drawDwellingReport(*doc, ReportOutput::Print, lines, settings(), preparedText());
        doc->PrintDoc(1, 1, 1, false, printerArgument(printerName));
    });
}

CommandError showReferenceTable(std::string_view key) {
    const ReferenceTableLayout* layout = findReferenceTable(key);
    const auto lines = buildReferenceTable(key);
    if (!layout || !lines)
        return std::nullopt;
    return com::guardCall([&] {
        const auto doc = createDocuvel();
        setUpReferenceTable(*doc, *layout);
        drawReferenceTable(*doc, *layout, *lines);
        doc->PreviewDoc();
    });
}

CommandError printReferenceTable(std::string_view key,
                                 const std::optional<std::string>& printerName) {
    const ReferenceTableLayout* layout = findReferenceTable(key);
    const auto lines = buildReferenceTable(key);
    if (!layout || !lines)
        return std::nullopt;
    return com::guardCall([&] {
        const auto doc = createDocuvel();
        setUpReferenceTable(*doc, *layout);
        drawReferenceTable(*doc, *layout, *lines);
        const std::int16_t pages = layout->secondPageFrom ? 2 : 1;
        doc->PrintDoc(1, pages, 1, false, printerArgument(printerName));
    });
}

} // namespace ampleton
