#include "program/core/editions/EditionRules.h"
#include "program/core/editions/tests/ProjectBuilder.h"

#include <gtest/gtest.h>

namespace ampleton::editions {
namespace {

using namespace test;
constexpr Edition k2017 = Edition::Nec2017, k2020 = Edition::Nec2020, k2023 = Edition::Nec2023;

MethodResult standard(const Project& p) {
    MethodResult r = standardMethod(p);
    expectNetIsCountedSteps(r.steps, r.netLoad);
    return r;
}

bool hasReading(const Steps& steps, StepId id) {
    const Step* s = findStep(steps, id);
    return s && s->reading && s->text.find("Reading") != std::string::npos;
}

TEST(StandardMethod, GarageAreaCountsFrom2023) {
    const struct {
        Edition edition;
        double lighting;
        const char* section;
    } cases[] = {
        {k2017, 4500, "220.12"},
        {k2020, 4500, "220.14(J), 220.11"},
        {k2023, 5700, "220.41, 220.5(C)"},
    };
    for (const auto& c : cases) {
        Project p = house(c.edition, 1500);
        p.garageArea = 400;
        const MethodResult r = standard(p);
        const Step* lighting = findStep(r.steps, StepId::GeneralLighting);
        ASSERT_TRUE(lighting);
        EXPECT_EQ(*lighting->va, c.lighting) << editionName(c.edition);
        EXPECT_EQ(lighting->section, c.section) << editionName(c.edition);
        EXPECT_NE(lighting->text.find("400 ft²"), std::string::npos) << lighting->text;
    }
}

TEST(StandardMethod, LightingDemandTiers) {
    const struct {
        double general, demand;
    } cases[] = {{0, 0}, {3000, 3000}, {9000, 5100}, {120000, 43950}, {121000, 44200}};
    for (const Edition e : kEditions)
        for (const auto& c : cases) {
            const MethodResult r = standard(house(e, c.general / 3, {}, 0, 0));
            EXPECT_NEAR(stepVa(r.steps, StepId::LightingDemand), c.demand, 1e-6) << c.general;
            EXPECT_EQ(findStep(r.steps, StepId::LightingDemand)->section,
                      e == k2023 ? "Table 220.45" : "Table 220.42");
        }
}

// 220.53 from 2020 on counts only appliances of ¼ hp or 500 W and more in the group of four.
TEST(StandardMethod, FastenedApplianceThreshold) {
    const std::vector<Load> loads = {load(LoadKind::Appliance, 400), load(LoadKind::Appliance, 450),
                                     load(LoadKind::Appliance, 600), load(LoadKind::Appliance, 700),
                                     load(LoadKind::Appliance, 0)};
    const MethodResult r2017 = standard(loadsOnly(k2017, loads));
    EXPECT_DOUBLE_EQ(stepVa(r2017.steps, StepId::FastenedAppliances), 2150 * 0.75);
    EXPECT_FALSE(findStep(r2017.steps, StepId::SmallFastenedAppliances));
    for (const Edition e : {k2020, k2023}) {
        const MethodResult r = standard(loadsOnly(e, loads));
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::FastenedAppliances), 1300);
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::SmallFastenedAppliances), 850);
    }
}

// 2017's 220.53 leaves only ranges out of the group; later editions all cooking equipment.
TEST(StandardMethod, SmallCookingAppliances) {
    const std::vector<Load> loads = {
        load(LoadKind::Cooking, 12000, "Range"), load(LoadKind::Cooking, 1500, "Microwave hood"),
        load(LoadKind::Appliance, 4500), load(LoadKind::Appliance, 1200),
        load(LoadKind::Appliance, 900)};
    const MethodResult r2017 = standard(loadsOnly(k2017, loads));
    EXPECT_DOUBLE_EQ(stepVa(r2017.steps, StepId::FastenedAppliances), 8100 * 0.75);
    EXPECT_DOUBLE_EQ(stepVa(r2017.steps, StepId::Cooking), 8000);
    for (const Edition e : {k2020, k2023}) {
        const MethodResult r = standard(loadsOnly(e, loads));
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::FastenedAppliances), 6600) << editionName(e);
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::Cooking), 9500) << editionName(e);
    }
}

