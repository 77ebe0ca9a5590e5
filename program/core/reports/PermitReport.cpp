#include "program/core/reports/PermitReport.h"

#include "platform/text/cp1252.h"
#include "program/core/editions/EditionRules.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/Readings.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <optional>

namespace ampleton {

using namespace editions;

namespace {

// ---- the page ------------------------------------------------------------------------------
// Three quarters of an inch from the sheet's left and right edges.
constexpr double kLeft = 0.5;
constexpr double kRight = 7.5;
constexpr double kTitleY = 0.47;       // page 1's first line
constexpr double kContentTop = 0.25;   // a later page's first line stands one line below
constexpr double kContentBottom = 9.9; // the lowest base line of the body
constexpr double kFooterRuleY = 10.08;
constexpr double kFooterY = 10.25;

constexpr ReportFont kTitleFont{16, true};
constexpr ReportFont kEditionFont{13, true};
constexpr ReportFont kHeadingFont{11, true};
constexpr ReportFont kBody{9, false};
constexpr ReportFont kBodyBold{9, true};
constexpr ReportFont kSmall{8, false};
constexpr ReportFont kSmallBold{8, true};

constexpr double kLine = 0.165; // between the base lines of 9-point lines
constexpr double kSmallLine = 0.145;
constexpr double kHeadingGap = 0.38;  // from the last line to a heading's base line
constexpr double kHeadingRule = 0.06; // below the heading's base line
constexpr double kGap = 0.08;         // between blocks of a part
constexpr double kLabelGap = 0.1;     // between a label and its value

constexpr float kThinPen = 0.5f;
constexpr float kHeavyPen = 1.0f;

constexpr std::string_view kDash = "\u2014"; // a value that does not apply
constexpr std::string_view kEllipsis = "\u2026";

// The part of a font above its base line and below it (Arial), in inches.
double ascent(const ReportFont& f) {
    return 0.905 * f.size / 72;
}
double descent(const ReportFont& f) {
    return 0.212 * f.size / 72;
}

std::string areaValue(double ft2) {
    return formatNumber(ft2) + " ft\u00B2";
}

std::string amperesValue(std::int64_t amperes) {
    return formatNumber(double(amperes)) + " A";
}

std::string sizeValue(std::string_view size) {
    return std::string(size) + " " + std::string(sizeUnit(size));
}

// The first `characters` characters of a UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t characters) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < characters && pos < utf8.size(); ++n)
        cp1252::nextCodePoint(utf8, pos);
    return std::string(utf8.substr(0, pos));
}

// ---- the flow of lines over pages ----------------------------------------------------------

// A text of a row: wrapped to its width from x, or back from x when aligned right.
struct Cell {
    double x = 0;
    double width = 0;
    std::string text;
    ReportFont font = kBody;
    TextAlign align = TextAlign::Left;
    bool muted = false;
};

class Flow {
public:
    explicit Flow(TextMeasure& measure) : measure_(measure) { pages_.emplace_back(); }

    TextMeasure& measure() { return measure_; }
    // The base line of the last line laid out.
    double y() const { return y_; }
    void moveTo(double y) { y_ = y; }
    bool atPageTop() const { return y_ == kContentTop; }

    // Starts a new page unless `height` more below the last line fits on this one.
    void need(double height) {
        if (y_ + height > kContentBottom && !atPageTop())
            newPage();
    }
    void newPage() {
        pages_.emplace_back();
        y_ = kContentTop;
        if (continuation_)
            continuation_();
    }
    // What a page starts with when a part goes on over it (the part's heading and column heads);
    // empty when the part is done.
    void continueWith(std::function<void()> continuation) {
        continuation_ = std::move(continuation);
    }

    void text(ReportPart part, double x, double y, std::string text, const ReportFont& font,
              TextAlign align = TextAlign::Left, bool muted = false) {
        if (text.empty())
            return;
        const double width = measure_.width(text, font);
        page().texts.push_back({part, x, y, std::move(text), font, align, muted, width});
    }
    void rule(ReportPart part, double x1, double x2, double y, float pen = kThinPen) {
        page().rules.push_back({part, x1, y, x2, y, pen});
    }
    void shade(ReportPart part, double left, double top, double right, double bottom) {
        page().shades.push_back({part, left, top, right, bottom});
    }

