// The permit report's pages as data: where every text and rule stands, how the pages break, what
// each part says.

#include "program/core/reports/PermitReport.h"

#include "platform/text/cp1252.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/ProjectFile.h"
#include "program/core/editions/Readings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace ampleton {
namespace {

using namespace editions;

// Checks the permit report's layout as data, without drawing: layOutPermitReport turns a project,
// its calculation, the preferences and a fixed date into pages of positioned texts, rules and
// shades, each tagged with the report part it belongs to. The helpers build fixture projects
// covering editions, an existing service, a very large load and a project at the load limit. They
// then pick texts by part so tests can check geometry, page breaks and content. A text's position
// is its x and baseline y in inches, and its height is estimated from the font size.
const std::string kProjects = EDITIONS_TEST_DATA;
const QDate kDate(2026, 3, 5);

// Reports the file's problem text if it does not read as a Project, and returns an empty Project
// so the test goes on to fail on content.
Project fixture(const std::string& name) {
    auto read = readProjectFile(kProjects + "/" + name);
    if (const auto* problem = std::get_if<ProjectProblem>(&read))
        ADD_FAILURE() << name << ": " << problem->text();
    return std::get_if<Project>(&read) ? std::get<Project>(read) : Project{};
}

// The fixture with an EV charger, a heat pump, an existing 100 A service and a measured peak.
Project evHeatPump2023() {
    Project p = fixture("full.ampl");
    p.edition = Edition::Nec2023;
    return p;
}

// The same with a measured peak that the new loads take over the existing service.
Project overTheExistingService() {
    Project p = evHeatPump2023();
    // Assumes the fixture has an existing service; 20 kVA is what the results test needs to find
    // the measured demand over the 100 A service.
    p.existing->measuredPeakKva = 20;
    return p;
}

// 200 loads, names as long as a name may be, and a note of many paragraphs.
Project twoHundredLoads() {
    Project p = fixture("annex-d2a.ampl");
    // Job fields as long as they may be: they wrap in the header and are cut in the footer.
    p.job.name = "Two hundred loads" + std::string(limits::kJobFieldCharacters - 17, 'n');
    p.job.address = std::string(limits::kJobFieldCharacters, 'a');
    // A newline goes before words 39, 79 and so on through 999, 25 in all, so the note has many
    // paragraphs; its words are always joined by single spaces.
    for (int i = 0; i < 1000; ++i)
        p.job.notes += (i % 40 == 39 ? "\n" : "") + std::string("word") + std::to_string(i) + " ";
    p.loads.clear();
    const LoadKind kinds[] = {LoadKind::Appliance, LoadKind::Portable, LoadKind::Lighting,
                              LoadKind::Heating,   LoadKind::HeatPump, LoadKind::Cooling};
    // One load for each allowed load, cycling through six kinds.
    for (int i = 0; i < limits::kLoads; ++i) {
        Load l;
        l.kind = kinds[i % std::size(kinds)];
        l.name = "Load " + std::to_string(i + 1) + " " + std::string(60, 'x');
        // resize sets every name to exactly kNameCharacters characters.
        l.name.resize(std::size_t(limits::kNameCharacters));
        // VA rises by 100 per load, from 100 for load 1 to 20,000 for load 200.
        l.va = 100.0 * (i + 1);
        // Loads 1, 4, 7 and so on are motors; loads 1, 5, 9 and so on are interlocked; only heat
        // pumps carry 9,600 VA supplementary heat.
        l.motor = i % 3 == 0;
        l.supplementaryVa = l.kind == LoadKind::HeatPump ? 9600 : 0;
        l.interlocked = i % 4 == 0;
        l.arrangement = HeatingArrangement::FourOrMore;
        p.loads.push_back(l);
    }
    // The built project must validate, so the tests exercise the layout rather than an error.
    const auto problems = validateProject(p);
    EXPECT_TRUE(problems.empty()) << problems.front().text();
    return p;
}

ProjectPreferences preparer() {
    ProjectPreferences p;
    p.preparer = "Pat Sparks";
    p.company = "Sparks Electric LLC";
    p.licenseNumber = "EC-0042";
    return p;
}

// Calculates the project fresh and lays it out with a new TextMeasure and the fixed date.
PermitReportLayout layOut(const Project& p, const ProjectPreferences& prefs = preparer()) {
    TextMeasure measure;
    return layOutPermitReport(p, calculate(p), prefs, kDate, measure);
}

struct NamedProject {
    const char* name;
    Project project;
};

// Named cases for the page-wide tests, so SCOPED_TRACE shows which project failed.
std::vector<NamedProject> everyKindOfProject() {
    Project d1 = fixture("annex-d1a.ampl");
    Project d1in2017 = d1;
    d1in2017.edition = Edition::Nec2017;
    Project over400 = fixture("annex-d1a.ampl");
    Load huge;
    huge.kind = LoadKind::Heating;
    huge.name = "Huge heater";
    // A 120,000 VA heating load added to the first fixture.
    huge.va = 120000;
    over400.loads.push_back(huge);
    return {{"D1(a)", d1},
            {"D1(a) in 2017", d1in2017},
            {"D2(a)", fixture("annex-d2a.ampl")},
            {"full, 2020", fixture("full.ampl")},
            {"EV and heat pump, 2023", evHeatPump2023()},
            {"over the existing service", overTheExistingService()},
            {"low load, existing", fixture("low-load-existing.ampl")},
            {"range 12.5 kW", fixture("range-12-5kw.ampl")},
            {"over 400 A", over400},
            {"200 loads", twoHundredLoads()}};
}

// Height above the baseline in inches, with the font size turned from points to inches by dividing
// by 72; for 10 pt, 0.905 × 10 / 72 ≈ 0.126 in.
double ascentOf(const PageText& t) {
    return 0.905 * t.font.size / 72;
}
// Depth below the baseline in inches; for 10 pt, 0.212 × 10 / 72 ≈ 0.029 in.
double descentOf(const PageText& t) {
    return 0.212 * t.font.size / 72;
}

// Pointers into the layout in page order and then drawing order; they are valid only while the
// layout lives.
std::vector<const PageText*> textsOf(const PermitReportLayout& layout, ReportPart part) {
    std::vector<const PageText*> out;
    for (const ReportPage& page : layout.pages)
        for (const PageText& t : page.texts)
            if (t.part == part)
                out.push_back(&t);
    return out;
}

// The first text of the part equal to text, or nullptr.
const PageText* findText(const PermitReportLayout& layout, ReportPart part,
                         const std::string& text) {
    for (const PageText* t : textsOf(layout, part))
        if (t->text == text)
            return t;
    return nullptr;
}

// The texts of a part joined in the order they were laid out.
std::string joined(const PermitReportLayout& layout, ReportPart part) {
    // Every text is followed by a space, so a search can span texts that are laid out one after
    // another.
    std::string out;
    for (const PageText* t : textsOf(layout, part))
        out += t->text + " ";
    return out;
}

// ---- the page --------------------------------------------------------------------------------

// Every text, rule and shade inside the printable area; the body above the footer; no two texts
// of a page overlapping.
TEST(PermitReport, EveryItemStandsInsideThePrintableAreaAndNoTextsOverlap) {
    // Edges are checked against a 0.5 in left and 7.5 in right edge and 0.25 in top, with a 1e-9
    // tolerance. Body texts must end by 10.0 in, while footer texts may reach kPrintableHeight.
    for (const auto& [name, project] : everyKindOfProject()) {
        SCOPED_TRACE(name);
        const PermitReportLayout layout = layOut(project);
        ASSERT_FALSE(layout.pages.empty());
        for (std::size_t p = 0; p < layout.pages.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "page " << p + 1);
            const ReportPage& page = layout.pages[p];
            for (const PageText& t : page.texts) {
                SCOPED_TRACE(t.text);
                EXPECT_GE(t.left(), 0.5 - 1e-9);
                EXPECT_LE(t.right(), 7.5 + 1e-9);
                EXPECT_GE(t.y - ascentOf(t), 0.25 - 1e-9);
                if (t.part == ReportPart::Footer)
                    EXPECT_LE(t.y + descentOf(t), kPrintableHeight);
                else
                    EXPECT_LE(t.y + descentOf(t), 10.0);
            }
            for (const PageRule& r : page.rules) {
                for (double x : {r.x1, r.x2})
                    EXPECT_TRUE(x >= 0 && x <= kPrintableWidth) << x;
                for (double y : {r.y1, r.y2})
                    EXPECT_TRUE(y >= 0 && y <= kPrintableHeight) << y;
            }
            for (const PageShade& s : page.shades) {
                EXPECT_TRUE(s.left >= 0 && s.right <= kPrintableWidth && s.left < s.right);
                EXPECT_TRUE(s.top >= 0 && s.bottom <= kPrintableHeight && s.top < s.bottom);
            }
            // Two texts are apart when their x extents or their ascent-to-descent bands do not
            // overlap; edges that only touch count as apart.
            for (std::size_t i = 0; i < page.texts.size(); ++i)
                for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
                    const PageText& a = page.texts[i];
                    const PageText& b = page.texts[j];
                    const bool apart = a.right() <= b.left() || b.right() <= a.left() ||
                                       a.y + descentOf(a) <= b.y - ascentOf(b) ||
                                       b.y + descentOf(b) <= a.y - ascentOf(a);
                    EXPECT_TRUE(apart) << "\"" << a.text << "\" and \"" << b.text << "\"";
                }
        }
    }
}

