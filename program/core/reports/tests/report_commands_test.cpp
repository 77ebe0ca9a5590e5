// The report commands draw on a Docuvel created through the class registry, as the program does;
// the document is saved and its records compared with the lines they were drawn from.

#include "program/core/reports/ReportCommands.h"

#include "component/document/DocumentFile.h"
#include "platform/printer/Printer.h"
#include "platform/testing/RegisteredLibrary.h"
#include "platform/testing/WindowTesting.h"
#include "platform/text/cp1252.h"
#include "program/core/dwelling/LoadCalculation.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace ampleton {
namespace {

constexpr std::int32_t kNavy = 8388608;
constexpr std::int32_t kBlack = 0;

// One drawn item as the page shows it: a text with the font in force, or a line with the pen.
struct Drawn {
    int page = 1;
    bool line = false;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text; // UTF-8
    std::string font;
    float size = 0;
    std::int32_t colour = 0; // font colour for a text, pen colour for a line

    friend bool operator==(const Drawn& a, const Drawn& b) {
        auto near = [](float p, float q) {
            return std::abs(p - q) < 1e-4f;
        };
        return a.page == b.page && a.line == b.line && near(a.x1, b.x1) && near(a.y1, b.y1) &&
               near(a.x2, b.x2) && near(a.y2, b.y2) && a.text == b.text && a.font == b.font &&
               near(a.size, b.size) && a.colour == b.colour;
    }
    friend std::ostream& operator<<(std::ostream& out, const Drawn& d) {
        out << "p" << d.page << (d.line ? " line " : " text ") << d.x1 << "," << d.y1;
        if (d.line)
            return out << " to " << d.x2 << "," << d.y2 << " pen " << d.colour;
        return out << " \"" << d.text << "\" " << d.font << " " << d.size << " " << d.colour;
    }
};

Drawn text(int page, float x, float y, std::string s, const std::string& font, float size,
           std::int32_t colour) {
    return {page, false, x, y, 0, 0, std::move(s), font, size, colour};
}
Drawn line(int page, float x1, float y1, float x2, float y2, std::int32_t colour) {
    return {page, true, x1, y1, x2, y2, {}, {}, 0, colour};
}

// Every text and line of a saved document, page by page, with the font and pen in force.
std::vector<Drawn> drawnItems(const std::filesystem::path& path) {
    docuvel::DocumentReader reader(path);
    std::vector<Drawn> items;
    for (int page = 1; page <= reader.pageCount(); ++page) {
        docuvel::FontRecord font;
        std::string fontName;
        std::int32_t pen = 0;
        for (const docuvel::Record& r : reader.readPage(page)) {
            switch (docuvel::RecordCode(r.code)) {
            case docuvel::RecordCode::Font:
                font = r.as<docuvel::FontRecord>();
                fontName = cp1252::toUtf8(font.name);
                break;
            case docuvel::RecordCode::Pen:
                pen = r.as<docuvel::PenRecord>().colour;
                break;
            case docuvel::RecordCode::Text: {
                const auto t = r.as<docuvel::TextRecord>();
                items.push_back(
                    text(page, t.x, t.y, cp1252::toUtf8(t.text), fontName, font.size, font.colour));
                break;
            }
            case docuvel::RecordCode::Line: {
                const auto b = r.as<docuvel::BoxRecord>();
                items.push_back(line(page, b.x1, b.y1, b.x2, b.y2, pen));
                break;
            }
            default:
                ADD_FAILURE() << "unexpected record " << r.code << " on page " << page;
            }
        }
    }
    return items;
}

class ReportCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::widgetApplication();
        host::setPrinterSources(host::PrinterSources::PdfOnly);
        registry_ = std::make_unique<testsupport::RegisteredLibrary>(DV40032_LIBRARY);
        ASSERT_TRUE(registry_->registered());
    }
    static void TearDownTestSuite() { registry_.reset(); }

    std::filesystem::path saved(const char* name) const {
        return std::filesystem::path(dir_.path().toStdString()) / name;
    }
    // The saved document is complete once the object is released.
    static void saveAndRelease(com::Ptr<docuvel::_Docuvel>& doc,
                               const std::filesystem::path& path) {
        doc->SaveDoc(path.string(), com::Variant(true));
        doc.reset();
    }

    static inline std::unique_ptr<testsupport::RegisteredLibrary> registry_;
    QTemporaryDir dir_;
};

// ---- dwelling report -----------------------------------------------------------------------