    // One row of cells, each wrapped to its width, on one page; a row taller than a page breaks
    // between its lines. Returns the base line of the row's first line.
    double row(ReportPart part, const std::vector<Cell>& cells, double step = kLine) {
        std::vector<std::vector<std::string>> lines;
        std::size_t count = 1;
        for (const Cell& c : cells) {
            lines.push_back(measure_.wrap(c.text, c.width, c.font));
            count = std::max(count, lines.back().size());
        }
        const bool whole = double(count) * step <= kContentBottom - kContentTop - step;
        if (whole)
            need(double(count) * step);
        double first = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!whole)
                need(step);
            y_ += step;
            if (i == 0)
                first = y_;
            for (std::size_t c = 0; c < cells.size(); ++c)
                if (i < lines[c].size())
                    text(part, cells[c].x, y_, lines[c][i], cells[c].font, cells[c].align,
                         cells[c].muted);
        }
        return first;
    }

    // A heading in 11-point bold with its basis beside it and a rule under both, kept on a page
    // with `keepWith` inches of what follows.
    void heading(ReportPart part, const std::string& title, const std::string& basis,
                 double keepWith) {
        need(kHeadingGap + kHeadingRule + keepWith);
        y_ = atPageTop() ? kContentTop + ascent(kHeadingFont) : y_ + kHeadingGap;
        text(part, kLeft, y_, title, kHeadingFont);
        if (!basis.empty())
            text(part, kLeft + measure_.width(title, kHeadingFont) + 0.12, y_, basis, kBody,
                 TextAlign::Left, true);
        y_ += kHeadingRule;
        rule(part, kLeft, kRight, y_);
        y_ += 0.02;
    }

    std::vector<ReportPage> take() { return std::move(pages_); }

private:
    ReportPage& page() { return pages_.back(); }

    TextMeasure& measure_;
    std::vector<ReportPage> pages_;
    double y_ = kContentTop;
    std::function<void()> continuation_;
};

// ---- the header ----------------------------------------------------------------------------

std::string preparerName(const Project& project, const ProjectPreferences& preparedBy) {
    return preparedBy.preparer.empty() ? project.job.preparedBy : preparedBy.preparer;
}

std::string dateText(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("MMMM d, yyyy")).toStdString();
}

void layOutHeader(Flow& flow, const Project& p, const ProjectPreferences& preparedBy,
                  const QDate& date) {
    flow.text(ReportPart::Header, kLeft, kTitleY, std::string(kPermitReportName), kTitleFont);
    flow.text(ReportPart::Header, kRight, kTitleY, std::string(editionName(p.edition)),
              kEditionFont, TextAlign::Right);
    const double subtitleY = kTitleY + 0.22;
    flow.text(ReportPart::Header, kLeft, subtitleY,
              "One-family dwelling, " +
                  std::string(nameOf(kServiceVoltages, p.serviceVoltage).caption) +
                  ", calculated by Article 220 of the National Electrical Code (NFPA 70)",
              kBody, TextAlign::Left, true);
    const double ruleY = subtitleY + 0.1;
    flow.rule(ReportPart::Header, kLeft, kRight, ruleY, kHeavyPen);
    flow.moveTo(ruleY + 0.04);

    // Two columns of labelled fields; a long value wraps in its column.
    constexpr double kLabelWidth = 0.85;
    constexpr double kSecondColumn = 4.45;
    const Job& job = p.job;
    const std::pair<const char*, std::string> left[] = {{"Job", job.name},
                                                        {"Address", job.address},
                                                        {"Owner", job.owner},
                                                        {"Permit no.", job.permit}};
    const std::pair<const char*, std::string> right[] = {
        {"Prepared by", preparerName(p, preparedBy)},
        {"Company", preparedBy.company},
        {"License no.", preparedBy.licenseNumber},
        {"Date", dateText(date)}};
    for (std::size_t i = 0; i < std::size(left); ++i)
        flow.row(ReportPart::Job, {{kLeft, kLabelWidth - kLabelGap, left[i].first, kSmallBold,
                                    TextAlign::Left, true},
                                   {kLeft + kLabelWidth, kSecondColumn - 0.2 - kLeft - kLabelWidth,
                                    left[i].second, i == 0 ? kBodyBold : kBody},
                                   {kSecondColumn, kLabelWidth + 0.1 - kLabelGap, right[i].first,
                                    kSmallBold, TextAlign::Left, true},
                                   {kSecondColumn + kLabelWidth + 0.1,
                                    kRight - kSecondColumn - kLabelWidth - 0.1, right[i].second}});

    if (!job.notes.empty()) {
        // Line by line, so that a long note goes on over the next page.
        const std::vector<std::string> lines =
            flow.measure().wrap(job.notes, kRight - kLeft - kLabelWidth, kBody);
        flow.moveTo(flow.y() + kGap);
        for (std::size_t i = 0; i < lines.size(); ++i)
            flow.row(ReportPart::Job,
                     {{kLeft, kLabelWidth - kLabelGap, i == 0 ? "Notes" : "", kSmallBold,
                       TextAlign::Left, true},
                      {kLeft + kLabelWidth, kRight - kLeft - kLabelWidth, lines[i]}});
    }
}