TEST(PermitReport, EveryPageHasAFooterWithItsNumberOfAll) {
    for (const auto& [name, project] : everyKindOfProject()) {
        SCOPED_TRACE(name);
        const PermitReportLayout layout = layOut(project);
        const std::size_t pages = layout.pages.size();
        for (std::size_t p = 0; p < pages; ++p) {
            std::vector<const PageText*> footer;
            for (const PageText& t : layout.pages[p].texts)
                if (t.part == ReportPart::Footer)
                    footer.push_back(&t);
            // Exactly two footer texts per page: the title with its edition on the left, and the
            // page count on the right at 7.5 in on the same baseline, such as "Page 2 of 7".
            ASSERT_EQ(footer.size(), 2u);
            EXPECT_EQ(footer[1]->text,
                      "Page " + std::to_string(p + 1) + " of " + std::to_string(pages));
            EXPECT_EQ(footer[1]->align, TextAlign::Right);
            EXPECT_EQ(footer[1]->x, 7.5);
            EXPECT_EQ(footer[0]->y, footer[1]->y);
            EXPECT_EQ(footer[0]->text.rfind("Service Load Calculation, " +
                                                std::string(editionName(project.edition)),
                                            0),
                      0u);
            // Nothing of the body comes down to the footer's rule.
            const auto& rules = layout.pages[p].rules;
            // The last rule of each page belongs to the footer, and every body text's descent must
            // end above it.
            ASSERT_FALSE(rules.empty());
            EXPECT_EQ(rules.back().part, ReportPart::Footer);
            for (const PageText& t : layout.pages[p].texts) {
                if (t.part != ReportPart::Footer) {
                    EXPECT_LT(t.y + descentOf(t), rules.back().y1) << t.text;
                }
            }
        }
    }
}