// A report with a rule of soft hyphens, as the calculation makes it.
ReportLines sampleReport() {
    DwellingInput in;
    in.entryTexts[FloorArea] = "1500";
    in.entryTexts[SmallApplianceCircuits] = "2";
    in.entryTexts[LaundryCircuits] = "1";
    in.entryTexts[Range] = "12000";
    auto lines = buildDwellingReport(calculateLoad(in).result, in);
    return lines ? *lines : ReportLines{};
}

TEST_F(ReportCommandsTest, DwellingReportIsDrawnLineByLineBelowTheOptionalHeader) {
    const ReportLines lines = sampleReport();
    ASSERT_GT(lines.size(), 10u);
    ASSERT_NE(lines[6].find("\u00AD"), std::string::npos); // the rule under the general lighting

    Settings settings;
    settings.headerLines = {"Pat Sparks", "Sparks Electric", "1 Main St", "Springfield, IL"};
    const std::string prepared = "Prepared: 12/12/26";

    const struct {
        ReportOutput output;
        int printHeader;
        float titleY; // element 1
    } cases[] = {
        {ReportOutput::Preview, 0, 0.30f}, {ReportOutput::Print, 0, 0.50f},
        {ReportOutput::Preview, 1, 1.15f}, {ReportOutput::Print, 1, 1.15f},
        {ReportOutput::Print, 2, 0.50f},   {ReportOutput::Preview, -1, 0.30f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.output == ReportOutput::Preview ? "preview" : "print")
                                        << " header " << c.printHeader);
        settings.printHeader = c.printHeader;
        auto doc = createDocuvel();
        const float defaultSize = doc->get_FontSize();
        drawDwellingReport(*doc, c.output, lines, settings, prepared);
        const auto path = saved("report.dvd");
        saveAndRelease(doc, path);

        auto courier = [&](float x, float y, const std::string& s) {
            return text(1, x, y, s, "Courier New", defaultSize, kBlack);
        };
        std::vector<Drawn> expected;
        if (c.printHeader == 1) {
            expected = {courier(0.75f, 0.10f, "Pat Sparks"),
                        courier(0.75f, 0.25f, "Sparks Electric"),
                        courier(0.75f, 0.40f, "1 Main St"),
                        courier(0.75f, 0.55f, "Springfield, IL"),
                        line(1, 0.75f, 0.70f, 7.00f, 0.70f, kBlack),
                        courier(5.00f, 0.10f, prepared)};
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            expected.push_back(courier(0.75f, c.titleY + 0.15f * (float(i) - 1), lines[i]));
        EXPECT_THAT(drawnItems(path), ::testing::ElementsAreArray(expected));

        docuvel::DocumentReader reader(path);
        EXPECT_EQ(reader.pageCount(), 1);
        EXPECT_EQ(reader.header().pageWidth, 8.5f);
        EXPECT_EQ(reader.header().pageHeight, 11.0f);
        // Printed or previewed, the document is named for the PDF's title and the print job.
        EXPECT_EQ(docuvel::documentInformation(reader.header()).title, "Dwelling Load Calculation");
    }
}

TEST_F(ReportCommandsTest, PreviewOptionsAreSetOnlyForThePreview) {
    const auto preview = createDocuvel();
    const auto print = createDocuvel();
    const std::int16_t defaultZoom = print->get_PreviewInitialZoom();
    const std::int32_t defaultBack = print->get_PreviewBackColor();
    drawDwellingReport(*preview, ReportOutput::Preview, {""}, Settings{}, "");
    drawDwellingReport(*print, ReportOutput::Print, {""}, Settings{}, "");

    EXPECT_FALSE(preview->get_PreviewSaveOpenButtons());
    EXPECT_FALSE(preview->get_PreviewDocInfoButton());
    EXPECT_EQ(preview->get_PreviewToolbarLocation(), 2);
    EXPECT_EQ(preview->get_PreviewInitialZoom(), 80);
    EXPECT_EQ(preview->get_PreviewBackColor(), 16776960);
    EXPECT_EQ(print->get_PreviewInitialZoom(), defaultZoom);
    EXPECT_EQ(print->get_PreviewBackColor(), defaultBack);
    EXPECT_EQ(print->get_Title(), preview->get_Title());
}

TEST_F(ReportCommandsTest, AFullReportWithTheHeaderEndsAt9_70) {
    ReportLines lines(59, "x");
    Settings settings;
    settings.printHeader = 1;
    auto doc = createDocuvel();
    drawDwellingReport(*doc, ReportOutput::Print, lines, settings, "Prepared: today");
    const auto path = saved("full.dvd");
    saveAndRelease(doc, path);
    const auto items = drawnItems(path);
    ASSERT_FALSE(items.empty());
    EXPECT_NEAR(items.back().y1, 9.70f, 1e-4f);
}

// ---- reference tables ----------------------------------------------------------------------