// ---- the results side by side ----------------------------------------------------------------

struct ResultColumn {
    Method method = Method::Standard;
    std::string basis;
    std::string netLoad, amperes, rating, copper, aluminum, gecCopper, gecAluminum, check;
};

ResultColumn columnOf(Method method, std::string basis, const MethodResult& r) {
    ResultColumn c;
    c.method = method;
    c.basis = std::move(basis);
    c.netLoad = formatVa(r.netLoad);
    c.amperes = amperesValue(r.service.amperes);
    c.rating = r.service.rating ? amperesValue(*r.service.rating) : std::string(kDash);
    const auto& s = r.service.conductors;
    c.copper = s ? sizeValue(s->copper) : std::string(kDash);
    c.aluminum = s ? sizeValue(s->aluminum) : std::string(kDash);
    c.gecCopper = s ? sizeValue(s->gecCopper) : std::string(kDash);
    c.gecAluminum = s ? sizeValue(s->gecAluminum) : std::string(kDash);
    return c;
}

std::vector<ResultColumn> resultColumns(const Calculation& c) {
    std::vector<ResultColumn> columns{
        columnOf(Method::Standard, std::string(methodName(Method::Standard).basis), c.standard),
        columnOf(Method::Optional, std::string(methodName(Method::Optional).basis), c.optional)};
    columns[0].check = columns[1].check = std::string(kDash);
    if (c.existing) {
        const ExistingResult& e = *c.existing;
        columns.push_back(
            columnOf(Method::Existing, std::string(existingMethodSection(e.method)), e.result));
        columns.back().check = existingServiceCheck(e.result.service.amperes, e.existingRating);
    }
    if (c.measured) {
        const MeasuredResult& m = *c.measured;
        ResultColumn col;
        col.method = Method::Measured;
        col.basis = methodName(Method::Measured).basis;
        col.netLoad = m.netLoad ? formatVa(*m.netLoad) : "not permitted";
        col.amperes = m.amperes ? amperesValue(*m.amperes) : std::string(kDash);
        col.rating = col.copper = col.aluminum = col.gecCopper = col.gecAluminum =
            std::string(kDash);
        col.check =
            m.amperes ? existingServiceCheck(*m.amperes, m.existingRating) : std::string(kDash);
        columns.push_back(std::move(col));
    }
    return columns;
}

