#pragma once
// The permit report of a project: its calculation by the current editions laid out as letter pages
// of texts, rules and shades, as plain data. The report commands draw these pages through the
// component; tests read them without it.
//
// Positions are in inches from the corner of the printable area, where every printer starts
// drawing; a letter page has 8 × 10.5 inches of it (a quarter inch is left on each side). A text's
// y is its base line.
//
// What the pages hold, in order: the header (job, address, owner, permit, notes, edition, date,
// preparer with company and license number); the results of the Standard and Optional methods side
// by side, the one chosen shaded, with the existing dwelling (220.83) and measured demand (220.87)
// results against the existing service where the project has them, and the conditions of the
// conductor sizes; the dwelling and its loads as entered; every step of every method with its
// section; the readings the steps applied; the warnings; a line to sign; and on every page a
// footer with "Page N of M".

#include "program/core/editions/Calculation.h"
#include "program/core/editions/MethodNames.h"
#include "program/core/reports/ReportText.h"
#include "program/core/settings/ProjectPreferences.h"

#include <QDate>

#include <string>
#include <string_view>
#include <vector>

namespace ampleton {

inline constexpr double kPrintableWidth = 8.0;   // inches: 8.5 less a quarter inch each side
inline constexpr double kPrintableHeight = 10.5; // 11 less a quarter inch each side

// The report's name, its first line and the start of its document title.
inline constexpr std::string_view kPermitReportName = "Service Load Calculation";
// The longest document title the component keeps.
inline constexpr std::size_t kDocumentTitleCharacters = 50;

// "Service Load Calculation – Smith residence": the preview's caption, the PDF's title and the
// print job's name; a long job name is cut with "…" to the 50 characters of a document title.
std::string permitReportTitle(const editions::Project& project);

// Which part of the report an item belongs to.
enum class ReportPart {
    Header,   // title, edition, date
    Job,      // the job fields, preparer and notes
    Results,  // the methods side by side, the chosen one, the existing service
    Dwelling, // areas, circuits, service
    Loads,    // the loads as entered
    Standard, // the steps of each method
    Optional,
    Existing,
    Measured,
    Readings, // the readings the steps applied
    Warnings,
    Signature,
    Footer,
};

enum class TextAlign { Left, Right };

struct PageText {
    ReportPart part = ReportPart::Header;
    double x = 0;     // the left end, or the right end of a text aligned right
    double y = 0;     // the base line
    std::string text; // UTF-8, printed as written
    ReportFont font;
    TextAlign align = TextAlign::Left;
    bool muted = false; // grey: labels and column heads
    double width = 0;   // as measured

    double left() const { return align == TextAlign::Left ? x : x - width; }
    double right() const { return align == TextAlign::Left ? x + width : x; }
    friend bool operator==(const PageText&, const PageText&) = default;
};

struct PageRule {
    ReportPart part = ReportPart::Header;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float penWidth = 0.5f; // points
    friend bool operator==(const PageRule&, const PageRule&) = default;
};

// A light grey band behind texts: the chosen method's column.
struct PageShade {
    ReportPart part = ReportPart::Results;
    double left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PageShade&, const PageShade&) = default;
};

// Drawn in this order: shades, rules, texts.
struct ReportPage {
    std::vector<PageShade> shades;
    std::vector<PageRule> rules;
    std::vector<PageText> texts;
};

struct PermitReportLayout {
    std::string title; // permitReportTitle
    std::vector<ReportPage> pages;
};

// The method the report marks as chosen: of Standard and Optional the one with the smaller net
// computed load, Standard when both are equal (220.82 is optional: the Standard method stands
// unless the Optional one gives less).
editions::Method chosenMethod(const editions::Calculation& calculation);

// "fits", or "over by 12 A".
std::string existingServiceCheck(std::int64_t amperes, double existingRating);

// The pages of the report of `project`, calculated as `calculation`, prepared by `preparedBy` on
// `date`. The preparer's name is the project's own "prepared by" when the preferences name nobody.
PermitReportLayout layOutPermitReport(const editions::Project& project,
                                      const editions::Calculation& calculation,
                                      const ProjectPreferences& preparedBy, const QDate& date,
                                      TextMeasure& measure);

} // namespace ampleton