// ---- the header ------------------------------------------------------------------------------

TEST(PermitReport, HeaderNamesTheJobTheEditionTheDateAndThePreparer) {
    const Project p = evHeatPump2023();
    const PermitReportLayout layout = layOut(p);
    const PageText* title = findText(layout, ReportPart::Header, "Service Load Calculation");
    ASSERT_TRUE(title);
    // The title stands bold at 0.47 in, with the edition right-aligned on the same baseline.
    EXPECT_EQ(title->y, 0.47);
    EXPECT_TRUE(title->font.bold);
    const PageText* edition = findText(layout, ReportPart::Header, "NEC 2023");
    ASSERT_TRUE(edition);
    EXPECT_EQ(edition->align, TextAlign::Right);
    EXPECT_EQ(edition->y, title->y);

    const std::pair<const char*, const char*> fields[] = {
        {"Job", "Müller residence"},   {"Address", "12 \"Oak\" St."},
        {"Owner", "J. Müller"},        {"Permit no.", "B-2026-0117"},
        {"Prepared by", "Pat Sparks"}, {"Company", "Sparks Electric LLC"},
        {"License no.", "EC-0042"},    {"Date", "March 5, 2026"},
        {"Notes", "Line one"}};
    // Each label shares its value's baseline, ends left of the value, and is muted.
    for (const auto& [label, value] : fields) {
        SCOPED_TRACE(label);
        const PageText* l = findText(layout, ReportPart::Job, label);
        const PageText* v = findText(layout, ReportPart::Job, value);
        ASSERT_TRUE(l && v);
        EXPECT_EQ(l->y, v->y);
        EXPECT_LT(l->right(), v->left());
        EXPECT_TRUE(l->muted);
    }
    ASSERT_TRUE(findText(layout, ReportPart::Job, "line two"));
    // The second note line stands 0.165 in below the first.
    EXPECT_NEAR(findText(layout, ReportPart::Job, "line two")->y -
                    findText(layout, ReportPart::Job, "Line one")->y,
                0.165, 1e-9);

    // Without a preparer in the preferences, the project's own "prepared by" stands.
    const PermitReportLayout own = layOut(p, ProjectPreferences{});
    EXPECT_TRUE(findText(own, ReportPart::Job, "Smith Electric"));
}