void layOutResults(Flow& flow, const Project& p, const Calculation& c) {
    const std::vector<ResultColumn> columns = resultColumns(c);
    const Method chosen = chosenMethod(c);

    struct Row {
        std::string label;
        std::string ResultColumn::*value; // none: a label over the rows under it
        bool bold = false;
        bool indented = false;
    };
    std::vector<Row> rows{
        {"Net computed load", &ResultColumn::netLoad, true},
        {"Amperes at 240 V", &ResultColumn::amperes, true},
        {"Service rating", &ResultColumn::rating, true},
        {"Service conductors", nullptr},
        {"copper", &ResultColumn::copper, false, true},
        {"aluminum", &ResultColumn::aluminum, false, true},
        {"Grounding electrode conductor", nullptr},
        {"copper", &ResultColumn::gecCopper, false, true},
        {"aluminum", &ResultColumn::gecAluminum, false, true},
    };
    if (p.existing)
        rows.push_back({"Existing service, " + formatNumber(p.existing->serviceRating) + " A",
                        &ResultColumn::check, true});

    // Up to four columns share the width beside the labels; fewer stay as wide as one can use.
    constexpr double kLabelWidth = 1.8;
    constexpr double kWidestColumn = 1.75;
    const double columnWidth =
        std::min(kWidestColumn, (kRight - kLeft - kLabelWidth) / double(columns.size()));
    auto rightOf = [&](std::size_t i) {
        return kLeft + kLabelWidth + columnWidth * double(i + 1);
    };
    const double tableHeight = double(rows.size() + 4) * kLine + 0.1;
    flow.heading(ReportPart::Results, "Results", "", tableHeight);

    // The chosen column's mark, then the heads: each method's name and the part of the code it
    // follows.
    std::vector<Cell> mark{{kLeft, kLabelWidth, ""}};
    std::vector<Cell> names{{kLeft, kLabelWidth, ""}};
    std::vector<Cell> bases{{kLeft, kLabelWidth, ""}};
    std::size_t chosenIndex = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const bool isChosen = columns[i].method == chosen;
        if (isChosen)
            chosenIndex = i;
        mark.push_back({rightOf(i), columnWidth - 0.15, isChosen ? "Chosen" : "", kSmallBold,
                        TextAlign::Right});
        names.push_back({rightOf(i), columnWidth - 0.15,
                         std::string(methodName(columns[i].method).name), kBodyBold,
                         TextAlign::Right});
        bases.push_back(
            {rightOf(i), columnWidth - 0.15, columns[i].basis, kSmall, TextAlign::Right, true});
    }
    const double top = flow.row(ReportPart::Results, mark, kSmallLine) - ascent(kSmallBold) - 0.05;
    flow.row(ReportPart::Results, names);
    flow.row(ReportPart::Results, bases, kSmallLine);
    flow.moveTo(flow.y() + 0.05);
    flow.rule(ReportPart::Results, kLeft, kRight, flow.y());
    flow.moveTo(flow.y() + 0.01);

    for (const Row& row : rows) {
        std::vector<Cell> cells{{row.indented ? kLeft + 0.15 : kLeft, kLabelWidth, row.label,
                                 row.bold ? kBodyBold : kBody}};
        if (row.value)
            for (std::size_t i = 0; i < columns.size(); ++i)
                cells.push_back({rightOf(i), columnWidth - 0.15, columns[i].*row.value,
                                 row.bold || i == chosenIndex ? kBodyBold : kBody,
                                 TextAlign::Right});
        flow.row(ReportPart::Results, cells);
    }
    const double bottom = flow.y() + descent(kBody) + 0.05;
    flow.shade(ReportPart::Results, rightOf(chosenIndex) - columnWidth + 0.05, top,
               rightOf(chosenIndex) + 0.05, bottom);
    flow.rule(ReportPart::Results, kLeft, kRight, bottom);
    flow.moveTo(bottom);

    // Why the mark stands where it does, and the conditions of the sizes.
    const MethodResult& result = chosen == Method::Standard ? c.standard : c.optional;
    const MethodResult& other = chosen == Method::Standard ? c.optional : c.standard;
    const MethodName& name = methodName(chosen);
    std::string why =
        "Chosen: the " + std::string(name.name) + " (" + std::string(name.basis) + "), ";
    why += result.netLoad == other.netLoad
               ? "as both methods give " + formatVa(result.netLoad) +
                     "; the Optional method is chosen only where it gives less."
               : "the smaller net computed load: " + formatVa(result.netLoad) + " against " +
                     formatVa(other.netLoad) + ".";
    flow.moveTo(flow.y() + 0.04);
    flow.row(ReportPart::Results, {{kLeft, kRight - kLeft, why, kBody}});
    for (StepId id : {StepId::ServiceConductors, StepId::GroundingElectrodeConductor})
        if (const Step* step = findStep(result.steps, id))
            flow.row(ReportPart::Results,
                     {{kLeft, kRight - kLeft, step->text, kSmall, TextAlign::Left, true}},
                     kSmallLine);
}

// ---- the dwelling and its loads ------------------------------------------------------------

