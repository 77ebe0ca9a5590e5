#include "program/core/editions/tests/ProjectBuilder.h"

#include <gtest/gtest.h>

namespace ampleton::editions {
namespace {

using namespace test;

ExistingResult existing(const Project& p, double rating = 100) {
    ExistingService service;
    service.serviceRating = rating;
    ExistingResult r = existingDwellingMethod(p, service);
    expectNetIsCountedSteps(r.result.steps, r.result.netLoad);
    return r;
}

// 2000 ft² (6000 VA), 2 + 1 circuits (4500 VA) and a 12 kW range: 22 500 VA of other loads.
std::vector<Load> withRange(std::vector<Load> loads) {
    loads.push_back(load(LoadKind::Cooking, 12000));
    return loads;
}

TEST(ExistingDwelling, WithoutNewHeatingOrCoolingAll) {
    const struct {
        const char* what;
        std::vector<Load> loads;
        double netLoad;
    } cases[] = {
        {"heating and A/C at nameplate in the 40 % part",
         withRange({heating(10000, HeatingArrangement::Central), load(LoadKind::Cooling, 5000)}),
         8000 + (37500 - 8000) * 0.4},
        {"heat pump: compressor and supplementary heat", withRange({heatPump(4000, 10000, true)}),
         8000 + (36500 - 8000) * 0.4},
        {"thermal storage at 100 % outside the 40 % part",
         withRange({heating(6000, HeatingArrangement::ThermalStorage),
                    added(load(LoadKind::Appliance, 1000))}),
         8000 + (23500 - 8000) * 0.4 + 6000},
    };
    for (const auto& c : cases)
        for (const Edition e : kEditions) {
            const ExistingResult r = existing(house(e, 2000, c.loads));
            EXPECT_EQ(r.method, ExistingMethod::WithoutNewHeatingCooling) << c.what;
            EXPECT_DOUBLE_EQ(r.result.netLoad, c.netLoad) << c.what;
            for (const Step& s : r.result.steps) { // the load steps, up to the net load
                EXPECT_EQ(s.section.rfind("220.83(A)", 0), 0u) << s.section;
                if (s.id == StepId::NetLoad)
                    break;
            }
        }
}

TEST(ExistingDwelling, WithNewHeatingOrCooling) {
    const struct {
        const char* what;
        std::vector<Load> loads;
        double larger, netLoad;
    } cases[] = {
        {"new A/C below the existing furnace: the furnace at 100 %",
         withRange(
             {heating(10000, HeatingArrangement::Central), added(load(LoadKind::Cooling, 5000))}),
         10000, 10000 + 8000 + (22500 - 8000) * 0.4},
        {"four or more units go with the other loads",
         withRange(
             {heating(8000, HeatingArrangement::FourOrMore), added(load(LoadKind::Cooling, 5000))}),
         5000, 5000 + 8000 + (30500 - 8000) * 0.4},
        {"new free heat pump: compressor and backup heat against its compressor",
         withRange({added(heatPump(5000, 10000, false))}), 15000,
         15000 + 8000 + (22500 - 8000) * 0.4},
        {"new interlocked heat pump: the larger of the two",
         withRange({added(heatPump(5000, 10000, true))}), 10000,
         10000 + 8000 + (22500 - 8000) * 0.4},
        {"thermal storage at 100 % outside the 40 % part",
         withRange({heating(6000, HeatingArrangement::ThermalStorage),
                    added(heating(3000, HeatingArrangement::FewerThanFour))}),
         3000, 3000 + 8000 + (22500 - 8000) * 0.4 + 6000},
    };
    for (const auto& c : cases)
        for (const Edition e : kEditions) {
            const ExistingResult r = existing(house(e, 2000, c.loads));
            EXPECT_EQ(r.method, ExistingMethod::WithNewHeatingCooling) << c.what;
            EXPECT_DOUBLE_EQ(stepVa(r.result.steps, StepId::HeatingCooling), c.larger) << c.what;
            EXPECT_DOUBLE_EQ(r.result.netLoad, c.netLoad) << c.what;
        }
}

TEST(ExistingDwelling, ReadingsAppearInTheirSteps) {
    Project p = house(Edition::Nec2023, 2000,
                      withRange({heating(8000, HeatingArrangement::FourOrMore),
                                 heating(6000, HeatingArrangement::ThermalStorage),
                                 added(load(LoadKind::Cooling, 5000))}));
    p.garageArea = 500;
    const ExistingResult b = existing(p);
    EXPECT_DOUBLE_EQ(stepVa(b.result.steps, StepId::GeneralLighting), 6000);
    for (const auto& [id, reading] :
         {std::pair{StepId::GeneralLighting, Reading::ExistingFloorArea},
          {StepId::FourOrMoreSelection, Reading::FourOrMoreUnitsWithOtherLoads},
          {StepId::ThermalStorage, Reading::ThermalStorageAtFull}}) {
        ASSERT_TRUE(findStep(b.result.steps, id));
        EXPECT_EQ(findStep(b.result.steps, id)->reading, reading);
        EXPECT_NE(stepText(b.result.steps, id).find(readingText(reading)), std::string::npos);
    }
    for (Load& l : p.loads)
        l.isNew = false;
    const ExistingResult a = existing(p);
    ASSERT_EQ(a.method, ExistingMethod::WithoutNewHeatingCooling);
    ASSERT_TRUE(findStep(a.result.steps, StepId::ExistingHeatingCooling));
    EXPECT_EQ(findStep(a.result.steps, StepId::ExistingHeatingCooling)->reading,
              Reading::ExistingHeatingCoolingIncluded);
    p.edition = Edition::Nec2020; // garages are excluded anyway: no reading
    EXPECT_FALSE(findStep(existing(p).result.steps, StepId::GeneralLighting)->reading);
}

TEST(ExistingDwelling, FitsTheExistingService) {
    // 48 000 VA of load: 8000 + 40 % of 40 000 = 24 000 VA, 100 A; 48 300 VA: 24 120 VA, 100.5 A.
    const struct {
        double otherLoad, rating;
        std::int64_t amperes;
        bool fits;
    } cases[] = {
        {5000, 60, 21, true},
        {48000, 100, 100, true},
        {48300, 100, 101, false},
        {48300, 110, 101, true},
    };
    for (const auto& c : cases) {
        const ExistingResult r = existing(
            loadsOnly(Edition::Nec2023, {load(LoadKind::Appliance, c.otherLoad)}), c.rating);
        EXPECT_EQ(r.result.service.amperes, c.amperes) << c.otherLoad;
        EXPECT_EQ(r.fits, c.fits) << c.otherLoad;
        EXPECT_DOUBLE_EQ(r.existingRating, c.rating);
        EXPECT_TRUE(findStep(r.result.steps, StepId::ExistingServiceCheck));
    }
}

} // namespace
} // namespace ampleton::editions
