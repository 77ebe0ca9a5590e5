#include "program/core/editions/tests/ProjectBuilder.h"

#include <gtest/gtest.h>

namespace ampleton::editions {
namespace {

using namespace test;

MethodResult optional(const Project& p) {
    MethodResult r = optionalMethod(p);
    expectNetIsCountedSteps(r.steps, r.netLoad);
    return r;
}

TEST(OptionalMethod, GeneralLoadsAtNameplate) {
    Load laundryDryer = load(LoadKind::Dryer, 1500);
    laundryDryer.onLaundryCircuit = true;
    for (const Edition e : kEditions) {
        Project p = house(e, 1500,
                          {load(LoadKind::Cooking, 12000), load(LoadKind::Cooking, 1500),
                           load(LoadKind::Dryer, 4000), laundryDryer,
                           load(LoadKind::Appliance, 400), load(LoadKind::Portable, 700),
                           load(LoadKind::EvCharger, 3840), load(LoadKind::Lighting, 500)});
        p.garageArea = 400; // excluded in every edition, 220.82(B)(1)
        const MethodResult r = optional(p);
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::GeneralLighting), 4500);
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::CookingNameplates), 13500);
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::Dryers), 4000); // nameplate, no 5000 VA minimum
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::Appliances), 1100);
        // In 2023 too the charger counts at nameplate, not 7200 VA: a reading.
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::Evse), 3840);
        EXPECT_EQ(findStep(r.steps, StepId::Evse)->reading.has_value(), e == Edition::Nec2023);
        const double general = 4500 + 4500 + 13500 + 4000 + 1100 + 3840 + 500;
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::GeneralLoad), general);
        EXPECT_DOUBLE_EQ(r.netLoad, 10000 + (general - 10000) * 0.4);
    }
}

TEST(OptionalMethod, HeatingSelections) {
    const struct {
        const char* what;
        std::vector<Load> loads;
        double heating, counted;
        bool added;
    } cases[] = {
        {"(3) central at 65 %", {heating(10000, HeatingArrangement::Central)}, 6500, 6500, false},
        {"(4) fewer than four units at 65 %",
         {heating(10000, HeatingArrangement::FewerThanFour)},
         6500,
         6500,
         false},
        {"(5) four or more units at 40 %",
         {heating(10000, HeatingArrangement::FourOrMore)},
         4000,
         4000,
         false},
        {"(6) thermal storage at 100 %",
         {heating(10000, HeatingArrangement::ThermalStorage)},
         10000,
         10000,
         false},
        {"two systems coexisting: their selections added",
         {heating(10000, HeatingArrangement::Central),
          heating(5000, HeatingArrangement::ThermalStorage)},
         11500,
         11500,
         true},
        {"(2) heat pump without supplementary heat", {heatPump(5760, 0, false)}, 5760, 5760, false},
        {"(3) free heat pump: compressor and 65 % of the backup heat",
         {heatPump(5760, 15000, false)},
         15510,
         15510,
         false},
        {"(3) interlocked heat pump: 65 % of the backup heat alone",
         {heatPump(5760, 15000, true)},
         9750,
         9750,
         false},
        {"(1) air conditioning larger than the heating",
         {heating(9000, HeatingArrangement::FourOrMore), load(LoadKind::Cooling, 6000)},
         3600,
         6000,
         false},
    };
    for (const auto& c : cases)
        for (const Edition e : kEditions) {
            const MethodResult r = optional(loadsOnly(e, c.loads));
            EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::HeatingSelections), c.heating) << c.what;
            EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::HeatingCooling), c.counted) << c.what;
            EXPECT_EQ(findStep(r.steps, StepId::HeatingSelections)->reading ==
                          Reading::CoexistingHeatingAdded,
                      c.added)
                << c.what;
        }
}

TEST(OptionalMethod, CoolingIncludesHeatPumpCompressors) {
    const MethodResult r = optional(
        loadsOnly(Edition::Nec2023, {heatPump(5760, 0, false), load(LoadKind::Cooling, 2000),
                                     heating(4000, HeatingArrangement::FourOrMore)}));
    EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::CoolingSide), 7760);
    EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::HeatingSelections), 5760 + 1600);
    EXPECT_DOUBLE_EQ(r.netLoad, 7760);
}

} // namespace
} // namespace ampleton::editions