std::string loadDetails(const Load& l) {
    std::vector<std::string> details;
    if (l.motor && (l.kind == LoadKind::Appliance || l.kind == LoadKind::Portable))
        details.emplace_back("motor");
    if (l.kind == LoadKind::Heating)
        details.emplace_back(nameOf(kHeatingArrangements, l.arrangement).caption);
    if (l.kind == LoadKind::HeatPump) {
        details.push_back("supplementary heat " + formatVa(l.supplementaryVa));
        if (l.interlocked)
            details.emplace_back("interlocked");
    }
    if (l.kind == LoadKind::Dryer && l.onLaundryCircuit)
        details.emplace_back("on the laundry circuit");
    if (l.kind == LoadKind::Lighting && l.continuous)
        details.emplace_back("continuous");
    if (l.isNew)
        details.emplace_back("new");
    if (!l.counts())
        details.emplace_back("0 VA: not counted");
    std::string out;
    for (const std::string& d : details)
        out += (out.empty() ? "" : ", ") + d;
    return out;
}

void layOutDwelling(Flow& flow, const Project& p) {
    std::vector<std::pair<std::string, std::string>> fields{
        {"Floor area", areaValue(p.floorArea)},
        {"Attached garage", p.garageArea > 0 ? areaValue(p.garageArea) : "none"},
        {"Small-appliance circuits", std::to_string(p.smallApplianceCircuits)},
        {"Laundry circuits", std::to_string(p.laundryCircuits)},
        {"Service", std::string(nameOf(kServiceVoltages, p.serviceVoltage).caption)},
        {"Existing service",
         p.existing ? formatNumber(p.existing->serviceRating) + " A" : "none: a new service"},
    };
    if (p.existing) {
        const ExistingService& e = *p.existing;
        if (e.measuredPeakKva) {
            fields.emplace_back("Highest demand measured",
                                formatNumber(*e.measuredPeakKva) + " kVA");
            fields.emplace_back("Measured over",
                                std::string(nameOf(kMeasuredRecords, e.record).caption) + ", " +
                                    std::string(nameOf(kDemandIntervals, e.interval).caption));
        }
        fields.emplace_back("Renewables", e.renewables ? "solar, wind or peak shaving" : "none");
    }

    constexpr double kLabelWidth = 1.55;
    constexpr double kSecondColumn = 4.0;
    flow.heading(ReportPart::Dwelling, "Dwelling", "", 3 * kLine);
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        std::vector<Cell> cells{
            {kLeft, kLabelWidth - kLabelGap, fields[i].first, kSmallBold, TextAlign::Left, true},
            {kLeft + kLabelWidth, kSecondColumn - 0.15 - kLeft - kLabelWidth, fields[i].second}};
        if (i + 1 < fields.size()) {
            cells.push_back({kSecondColumn, kLabelWidth - kLabelGap, fields[i + 1].first,
                             kSmallBold, TextAlign::Left, true});
            cells.push_back({kSecondColumn + kLabelWidth, kRight - kSecondColumn - kLabelWidth,
                             fields[i + 1].second});
        }
        flow.row(ReportPart::Dwelling, cells);
    }
}

