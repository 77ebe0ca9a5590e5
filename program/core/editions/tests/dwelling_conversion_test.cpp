#include "program/core/dwelling/DwellingFile.h"
#include "program/core/dwelling/LoadCalculation.h"
#include "program/core/editions/DwellingConversion.h"
#include "program/core/editions/tests/ProjectBuilder.h"

#include <gtest/gtest.h>

namespace ampleton::editions {
namespace {

using namespace test;

const std::string kDwellings = DWELLING_TEST_DATA;

DwellingInput dwellingFile(const std::string& name) {
    DwellingInput input;
    DwellingInputTarget target(input);
    EXPECT_EQ(readDwellingFile(kDwellings + "/" + name, target), DwellingReadStatus::Ok) << name;
    return input;
}

struct Expected {
    LoadKind kind;
    const char* name;
    double va;
    bool motor = false, continuous = false;
    HeatingArrangement arrangement = HeatingArrangement::Central;
};

void expectLoads(const Project& p, const std::vector<Expected>& expected, const char* what) {
    ASSERT_EQ(p.loads.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Load& l = p.loads[i];
        const Expected& e = expected[i];
        EXPECT_EQ(l.kind, e.kind) << what << " " << i;
        EXPECT_EQ(l.name, e.name) << what << " " << i;
        EXPECT_EQ(l.va, e.va) << what << " " << i;
        EXPECT_EQ(l.motor, e.motor) << what << " " << e.name;
        EXPECT_EQ(l.continuous, e.continuous) << what << " " << e.name;
        EXPECT_EQ(l.arrangement, e.arrangement) << what << " " << e.name;
    }
}

TEST(DwellingConversion, DwellingFilesBecomeTheSameLoads) {
    const struct {
        const char* file;
        double area;
        int small, laundry;
        std::vector<Expected> loads;
    } cases[] = {
        {"worked.dwl",
         1500,
         2,
         1,
         {{LoadKind::Heating, "Heating Load", 10000},
          {LoadKind::Cooling, "Cooling Load", 5000},
          {LoadKind::Cooking, "Range", 12000},
          {LoadKind::Dryer, "Dryer", 5000},
          {LoadKind::Appliance, "Water Heater", 4500},
          {LoadKind::Appliance, "Dishwasher", 1200},
          {LoadKind::Appliance, "Disposal", 900, true},
          {LoadKind::Lighting, "Garage", 1000, false, true}}},
        {"optional.dwl",
         2000,
         2,
         1,
         {{LoadKind::Heating, "Heating Load", 10001},
          {LoadKind::Cooling, "Cooling Load", 5000},
          {LoadKind::Cooking, "Range", 12000},
          {LoadKind::Appliance, "Sauna", 1000, true},
          {LoadKind::Lighting, "Pool", 500, false, true}}},
        {"small-dryer.dwl", 1200, 0, 0, {{LoadKind::Dryer, "Dryer", 4000}}},
    };
    for (const auto& c : cases) {
        const Project p = projectFromDwelling(dwellingFile(c.file));
        EXPECT_EQ(p.edition, Edition::Nec2023);
        EXPECT_EQ(p.floorArea, c.area) << c.file;
        EXPECT_EQ(p.garageArea, 0);
        EXPECT_EQ(p.smallApplianceCircuits, c.small) << c.file;
        EXPECT_EQ(p.laundryCircuits, c.laundry) << c.file;
        expectLoads(p, c.loads, c.file);
        EXPECT_TRUE(validateProject(p).empty()) << c.file;
    }
}

// What the 1996 engine computed from the entries alone, the converted project computes alike.
TEST(DwellingConversion, CalculationSeesThe1996Inputs) {
    for (const char* file : {"worked.dwl", "optional.dwl", "small-dryer.dwl"}) {
        DwellingInput input = dwellingFile(file);
        input.setMethod(NecMethod::Standard);
        const LoadResult old = calculateLoad(input).result;
        input.setMethod(NecMethod::Optional);
        const LoadResult oldOptional = calculateLoad(input).result;

        const Calculation c = calculate(projectFromDwelling(input, Edition::Nec2017));
        const Steps& s = c.standard.steps;
        EXPECT_EQ(stepVa(s, StepId::GeneralLoad), old.generalLoad) << file;
        EXPECT_EQ(stepVa(s, StepId::LightingDemand), old.generalDemand) << file;
        const Step* fixed = findStep(s, StepId::FastenedAppliances);
        EXPECT_EQ(fixed ? *fixed->va : 0, old.fixedDemand) << file;
        const Step* cooking = findStep(s, StepId::Cooking);
        EXPECT_EQ(cooking ? *cooking->va : 0, old.cookingDemand) << file;
        const Step* dryer = findStep(s, StepId::Dryers);
        EXPECT_EQ(dryer ? *dryer->va : 0, old.dryerLoad) << file;
        const Step* heatCool = findStep(s, StepId::HeatingCooling);
        EXPECT_EQ(heatCool ? *heatCool->va : 0, old.heatCoolLoad) << file;
        // The Optional method's nameplates: the 1996 appliance sum and lighting at nameplate.
        const Steps& o = c.optional.steps;
        double nameplates = 0;
        for (const StepId id : {StepId::CookingNameplates, StepId::Dryers, StepId::Appliances})
            if (const Step* step = findStep(o, id))
                nameplates += *step->va;
        EXPECT_EQ(nameplates, oldOptional.applianceSum) << file;
    }
}

TEST(DwellingConversion, EveryEntryAndFlag) {
    DwellingInput in;
    const char* values[] = {"1800", "3",    "1",    "9000", "4000", "3000", "12000",
                            "6000", "5500", "4500", "400",  "800",  "1200", "900",
                            "1500", "600",  "1100", "2000", "700",  "250"};
    for (int i = 0; i < kEntryCount; ++i)
        in.entryTexts[std::size_t(i)] = values[i];
    in.otherApp1 = {"Kiln", {false, true}, {true, false}}; // not a motor, fixed
    in.otherApp2 = {"", {true, false}, {false, true}};     // a motor, portable
    in.otherLighting = {"", {false, true}};                // not continuous
    const std::pair<int, HeatingArrangement> heatTypes[] = {{-1, HeatingArrangement::Central},
                                                            {0, HeatingArrangement::ThermalStorage},
                                                            {1, HeatingArrangement::Central},
                                                            {2, HeatingArrangement::FewerThanFour},
                                                            {3, HeatingArrangement::FourOrMore}};
    for (const auto& [heatType, arrangement] : heatTypes) {
        in.heatType = heatType;
        const Project p = projectFromDwelling(in, Edition::Nec2020);
        EXPECT_EQ(p.edition, Edition::Nec2020);
        expectLoads(p,
                    {{LoadKind::Heating, "Heating Load", 9000, false, false, arrangement},
                     {LoadKind::Cooling, "Cooling Load", 4000},
                     {LoadKind::Cooking, "Cooktop", 3000},
                     {LoadKind::Cooking, "Range", 12000},
                     {LoadKind::Cooking, "Wall Oven", 6000},
                     {LoadKind::Dryer, "Dryer", 5500},
                     {LoadKind::Appliance, "Water Heater", 4500},
                     {LoadKind::Appliance, "Attic Fan", 400, true},
                     {LoadKind::Appliance, "Compactor", 800, true},
                     {LoadKind::Appliance, "Dishwasher", 1200},
                     {LoadKind::Appliance, "Disposal", 900, true},
                     {LoadKind::Appliance, "Jacuzzi", 1500, true},
                     {LoadKind::Appliance, "Sump Pump", 600, true},
                     {LoadKind::Appliance, "Well Pump", 1100, true},
                     {LoadKind::Appliance, "Kiln", 2000},
                     {LoadKind::Portable, "Other Appliance #2", 700, true},
                     {LoadKind::Lighting, "Other Lighting Load", 250}},
                    "every entry");
    }
    EXPECT_TRUE(projectFromDwelling(DwellingInput{}).loads.empty());
}

} // namespace
} // namespace ampleton::editions
