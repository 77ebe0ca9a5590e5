// What the window shows of a calculation, read without the window.

#include "program/windows/service/ServiceResults.h"

#include "program/core/editions/ProjectFile.h"

#include "program/windows/service/tests/QtPrinting.h"

#include <gtest/gtest.h>

namespace ampleton {
namespace {

using namespace editions;

const std::string kData = EDITIONS_TEST_DATA;

Project read(const std::string& name) {
    auto r = readProjectFile(kData + "/" + name);
    EXPECT_TRUE(std::holds_alternative<Project>(r)) << name;
    return std::get<Project>(r);
}

Load load(LoadKind kind, double va, bool isNew = false) {
    Load l;
    l.kind = kind;
    l.va = va;
    l.isNew = isNew;
    return l;
}

TEST(DescribeResults, AnnexD1aSideBySideWithTheSmallerMarked) {
    const ResultsText r = describeResults(calculate(read("annex-d1a.ampl")));
    EXPECT_EQ(r.edition, "NEC 2023");
    EXPECT_EQ(r.standard.netLoad, "18,600 VA");
    EXPECT_EQ(r.standard.amperes, "78 A");
    EXPECT_EQ(r.standard.service, "100 A");
    EXPECT_EQ(r.standard.copper, "4 AWG");
    EXPECT_EQ(r.standard.aluminum, "2 AWG");
    EXPECT_EQ(r.standard.gec, "8 AWG Cu or 6 AWG Al");
    // (B): 9,000 + 12,000 + 5,500 = 26,500 VA: 10,000 + 40 % of 16,500.
    EXPECT_EQ(r.optional.netLoad, "16,600 VA");
    EXPECT_EQ(r.optional.amperes, "69 A");
    EXPECT_EQ(r.smaller, SmallerMethod::Optional);
    EXPECT_FALSE(r.existing);
    EXPECT_FALSE(r.measured);
}

TEST(DescribeResults, LargeServicesNameTheirSizesAndBeyond400ATheTableHasNone) {
    Project p; // the load alone: no circuits
    p.smallApplianceCircuits = p.laundryCircuits = 0;
    p.loads = {load(LoadKind::Appliance, 48000)}; // 200 A
    const ResultsText at200 = describeResults(calculate(p));
    EXPECT_EQ(at200.standard.service, "200 A");
    EXPECT_EQ(at200.standard.copper, "2/0 AWG");
    EXPECT_EQ(at200.standard.aluminum, "4/0 AWG");
    EXPECT_EQ(at200.standard.gec, "4 AWG Cu or 2 AWG Al");

    p.loads = {load(LoadKind::Appliance, 120000)}; // 500 A
    const ResultsText big = describeResults(calculate(p));
    EXPECT_EQ(big.standard.service, "500 A");
    EXPECT_EQ(big.standard.copper, "no table size above 400 A");
    EXPECT_FALSE(big.warnings.isEmpty());
}

TEST(DescribeResults, TheExistingServiceFitsOrIsOverByTheAmperesBeyondIt) {
    Project p = read("annex-d1a.ampl");
    p.existing.emplace();
    p.existing->serviceRating = 60;
    p.existing->measuredPeakKva = 6;
    Calculation c = calculate(p);
    ResultsText r = describeResults(c);
    ASSERT_TRUE(r.existing);
    EXPECT_EQ(r.existing->method, QString::fromLatin1(existingMethodSection(c.existing->method)));
    const auto amps = c.existing->result.service.amperes;
    EXPECT_GT(amps, 60);
    EXPECT_FALSE(r.existing->fits);
    EXPECT_EQ(r.existing->verdict, QStringLiteral("over the 60 A service by %1 A").arg(amps - 60));
    ASSERT_TRUE(r.measured);
    // 125 % of 6 kVA, nothing new: 7,500 VA, 31 A.
    EXPECT_EQ(r.measured->figures, "7,500 VA, 31 A");
    EXPECT_EQ(r.measured->verdict, "fits the 60 A service");
    EXPECT_TRUE(r.measured->fits);

    p.existing->renewables = true;
    r = describeResults(calculate(p));
    EXPECT_EQ(r.measured->verdict, "not permitted");
    EXPECT_TRUE(r.measured->figures.isEmpty());
}

TEST(MethodTrails, EachMethodTheProjectHasWithItsSteps) {
    Project p = read("annex-d1a.ampl");
    Calculation c = calculate(p);
    auto trails = methodTrails(c);
    ASSERT_EQ(trails.size(), 2u);
    EXPECT_EQ(trails[0].title, "Standard method (Article 220, Parts III and IV)");
    EXPECT_EQ(trails[1].title, "Optional method (220.82)");

    p.existing.emplace();
    p.existing->measuredPeakKva = 5;
    p.loads.push_back(load(LoadKind::HeatPump, 4000, true));
    c = calculate(p);
    trails = methodTrails(c);
    ASSERT_EQ(trails.size(), 4u);
    EXPECT_EQ(trails[2].title, "Existing dwelling (220.83(B))");
    EXPECT_EQ(trails[3].title, "Measured demand (220.87)");
    EXPECT_EQ(trails[3].steps, &c.measured->steps);

    const auto rows = stepRows(c.standard.steps);
    ASSERT_EQ(rows.size(), c.standard.steps.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Step& s = c.standard.steps[i];
        EXPECT_EQ(rows[i].section.toStdString(), s.section);
        EXPECT_EQ(rows[i].text.toStdString(), s.text);
        EXPECT_EQ(rows[i].va.isEmpty(), !s.va.has_value());
        EXPECT_EQ(rows[i].counted, s.counted);
    }
    const Step* lighting = findStep(c.standard.steps, StepId::LightingDemand);
    ASSERT_NE(lighting, nullptr);
    const auto at = std::size_t(lighting - c.standard.steps.data());
    EXPECT_EQ(rows[at].va, "5,100 VA");
}

} // namespace
} // namespace ampleton