// What a table's page shows: the title, then each body element or its rule, 0.15 inch apart;
// the cooking table goes on at the top of a second page.
std::vector<Drawn> expectedTable(const ReferenceTableLayout& layout, const TableLines& lines) {
    const std::string courier = "Courier New";
    std::vector<Drawn> expected{text(1, 0.75f, 0.50f, lines[0], courier, 12, kNavy)};
    int page = 1;
    double y = 0.50;
    for (int i = 1; i <= layout.lastElement; ++i) {
        if (i == layout.secondPageFrom)
            page = 2, y = 0;
        y += 0.15;
        const bool rule =
            std::find(layout.rules.begin(), layout.rules.end(), i) != layout.rules.end();
        expected.push_back(rule ? line(page, 0.75f, float(y), 7.00f, float(y), kNavy)
                                : text(page, 0.75f, float(y), lines[i], courier, 10, kNavy));
    }
    return expected;
}

TEST_F(ReportCommandsTest, EachTableIsDrawnInNavyWithItsRulesAndPages) {
    const struct {
        std::string_view key;
        int pages;
        std::vector<float> ruleYs;
        float lastY;
        const char* title;
    } cases[] = {
        {"GroundElectrode",
         1,
         {1.40f, 2.15f, 5.00f},
         6.80f,
         "Grounding Electrode Conductors [NEC 250-94]"},
        {"Note3", 1, {1.55f, 3.35f}, 4.40f, "Service Entrance Conductor Sizes [NEC 310-16]"},
        {"CookingUnitDemand",
         2,
         {1.40f, 2.15f, 6.95f},
         1.80f,
         "Cooking Appliance Demand Loads [NEC 220-19]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        const auto* layout = findReferenceTable(c.key);
        const auto lines = buildReferenceTable(c.key);
        ASSERT_TRUE(layout && lines);
        auto doc = createDocuvel();
        setUpReferenceTable(*doc, *layout);
        drawReferenceTable(*doc, *layout, *lines);
        EXPECT_EQ(doc->get_PreviewBackColor(), 16776960);
        EXPECT_EQ(doc->get_PreviewInitialZoom(), 80);
        EXPECT_EQ(doc->get_PreviewToolbarLocation(), 2);
        EXPECT_FALSE(doc->get_PreviewSaveOpenButtons());
        EXPECT_FALSE(doc->get_PreviewDocInfoButton());
        const auto path = saved("table.dvd");
        saveAndRelease(doc, path);

        const auto items = drawnItems(path);
        EXPECT_THAT(items, ::testing::ElementsAreArray(expectedTable(*layout, *lines)));
        std::vector<float> ruleYs;
        for (const auto& d : items)
            if (d.line)
                ruleYs.push_back(d.y1);
        EXPECT_THAT(ruleYs, ::testing::Pointwise(::testing::FloatNear(1e-4f), c.ruleYs));
        EXPECT_NEAR(items.back().y1, c.lastY, 1e-4f);
        EXPECT_EQ(items.back().page, c.pages);

        docuvel::DocumentReader reader(path);
        EXPECT_EQ(reader.pageCount(), c.pages);
        EXPECT_EQ(docuvel::documentInformation(reader.header()).title, c.title);
    }
}

TEST_F(ReportCommandsTest, CookingTablePageTwoStartsWithAnEmptyLineThenNote4) {
    const auto lines = buildReferenceTable("CookingUnitDemand");
    ASSERT_TRUE(lines);
    auto doc = createDocuvel();
    setUpReferenceTable(*doc, *findReferenceTable("CookingUnitDemand"));
    drawReferenceTable(*doc, *findReferenceTable("CookingUnitDemand"), *lines);
    const auto path = saved("cooking.dvd");
    saveAndRelease(doc, path);
    std::vector<Drawn> pageTwo;
    for (const auto& d : drawnItems(path))
        if (d.page == 2)
            pageTwo.push_back(d);
    ASSERT_EQ(pageTwo.size(), 12u);
    EXPECT_EQ(pageTwo[0].text, "");
    EXPECT_NEAR(pageTwo[0].y1, 0.15f, 1e-4f);
    EXPECT_EQ(pageTwo[1].text.rfind("Note 4.   Branch-circuit load.", 0), 0u);
    EXPECT_NEAR(pageTwo[1].y1, 0.30f, 1e-4f);
}

TEST_F(ReportCommandsTest, AnUnknownTableKeyEndsWithoutAPreviewOrAnError) {
    EXPECT_EQ(showReferenceTable("Note4"), std::nullopt);
    EXPECT_EQ(printReferenceTable("cookingunitdemand"), std::nullopt);
}

} // namespace
} // namespace ampleton