TEST(PermitReport, TitleOfTheDocument) {
    Project p;
    EXPECT_EQ(permitReportTitle(p), "Service Load Calculation");
    p.job.name = "Müller residence";
    EXPECT_EQ(permitReportTitle(p), "Service Load Calculation \u2013 Müller residence");
    p.job.name = std::string(60, 'M') + "üller";
    const std::string title = permitReportTitle(p);
    // "Service Load Calculation – " is 27 characters, so 22 M's and the ellipsis make 50;
    // cp1252::length counts the en dash and the ellipsis as one character each.
    EXPECT_EQ(title, "Service Load Calculation \u2013 " + std::string(22, 'M') + "\u2026");
    EXPECT_EQ(cp1252::length(title), kDocumentTitleCharacters);
}

// ---- results -----------------------------------------------------------------------------------

// The column a text stands in: the method name whose right end is the text's.
std::string columnOf(const PermitReportLayout& layout, const PageText& t) {
    // Right-aligned column heads share their x with their values, so an equal x means the same
    // column; method heads are found by being bold and right-aligned and containing "method".
    for (const PageText* name : textsOf(layout, ReportPart::Results))
        if (name->font.bold && name->align == TextAlign::Right && name->x == t.x &&
            name->text.find("method") != std::string::npos)
            return name->text;
    // The two check columns are matched by heading text and x alone; a text in no column gives an
    // empty string.
    for (const PageText* name : textsOf(layout, ReportPart::Results))
        if (name->x == t.x &&
            (name->text == "Existing dwelling" || name->text == "Measured demand"))
            return name->text;
    return "";
}