void layOutLoads(Flow& flow, const Project& p) {
    constexpr double kNumberRight = kLeft + 0.25;
    constexpr double kKindX = kLeft + 0.38;
    constexpr double kNameX = 2.55;
    constexpr double kVaRight = 5.45;
    constexpr double kVaWidth = 0.6;
    constexpr double kDetailsX = 5.6;
    const std::string count =
        std::to_string(p.loads.size()) + (p.loads.size() == 1 ? " load" : " loads") + " as entered";

    auto heads = [&] {
        flow.row(ReportPart::Loads,
                 {{kNumberRight, 0.3, "#", kSmallBold, TextAlign::Right, true},
                  {kKindX, kNameX - kKindX - 0.1, "Kind", kSmallBold, TextAlign::Left, true},
                  {kNameX, kVaRight - kVaWidth - 0.1 - kNameX, "Name", kSmallBold, TextAlign::Left,
                   true},
                  {kVaRight, kVaWidth, "VA", kSmallBold, TextAlign::Right, true},
                  {kDetailsX, kRight - kDetailsX, "Details", kSmallBold, TextAlign::Left, true}},
                 kSmallLine);
        flow.moveTo(flow.y() + 0.05);
        flow.rule(ReportPart::Loads, kLeft, kRight, flow.y());
        flow.moveTo(flow.y() + 0.01);
    };
    flow.heading(ReportPart::Loads, "Loads", count, 4 * kLine);
    if (p.loads.empty()) {
        flow.row(ReportPart::Loads, {{kLeft, kRight - kLeft, "No loads entered."}});
        return;
    }
    heads();
    flow.continueWith([&] {
        flow.heading(ReportPart::Loads, "Loads", count + ", continued", 0);
        heads();
    });
    for (std::size_t i = 0; i < p.loads.size(); ++i) {
        const Load& l = p.loads[i];
        flow.row(ReportPart::Loads,
                 {{kNumberRight, 0.3, std::to_string(i + 1), kBody, TextAlign::Right},
                  {kKindX, kNameX - kKindX - 0.1, std::string(nameOf(kLoadKinds, l.kind).caption)},
                  {kNameX, kVaRight - kVaWidth - 0.1 - kNameX, l.name},
                  {kVaRight, kVaWidth, formatNumber(l.va), kBody, TextAlign::Right},
                  {kDetailsX, kRight - kDetailsX, loadDetails(l)}});
    }
    flow.continueWith({});
}

// ---- the steps of each method --------------------------------------------------------------

// The readings the steps apply, numbered in the order the report first meets them.
class ReadingsUsed {
public:
    struct Use {
        Reading reading;
        std::vector<std::string> where; // "Standard method, 625.42"
    };
    // The reading's number in the report.
    std::size_t note(Reading reading, Method method, const std::string& section) {
        auto it = std::find_if(uses_.begin(), uses_.end(),
                               [&](const Use& u) { return u.reading == reading; });
        if (it == uses_.end())
            it = uses_.insert(uses_.end(), Use{reading, {}});
        std::string where = std::string(methodName(method).name) + ", " + section;
        if (std::find(it->where.begin(), it->where.end(), where) == it->where.end())
            it->where.push_back(std::move(where));
        return std::size_t(it - uses_.begin()) + 1;
    }
    const std::vector<Use>& uses() const { return uses_; }

private:
    std::vector<Use> uses_;
};

// The step's text without the reading at its end, which the report prints once among the readings
// and refers to by number.
std::string stepText(const Step& step, std::optional<std::size_t> readingNumber) {
    std::string text = step.text;
    if (!step.reading || !readingNumber)
        return text;
    const std::string_view reading = readingText(*step.reading);
    if (text.size() >= reading.size() && text.ends_with(reading)) {
        text.erase(text.size() - reading.size());
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
    }
    return text + " See reading " + std::to_string(*readingNumber) + ".";
}

// A step's sections, a line breaking only between two of them where it can.
std::string sectionLines(const std::string& sections, double width, Flow& flow) {
    std::string out, line;
    for (std::size_t pos = 0; pos < sections.size();) {
        const std::size_t comma = std::min(sections.find(", ", pos), sections.size());
        const std::string item =
            sections.substr(pos, comma - pos) + (comma < sections.size() ? "," : "");
        const std::string candidate = line.empty() ? item : line + " " + item;
        if (line.empty() || flow.measure().width(candidate, kBody) <= width) {
            line = candidate;
        } else {
            out += line + "\n";
            line = item;
        }
        pos = comma + 2;
    }
    return out + line;
}

ReportPart partOf(Method method) {
    switch (method) {
    case Method::Standard:
        return ReportPart::Standard;
    case Method::Optional:
        return ReportPart::Optional;
    case Method::Existing:
        return ReportPart::Existing;
    case Method::Measured:
        break;
    }
    return ReportPart::Measured;
}