// Nameplate outside the group in 2017 and 2020 (a reading), 7200 VA at least in 2023 (220.57).
TEST(StandardMethod, Evse) {
    const struct {
        Edition edition;
        double charger, counted;
        const char* section;
        bool reading;
    } cases[] = {
        {k2017, 3840, 3840, "625.42", true},    {k2020, 3840, 3840, "625.42", true},
        {k2023, 3840, 7200, "220.57", false},   {k2017, 11520, 11520, "625.42", true},
        {k2023, 11520, 11520, "220.57", false},
    };
    for (const auto& c : cases) {
        // Three appliances stay fewer than four: the charger is not one of the group.
        const MethodResult r = standard(loadsOnly(
            c.edition, {load(LoadKind::EvCharger, c.charger), load(LoadKind::Appliance, 4500),
                        load(LoadKind::Appliance, 1200), load(LoadKind::Appliance, 900)}));
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::Evse), c.counted) << editionName(c.edition);
        EXPECT_EQ(findStep(r.steps, StepId::Evse)->section, c.section);
        EXPECT_EQ(hasReading(r.steps, StepId::Evse), c.reading) << editionName(c.edition);
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::FastenedAppliances), 6600);
        EXPECT_DOUBLE_EQ(r.netLoad, c.counted + 6600);
    }
}

// 2017: a compressor or A/C is a motor candidate only on the side counted; 2020 and 2023 (220.60)
// always.
TEST(StandardMethod, LargestMotorReading) {
    const Load disposal = motor(LoadKind::Appliance, 900, "Disposal");
    const struct {
        const char* what;
        std::vector<Load> loads;
        double motor2017, motorLater;
    } cases[] = {
        {"A/C left out under larger heating",
         {heating(10000, HeatingArrangement::Central), load(LoadKind::Cooling, 6000), disposal},
         225,
         1500},
        {"A/C counted",
         {heating(5000, HeatingArrangement::Central), load(LoadKind::Cooling, 6000), disposal},
         1500,
         1500},
        {"heat pump with backup heat: its compressor runs with the heating side",
         {heatPump(4000, 10000, false), disposal},
         1000,
         1000},
        {"interlocked heat pump, compressor below the backup heat: off on the heating side",
         {heatPump(4000, 10000, true), disposal},
         225,
         1000},
        {"no compressor: the disposal", {disposal, motor(LoadKind::Portable, 700)}, 225, 225},
        {"a motor flag on a heater is no motor",
         {motor(LoadKind::Heating, 10000), disposal},
         225,
         225},
    };
    for (const auto& c : cases)
        for (const Edition e : kEditions) {
            const MethodResult r = standard(loadsOnly(e, c.loads));
            EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::LargestMotor),
                             e == k2017 ? c.motor2017 : c.motorLater)
                << c.what << ", " << editionName(e);
            const bool compressor = std::any_of(c.loads.begin(), c.loads.end(), [](const Load& l) {
                return l.kind == LoadKind::Cooling || l.kind == LoadKind::HeatPump;
            });
            EXPECT_EQ(hasReading(r.steps, StepId::LargestMotor), compressor) << c.what;
        }
}

TEST(StandardMethod, DryerOnTheLaundryCircuit) {
    Load heatPumpDryer = load(LoadKind::Dryer, 1500);
    heatPumpDryer.onLaundryCircuit = true;
    for (const Edition e : kEditions) {
        const MethodResult r = standard(loadsOnly(
            e, {heatPumpDryer, load(LoadKind::Dryer, 4000), load(LoadKind::Dryer, 5500)}));
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::Dryers), 10500);
        EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::DryerOnLaundryCircuit), 0);
        EXPECT_TRUE(hasReading(r.steps, StepId::DryerOnLaundryCircuit));
        EXPECT_DOUBLE_EQ(r.netLoad, 10500);
    }
}