TEST(PermitReport, TheSmallerNetLoadIsMarkedChosen) {
    const Project p = fixture("annex-d2a.ampl");
    const Calculation real = calculate(p);
    const struct {
        double standard, optional;
        const char* chosen;
    } cases[] = {
        {23000, 21480, "Optional method"},
        {21480, 23000, "Standard method"},
        {21480, 21480, "Standard method"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        Calculation calc = real;
        calc.standard.netLoad = c.standard;
        calc.optional.netLoad = c.optional;
        EXPECT_EQ(methodName(chosenMethod(calc)).name, c.chosen);
        TextMeasure measure;
        const PermitReportLayout layout = layOutPermitReport(p, calc, preparer(), kDate, measure);
        const PageText* mark = findText(layout, ReportPart::Results, "Chosen");
        ASSERT_TRUE(mark);
        EXPECT_EQ(columnOf(layout, *mark), c.chosen);

        // The shade lies behind the chosen column's net load, and only there.
        const auto& shades = layout.pages[0].shades;
        // Exactly one shade, on the first page.
        ASSERT_EQ(shades.size(), 1u);
        const std::string chosenLoad = formatVa(std::min(c.standard, c.optional));
        int shaded = 0;
        for (const PageText* t : textsOf(layout, ReportPart::Results)) {
            // A text counts as shaded when its x extent lies within the shade and its baseline
            // lies between the shade's top and bottom.
            const bool inside = t->left() >= shades[0].left && t->right() <= shades[0].right &&
                                t->y >= shades[0].top && t->y <= shades[0].bottom;
            if (inside) {
                ++shaded;
                EXPECT_EQ(columnOf(layout, *t), c.chosen) << t->text;
            }
        }
        EXPECT_GE(shaded, 9);
        const std::string why = joined(layout, ReportPart::Results);
        // The results also give the reason in words, naming the chosen method.
        EXPECT_NE(why.find(std::string("Chosen: the ") + c.chosen), std::string::npos) << why;
    }
}

TEST(PermitReport, ResultsSideBySideWithTheExistingServiceCheck) {
    const Project p = overTheExistingService();
    const Calculation calc = calculate(p);
    // The existing-dwelling and measured-demand results, with amperes, must exist for the
    // side-by-side columns.
    ASSERT_TRUE(calc.existing && calc.measured && calc.measured->amperes);
    const PermitReportLayout layout = layOut(p);

    auto valueIn = [&](const std::string& column, const std::string& value) {
        for (const PageText* t : textsOf(layout, ReportPart::Results))
            if (t->text == value && columnOf(layout, *t) == column)
                return true;
        return false;
    };
    const std::pair<const char*, const MethodResult*> methods[] = {
        {"Standard method", &calc.standard},
        {"Optional method", &calc.optional},
        {"Existing dwelling", &calc.existing->result}};
    for (const auto& [column, r] : methods) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(valueIn(column, formatVa(r->netLoad)));
        EXPECT_TRUE(valueIn(column, std::to_string(r->service.amperes) + " A"));
        ASSERT_TRUE(r->service.rating);
        EXPECT_TRUE(valueIn(column, std::to_string(*r->service.rating) + " A"));
        ASSERT_TRUE(r->service.conductors);
        EXPECT_TRUE(valueIn(column, std::string(r->service.conductors->copper) + " " +
                                        std::string(sizeUnit(r->service.conductors->copper))));
    }
    EXPECT_TRUE(valueIn("Measured demand", formatVa(*calc.measured->netLoad)));
    // The measured amperes less the 100 A of the existing service, printed as "over by N A".
    const std::int64_t over = *calc.measured->amperes - 100;
    ASSERT_GT(over, 0);
    EXPECT_TRUE(valueIn("Measured demand", "over by " + std::to_string(over) + " A"));
    EXPECT_TRUE(findText(layout, ReportPart::Results, "Existing service, 100 A"));
    EXPECT_TRUE(findText(layout, ReportPart::Results,
                         std::string(existingMethodSection(calc.existing->method))));

    // The conditions of the chosen method's sizes follow the table.
    const std::string results = joined(layout, ReportPart::Results);
    EXPECT_NE(results.find("75 °C terminations"), std::string::npos);
    EXPECT_NE(results.find("250.66(A)"), std::string::npos);
}

TEST(PermitReport, ExistingServiceCheckSaysFitsOrByHowMuchItIsOver) {
    // When the first amount is above the second, the difference is printed, with a fraction only
    // if it has one: 112 against 100 gives 12 A, 101 against 100.5 gives 0.5 A. Otherwise the
    // result is "fits", including when the two are equal.
    EXPECT_EQ(existingServiceCheck(100, 100), "fits");
    EXPECT_EQ(existingServiceCheck(60, 100), "fits");
    EXPECT_EQ(existingServiceCheck(112, 100), "over by 12 A");
    EXPECT_EQ(existingServiceCheck(101, 100.5), "over by 0.5 A");
}