void layOutSteps(Flow& flow, Method method, const std::string& basis, const Steps& steps,
                 ReadingsUsed& readings) {
    constexpr double kSectionWidth = 1.25;
    constexpr double kTextX = kLeft + kSectionWidth + 0.1;
    constexpr double kCountedRight = kRight;
    constexpr double kAmountWidth = 0.75;
    constexpr double kDetailRight = kCountedRight - kAmountWidth - 0.1;
    constexpr double kTextWidth = kDetailRight - kAmountWidth - 0.1 - kTextX;
    const ReportPart part = partOf(method);
    const std::string name(methodName(method).name);

    auto heads = [&] {
        flow.row(part,
                 {{kLeft, kSectionWidth, "Section", kSmallBold, TextAlign::Left, true},
                  {kTextX, kTextWidth, "Step", kSmallBold, TextAlign::Left, true},
                  {kDetailRight, kAmountWidth, "VA", kSmallBold, TextAlign::Right, true},
                  {kCountedRight, kAmountWidth, "Counted VA", kSmallBold, TextAlign::Right, true}},
                 kSmallLine);
        flow.moveTo(flow.y() + 0.05);
        flow.rule(part, kLeft, kRight, flow.y());
        flow.moveTo(flow.y() + 0.01);
    };
    flow.heading(part, name, basis, 4 * kLine);
    heads();
    flow.continueWith([&] {
        flow.heading(part, name, basis + ", continued", 0);
        heads();
    });
    for (const Step& step : steps) {
        std::optional<std::size_t> number;
        if (step.reading)
            number = readings.note(*step.reading, method, step.section);
        const bool net = step.id == StepId::NetLoad;
        const bool result =
            net || step.id == StepId::ExistingServiceCheck || step.id == StepId::NotPermitted;
        const std::string amount = step.va ? formatNumber(*step.va) : "";
        const bool inCountedColumn = step.counted || net;
        if (net) {
            // The sum of the counted amounts, under a rule over their column.
            flow.need(2 * kLine);
            flow.rule(part, kCountedRight - kAmountWidth, kCountedRight, flow.y() + 0.045);
        }
        flow.row(part, {{kLeft, kSectionWidth, sectionLines(step.section, kSectionWidth, flow)},
                        {kTextX, kTextWidth, stepText(step, number), result ? kBodyBold : kBody},
                        {inCountedColumn ? kCountedRight : kDetailRight, kAmountWidth, amount,
                         net ? kBodyBold : kBody, TextAlign::Right}});
    }
    flow.continueWith({});
}

void layOutReadings(Flow& flow, const ReadingsUsed& readings) {
    flow.heading(ReportPart::Readings, "Readings used",
                 "where the code reads two ways, the steps above apply these readings", 2 * kLine);
    if (readings.uses().empty()) {
        flow.row(ReportPart::Readings,
                 {{kLeft, kRight - kLeft, "None: every step follows the code as written."}});
        return;
    }
    for (std::size_t i = 0; i < readings.uses().size(); ++i) {
        const auto& use = readings.uses()[i];
        std::string where;
        for (const std::string& w : use.where)
            where += (where.empty() ? "Applied in: " : "; ") + w;
        flow.moveTo(flow.y() + (i == 0 ? 0 : 0.05));
        flow.need(2 * kLine + kSmallLine);
        flow.row(ReportPart::Readings,
                 {{kLeft + 0.2, 0.2, std::to_string(i + 1) + ".", kBodyBold, TextAlign::Right},
                  {kLeft + 0.3, kRight - kLeft - 0.3, std::string(readingText(use.reading))}});
        flow.row(ReportPart::Readings,
                 {{kLeft + 0.3, kRight - kLeft - 0.3, where, kSmall, TextAlign::Left, true}},
                 kSmallLine);
    }
}

void layOutWarnings(Flow& flow, const std::vector<Warning>& warnings) {
    flow.heading(ReportPart::Warnings, "Warnings", "", 2 * kLine);
    if (warnings.empty()) {
        flow.row(ReportPart::Warnings, {{kLeft, kRight - kLeft, "None."}});
        return;
    }
    for (const Warning& w : warnings)
        flow.row(ReportPart::Warnings,
                 {{kLeft + 0.1, 0.2, "\u2022"}, {kLeft + 0.3, kRight - kLeft - 0.3, w.text}});
}