TEST(StandardMethod, HeatingAndCooling) {
    const struct {
        const char* what;
        std::vector<Load> loads;
        double heatingSide, coolingSide;
    } cases[] = {
        {"free heat pump: compressor and backup heat", {heatPump(5760, 15000, false)}, 20760, 5760},
        {"interlocked heat pump: the larger", {heatPump(5760, 15000, true)}, 15000, 5760},
        {"heat pump without backup heat", {heatPump(5760, 0, false)}, 5760, 5760},
        {"central", {heating(10000, HeatingArrangement::Central)}, 10000, 0},
        {"fewer than four units", {heating(10000, HeatingArrangement::FewerThanFour)}, 10000, 0},
        {"four or more units", {heating(10000, HeatingArrangement::FourOrMore)}, 10000, 0},
        {"thermal storage", {heating(10000, HeatingArrangement::ThermalStorage)}, 10000, 0},
        {"two systems coexisting",
         {heating(10000, HeatingArrangement::Central),
          heating(3000, HeatingArrangement::FourOrMore), load(LoadKind::Cooling, 6000)},
         13000,
         6000},
        {"heat pump and furnace with A/C",
         {heatPump(4000, 0, false), heating(8000, HeatingArrangement::Central),
          load(LoadKind::Cooling, 3000)},
         12000,
         7000},
    };
    for (const auto& c : cases)
        for (const Edition e : kEditions) {
            const MethodResult r = standard(loadsOnly(e, c.loads));
            EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::HeatingSide), c.heatingSide) << c.what;
            EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::CoolingSide), c.coolingSide) << c.what;
            EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::HeatingCooling),
                             std::max(c.heatingSide, c.coolingSide))
                << c.what;
        }
}

TEST(StandardMethod, TheHeatingStepSaysHowEachHeatPumpCounts) {
    const MethodResult r =
        standard(loadsOnly(k2023, {heatPump(5760, 15000, false), heatPump(4000, 10000, true)}));
    EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::HeatingSide), 20760 + 10000);
    EXPECT_EQ(stepText(r.steps, StepId::HeatingSide),
              "Heating side: 0 space heating loads at 100 % and 1 heat pump, compressor and "
              "supplementary heat added and 1 interlocked heat pump, the larger of compressor and "
              "supplementary heat");
}

TEST(StandardMethod, OtherLightingAndPortable) {
    Load landscape = load(LoadKind::Lighting, 500);
    landscape.continuous = true;
    const MethodResult r =
        standard(loadsOnly(k2023, {landscape, load(LoadKind::Portable, 700, "Freezer")}));
    EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::OtherLighting), 500);
    EXPECT_NE(stepText(r.steps, StepId::OtherLighting).find("230.42(A)(1)"), std::string::npos);
    EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::PortableAppliances), 700);
    EXPECT_DOUBLE_EQ(r.netLoad, 1200);
}

TEST(StandardMethod, ZeroLoadsAreNoLoads) {
    const MethodResult r =
        standard(loadsOnly(k2023, {load(LoadKind::Appliance, 4500), load(LoadKind::Appliance, 1200),
                                   load(LoadKind::Appliance, 900), motor(LoadKind::Appliance, 0),
                                   heatPump(0, 0, false), load(LoadKind::EvCharger, 0)}));
    EXPECT_DOUBLE_EQ(stepVa(r.steps, StepId::FastenedAppliances), 6600); // three, at 100 %
    EXPECT_FALSE(findStep(r.steps, StepId::HeatingCooling));
    EXPECT_FALSE(findStep(r.steps, StepId::Evse));
    EXPECT_FALSE(findStep(r.steps, StepId::LargestMotor));
}

} // namespace
} // namespace ampleton::editions