// ---- loads and steps ----------------------------------------------------------------------------

TEST(PermitReport, LoadsAsEnteredWithTheFieldsThatApply) {
    const PermitReportLayout layout = layOut(evHeatPump2023());
    const std::string loads = joined(layout, ReportPart::Loads);
    for (const char* expected :
         {"Heat-pump dryer", "on the laundry circuit", "supplementary heat 15,000 VA",
          "interlocked", "EV charger (EVSE)", "11,520", "new",
          "thermal storage or other "
          "continuous heating",
          "continuous", "motor"})
        EXPECT_NE(loads.find(expected), std::string::npos) << expected;
    const std::string dwelling = joined(layout, ReportPart::Dwelling);
    for (const char* expected : {"2,400 ft²", "480.5 ft²", "6.2 kVA", "a 30-day recording"})
        EXPECT_NE(dwelling.find(expected), std::string::npos) << expected;
}

// Each step of each method: its amount in the column that says whether it is counted, its section
// in the section column, the net computed load under a rule.
TEST(PermitReport, EveryStepWithItsSectionAndAmount) {
    const Project p = evHeatPump2023();
    const Calculation calc = calculate(p);
    const PermitReportLayout layout = layOut(p);
    const std::pair<ReportPart, const Steps*> methods[] = {
        {ReportPart::Standard, &calc.standard.steps},
        {ReportPart::Optional, &calc.optional.steps},
        {ReportPart::Existing, &calc.existing->result.steps},
        {ReportPart::Measured, &calc.measured->steps}};
    for (const auto& [part, steps] : methods) {
        SCOPED_TRACE(int(part));
        std::string sections, expectedSections;
        // Section texts are the 9-point texts at x 0.5; joined in layout order, they must equal
        // the steps' sections in order.
        for (const PageText* t : textsOf(layout, part))
            if (t->x == 0.5 && t->font.size == 9)
                sections += t->text + " ";
        for (const Step& s : *steps)
            expectedSections += s.section + " ";
        EXPECT_EQ(sections, expectedSections);

        for (const Step& s : *steps) {
            if (!s.va)
                continue;
            // Counted amounts and the net load are right-aligned at 7.5 in; uncounted ones stand
            // right-aligned elsewhere. When several match, the last one is kept.
            const bool counted = s.counted || s.id == StepId::NetLoad;
            const PageText* amount = nullptr;
            for (const PageText* t : textsOf(layout, part))
                if (t->text == formatNumber(*s.va) && t->align == TextAlign::Right &&
                    (t->x == 7.5) == counted)
                    amount = t;
            EXPECT_TRUE(amount) << s.text;
            if (s.id == StepId::NetLoad && amount) {
                EXPECT_TRUE(amount->font.bold);
            }
        }
    }
}

TEST(PermitReport, ReadingsArePrintedOnceAndReferredToByNumber) {
    const Project p = fixture("full.ampl"); // NEC 2020: EVSE at nameplate, noncoincident motors
    const Calculation calc = calculate(p);
    const PermitReportLayout layout = layOut(p);
    std::vector<Reading> used;
    // Readings are numbered by first use across the four methods in order, with repeats dropped,
    // so the i-th distinct reading is number i + 1.
    for (const Steps* steps : {&calc.standard.steps, &calc.optional.steps,
                               &calc.existing->result.steps, &calc.measured->steps})
        for (const Step& s : *steps)
            if (s.reading && std::find(used.begin(), used.end(), *s.reading) == used.end())
                used.push_back(*s.reading);
    ASSERT_GE(used.size(), 3u);

    const std::string readings = joined(layout, ReportPart::Readings);
    std::string all;
    for (ReportPart part :
         {ReportPart::Standard, ReportPart::Optional, ReportPart::Existing, ReportPart::Measured})
        all += joined(layout, part);
    for (std::size_t i = 0; i < used.size(); ++i) {
        SCOPED_TRACE(std::string(readingText(used[i])));
        EXPECT_TRUE(findText(layout, ReportPart::Readings, std::to_string(i + 1) + "."));
        // The reading's first words stand in the list, and not among the steps.
        const std::string start(readingText(used[i]).substr(0, 30));
        EXPECT_NE(readings.find(start), std::string::npos);
        EXPECT_EQ(all.find(start), std::string::npos);
        EXPECT_NE(all.find("See reading " + std::to_string(i + 1) + "."), std::string::npos);
    }
    EXPECT_NE(readings.find("Applied in: Standard method"), std::string::npos);
}