void layOutSignature(Flow& flow, const Project& p, const ProjectPreferences& preparedBy) {
    constexpr double kDateX = 4.6;
    flow.need(0.75);
    const double lineY = flow.y() + 0.6;
    flow.rule(ReportPart::Signature, kLeft, kDateX - 0.4, lineY);
    flow.rule(ReportPart::Signature, kDateX, kRight, lineY);
    flow.moveTo(lineY);
    std::string who = preparerName(p, preparedBy);
    for (const std::string* part : {&preparedBy.company, &preparedBy.licenseNumber})
        if (!part->empty())
            who += (who.empty() ? "" : ", ") +
                   (part == &preparedBy.licenseNumber ? "license no. " + *part : *part);
    flow.row(ReportPart::Signature,
             {{kLeft, kDateX - 0.4 - kLeft, "Signature" + (who.empty() ? "" : ": " + who), kSmall,
               TextAlign::Left, true},
              {kDateX, kRight - kDateX, "Date", kSmall, TextAlign::Left, true}},
             kSmallLine);
}

// "Page N of M" on every page, with what the report is of.
void addFooters(std::vector<ReportPage>& pages, const Project& p, TextMeasure& measure) {
    const std::string name =
        std::string(kPermitReportName) + ", " + std::string(editionName(p.edition));
    std::string of = p.job.name.empty() ? name : name + ": " + p.job.name;
    constexpr double kPageNumberWidth = 1.2;
    const double room = kRight - kLeft - kPageNumberWidth;
    if (measure.width(of, kSmall) > room) {
        // Cut at a character, then back until it fits with its ellipsis.
        std::size_t characters = cp1252::length(of);
        while (characters > 0 &&
               measure.width(firstCharacters(of, characters) + std::string(kEllipsis), kSmall) >
                   room)
            --characters;
        of = firstCharacters(of, characters) + std::string(kEllipsis);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ReportPage& page = pages[i];
        page.rules.push_back(
            {ReportPart::Footer, kLeft, kFooterRuleY, kRight, kFooterRuleY, kThinPen});
        page.texts.push_back({ReportPart::Footer, kLeft, kFooterY, of, kSmall, TextAlign::Left,
                              true, measure.width(of, kSmall)});
        const std::string number =
            "Page " + std::to_string(i + 1) + " of " + std::to_string(pages.size());
        page.texts.push_back({ReportPart::Footer, kRight, kFooterY, number, kSmallBold,
                              TextAlign::Right, false, measure.width(number, kSmallBold)});
    }
}

} // namespace

std::string permitReportTitle(const Project& project) {
    std::string title(kPermitReportName);
    if (project.job.name.empty())
        return title;
    title += " \u2013 " + project.job.name;
    if (cp1252::length(title) > kDocumentTitleCharacters)
        title = firstCharacters(title, kDocumentTitleCharacters - 1) + std::string(kEllipsis);
    return title;
}

Method chosenMethod(const Calculation& c) {
    return c.optional.netLoad < c.standard.netLoad ? Method::Optional : Method::Standard;
}

std::string existingServiceCheck(std::int64_t amperes, double existingRating) {
    const double over = double(amperes) - existingRating;
    return over <= 0 ? "fits" : "over by " + formatNumber(over) + " A";
}

PermitReportLayout layOutPermitReport(const Project& project, const Calculation& calculation,
                                      const ProjectPreferences& preparedBy, const QDate& date,
                                      TextMeasure& measure) {
    Flow flow(measure);
    layOutHeader(flow, project, preparedBy, date);
    layOutResults(flow, project, calculation);
    layOutDwelling(flow, project);
    layOutLoads(flow, project);

    ReadingsUsed readings;
    layOutSteps(flow, Method::Standard, std::string(methodName(Method::Standard).basis),
                calculation.standard.steps, readings);
    layOutSteps(flow, Method::Optional, std::string(methodName(Method::Optional).basis),
                calculation.optional.steps, readings);
    if (calculation.existing)
        layOutSteps(flow, Method::Existing,
                    std::string(existingMethodSection(calculation.existing->method)),
                    calculation.existing->result.steps, readings);
    if (calculation.measured)
        layOutSteps(flow, Method::Measured, std::string(methodName(Method::Measured).basis),
                    calculation.measured->steps, readings);
    layOutReadings(flow, readings);
    layOutWarnings(flow, calculation.warnings);
    layOutSignature(flow, project, preparedBy);

    PermitReportLayout layout{permitReportTitle(project), flow.take()};
    addFooters(layout.pages, project, measure);
    return layout;
}

} // namespace ampleton
