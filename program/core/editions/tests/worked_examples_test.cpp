// The worked examples of the current editions, from their project files, in each edition they
// name; and the warnings a calculation gives.
#include "program/core/editions/ProjectFile.h"
#include "program/core/editions/tests/ProjectBuilder.h"

#include <gtest/gtest.h>

namespace ampleton::editions {
namespace {

using namespace test;

const std::string kData = EDITIONS_TEST_DATA;

Project fixture(const std::string& name, Edition edition) {
    auto read = readProjectFile(kData + "/" + name);
    if (const auto* problem = std::get_if<ProjectProblem>(&read)) {
        ADD_FAILURE() << name << ": " << problem->text();
        return {};
    }
    Project p = std::get<Project>(std::move(read));
    p.edition = edition;
    return p;
}

enum class Method { Standard, Optional, Existing };

const MethodResult& resultOf(const Calculation& c, Method m) {
    switch (m) {
    case Method::Standard:
        return c.standard;
    case Method::Optional:
        return c.optional;
    case Method::Existing:
        return c.existing->result;
    }
    return c.standard;
}

struct WorkedExample {
    const char* file;
    Method method;
    std::vector<std::pair<StepId, double>> steps;
    double netLoad;
    std::int64_t amperes;
    int rating;
    std::size_t warnings = 0; // the cooking-only examples have no circuits
};

const WorkedExample kExamples[] = {
    {"annex-d1a.ampl",
     Method::Standard,
     {{StepId::GeneralLoad, 9000},
      {StepId::LightingDemand, 5100},
      {StepId::Cooking, 8000},
      {StepId::Dryers, 5500}},
     18600,
     78,
     100},
    {"annex-d2a.ampl",
     Method::Optional,
     {{StepId::GeneralLoad, 29700}, {StepId::GeneralDemand, 17880}, {StepId::HeatingCooling, 3600}},
     21480,
     90,
     100},
    {"low-load-existing.ampl", Method::Existing, {{StepId::GeneralDemand, 5000}}, 5000, 21, 100},
    {"range-12-5kw.ampl", Method::Standard, {{StepId::Cooking, 8400}}, 8400, 35, 100, 2},
    {"range-and-oven.ampl",
     Method::Standard,
     {{StepId::CookingColumnC, 11000}, {StepId::CookingNote3, 12800}, {StepId::Cooking, 11000}},
     11000,
     46,
     100,
     2},
};

class WorkedExamples : public ::testing::TestWithParam<Edition> {};

TEST_P(WorkedExamples, GiveTheirResult) {
    for (const WorkedExample& x : kExamples) {
        const Calculation c = calculate(fixture(x.file, GetParam()));
        EXPECT_EQ(c.edition, GetParam());
        const MethodResult& r = resultOf(c, x.method);
        for (const auto& [id, va] : x.steps)
            EXPECT_DOUBLE_EQ(stepVa(r.steps, id), va) << x.file << " step " << int(id);
        expectNetIsCountedSteps(r.steps, r.netLoad);
        EXPECT_DOUBLE_EQ(r.netLoad, x.netLoad) << x.file;
        EXPECT_EQ(r.service.amperes, x.amperes) << x.file;
        EXPECT_EQ(r.service.rating, x.rating) << x.file;
        EXPECT_EQ(c.warnings.size(), x.warnings) << x.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, WorkedExamples, ::testing::ValuesIn(kEditions), editionLabel);

TEST(Calculation, Warnings) {
    const struct {
        const char* what;
        Project project;
        std::vector<WarningCode> warnings;
    } cases[] = {
        {"2 + 1 circuits", house(Edition::Nec2023, 1500), {}},
        {"one small-appliance circuit",
         house(Edition::Nec2023, 1500, {}, 1, 1),
         {WarningCode::FewSmallApplianceCircuits}},
        {"no laundry circuit",
         house(Edition::Nec2023, 1500, {}, 2, 0),
         {WarningCode::NoLaundryCircuit}},
        {"services over 400 A in both methods",
         house(Edition::Nec2023, 1500, {heating(100000, HeatingArrangement::ThermalStorage)}),
         {WarningCode::ServiceOver400A, WarningCode::ServiceOver400A}},
    };
    for (const auto& c : cases) {
        std::vector<WarningCode> codes;
        for (const Warning& w : calculate(c.project).warnings)
            codes.push_back(w.code);
        EXPECT_EQ(codes, c.warnings) << c.what;
    }
    const Calculation big = calculate(
        house(Edition::Nec2023, 1500, {heating(100000, HeatingArrangement::ThermalStorage)}));
    EXPECT_EQ(big.standard.service.rating, 450); // 105 100 VA, 438 A
    EXPECT_EQ(big.optional.service.rating, 500); // 109 000 VA, 454 A
    EXPECT_FALSE(big.standard.service.conductors);
    EXPECT_NE(big.warnings.front().text.find("450 A"), std::string::npos);
}

} // namespace
} // namespace ampleton::editions