TEST(PermitReport, WarningsAreListed) {
    const Project p = evHeatPump2023();
    const Calculation calc = calculate(p);
    ASSERT_FALSE(calc.warnings.empty());
    const std::string warnings = joined(layOut(p), ReportPart::Warnings);
    for (const Warning& w : calc.warnings)
        EXPECT_NE(warnings.find(w.text.substr(0, 40)), std::string::npos) << w.text;
}

// ---- page breaks -----------------------------------------------------------------------------

// 200 loads and a long note: the note goes on over the pages, each load's row stays on one page,
// a page that goes on with the loads repeats their heading and column heads.
TEST(PermitReport, LongNoteAndTwoHundredLoadsBreakCleanly) {
    const Project p = twoHundredLoads();
    const PermitReportLayout layout = layOut(p);
    ASSERT_GE(layout.pages.size(), 6u);

    // Every word of the note, in order, each line within the page's width.
    std::string note;
    // Note words are Job texts starting with "word" whose x is between 1 and 2 in. Joined with
    // single spaces, they must give all 1000 words in order, with the note's newlines turned into
    // line breaks rather than text.
    for (const PageText* t : textsOf(layout, ReportPart::Job))
        if (t->x > 1 && t->x < 2 && t->text.rfind("word", 0) == 0)
            note += t->text + " ";
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "word" + std::to_string(i) + " ";
    EXPECT_EQ(note, expected);

    // Maps each load row's number text to its page index and baseline.
    std::map<std::string, std::pair<std::size_t, double>> rows; // number: page and line
    int continued = 0;
    for (std::size_t page = 0; page < layout.pages.size(); ++page)
        for (const PageText& t : layout.pages[page].texts) {
            if (t.part != ReportPart::Loads)
                continue;
            // An 11-point "Loads" heading after the first page marks a page that continues the
            // loads.
            if (t.font.size == 11 && t.text == "Loads" && page > 0)
                ++continued;
            // Row numbers are right-aligned, not bold and left of 1 in; a second emplace of the
            // same number fails, so each row appears once.
            if (t.align == TextAlign::Right && t.x < 1 && !t.font.bold) {
                EXPECT_TRUE(rows.emplace(t.text, std::pair(page, t.y)).second) << t.text;
            }
        }
    ASSERT_EQ(rows.size(), 200u);
    EXPECT_GE(continued, 2);
    // The first line of each row's name, a prefix of the full name, stands on the row's page at
    // the row's baseline.
    for (std::size_t i = 0; i < p.loads.size(); ++i) {
        const auto [page, y] = rows.at(std::to_string(i + 1));
        // The row's name, as far as it goes on its first line, beside its number.
        bool named = false;
        for (const PageText& t : layout.pages[page].texts)
            named |=
                t.part == ReportPart::Loads && t.y == y && p.loads[i].name.rfind(t.text, 0) == 0;
        EXPECT_TRUE(named) << i + 1;
    }
    // The heads stand under each continued heading.
    for (std::size_t page = 1; page < layout.pages.size(); ++page) {
        const auto& texts = layout.pages[page].texts;
        const auto heading = std::find_if(texts.begin(), texts.end(), [](const PageText& t) {
            return t.part == ReportPart::Loads && t.text == "Loads";
        });
        if (heading == texts.end())
            continue;
        EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                               [&](const PageText& t) {
                                   return t.part == ReportPart::Loads && t.text == "Kind" &&
                                          t.y > heading->y;
                               }),
                  texts.end());
    }
}

} // namespace
} // namespace ampleton
