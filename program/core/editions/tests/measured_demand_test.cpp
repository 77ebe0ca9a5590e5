#include "program/core/editions/tests/ProjectBuilder.h"

#include <gtest/gtest.h>

namespace ampleton::editions {
namespace {

using namespace test;
constexpr Edition k2017 = Edition::Nec2017, k2020 = Edition::Nec2020, k2023 = Edition::Nec2023;

ExistingService measuredService(double peakKva, MeasuredRecord record, bool renewables = false,
                                DemandInterval interval = DemandInterval::FifteenMinutes) {
    ExistingService s;
    s.serviceRating = 100;
    s.measuredPeakKva = peakKva;
    s.record = record;
    s.interval = interval;
    s.renewables = renewables;
    return s;
}

// 2017 and 2020 bar only the 30-day recording (the sentence stands in its exception); 2023 the
// whole method.
TEST(MeasuredDemand, Renewables) {
    const struct {
        Edition edition;
        MeasuredRecord record;
        bool permitted;
        std::optional<Reading> reading;
    } cases[] = {
        {k2017, MeasuredRecord::Year, true, Reading::RenewablesBarThirtyDayRecord},
        {k2020, MeasuredRecord::Year, true, Reading::RenewablesBarThirtyDayRecord},
        {k2017, MeasuredRecord::ThirtyDays, false, Reading::RenewablesBarThirtyDayRecord},
        {k2020, MeasuredRecord::ThirtyDays, false, Reading::RenewablesBarThirtyDayRecord},
        {k2023, MeasuredRecord::Year, false, Reading::RenewablesBarWholeMethod},
        {k2023, MeasuredRecord::ThirtyDays, false, Reading::RenewablesBarWholeMethod},
    };
    for (const auto& c : cases) {
        Project p = loadsOnly(c.edition, {added(load(LoadKind::Appliance, 1000))});
        p.existing = measuredService(6.2, c.record, true);
        const Calculation calc = calculate(p);
        ASSERT_TRUE(calc.measured);
        const MeasuredResult& m = *calc.measured;
        EXPECT_EQ(m.permitted, c.permitted) << editionName(c.edition) << int(c.record);
        EXPECT_EQ(m.netLoad.has_value(), c.permitted);
        EXPECT_EQ(m.fits.has_value(), c.permitted);
        const Step* applying =
            findStep(m.steps, c.permitted ? StepId::MeasuredPeak : StepId::NotPermitted);
        ASSERT_TRUE(applying);
        EXPECT_EQ(applying->reading, c.reading);
        const bool warned = std::any_of(calc.warnings.begin(), calc.warnings.end(), [](auto& w) {
            return w.code == WarningCode::RenewablesBarMeasuredDemand;
        });
        EXPECT_EQ(warned, !c.permitted);
        if (c.permitted) {
            EXPECT_DOUBLE_EQ(*m.netLoad, 7750 + 1000);
        }
    }
    // Without renewables every edition permits both records.
    for (const Edition e : kEditions) {
        Project p = loadsOnly(e, {});
        p.existing = measuredService(6.2, MeasuredRecord::ThirtyDays);
        EXPECT_TRUE(calculate(p).measured->permitted);
    }
}

TEST(MeasuredDemand, RecordAndIntervalWarnings) {
    const struct {
        MeasuredRecord record;
        DemandInterval interval;
        std::vector<WarningCode> warnings;
    } cases[] = {
        {MeasuredRecord::Year, DemandInterval::FifteenMinutes, {}},
        {MeasuredRecord::ThirtyDays,
         DemandInterval::FifteenMinutes,
         {WarningCode::ThirtyDayRecord}},
        {MeasuredRecord::Year, DemandInterval::Hourly, {WarningCode::HourlyData}},
        {MeasuredRecord::ThirtyDays,
         DemandInterval::Hourly,
         {WarningCode::ThirtyDayRecord, WarningCode::HourlyData}},
    };
    for (const auto& c : cases) {
        Project p = house(Edition::Nec2023, 1000);
        p.existing = measuredService(6.2, c.record, false, c.interval);
        std::vector<WarningCode> codes;
        for (const Warning& w : calculate(p).warnings)
            codes.push_back(w.code);
        EXPECT_EQ(codes, c.warnings);
        const std::string peak = stepText(calculate(p).measured->steps, StepId::MeasuredPeak);
        EXPECT_EQ(peak.find("30-day") != std::string::npos, c.record == MeasuredRecord::ThirtyDays);
        EXPECT_EQ(peak.find("hourly") != std::string::npos, c.interval == DemandInterval::Hourly);
    }
}

TEST(MeasuredDemand, NewLoadsAddedToTheMeasuredPeak) {
    Load laundryDryer = added(load(LoadKind::Dryer, 1500));
    laundryDryer.onLaundryCircuit = true;
    const std::vector<Load> loads = {
        added(load(LoadKind::EvCharger, 3840)),
        added(load(LoadKind::Dryer, 4000)),
        laundryDryer,
        added(load(LoadKind::Cooking, 12000)),
        added(load(LoadKind::Cooking, 6000)),
        added(heatPump(5000, 10000, false)),
        added(load(LoadKind::Cooling, 3000)),
        added(load(LoadKind::Lighting, 500)),
        load(LoadKind::Appliance, 4500), // existing: in the measured peak already
        heating(10000, HeatingArrangement::Central),
    };
    for (const Edition e : kEditions) {
        Project p = loadsOnly(e, loads);
        p.existing = measuredService(6.2, MeasuredRecord::Year);
        const MeasuredResult m = measuredDemandMethod(p, *p.existing);
        expectNetIsCountedSteps(m.steps, *m.netLoad);
        const double evse = e == k2023 ? 7200 : 3840;
        EXPECT_DOUBLE_EQ(stepVa(m.steps, StepId::MeasuredPeak), 7750);
        EXPECT_DOUBLE_EQ(stepVa(m.steps, StepId::Evse), evse);
        EXPECT_DOUBLE_EQ(stepVa(m.steps, StepId::Dryers), 5000);
        EXPECT_DOUBLE_EQ(stepVa(m.steps, StepId::DryerOnLaundryCircuit), 0);
        EXPECT_DOUBLE_EQ(stepVa(m.steps, StepId::Cooking), 11000);
        EXPECT_DOUBLE_EQ(stepVa(m.steps, StepId::HeatingCooling), 15000); // heating side
        EXPECT_DOUBLE_EQ(stepVa(m.steps, StepId::NewLoads), 500);
        const double net = 7750 + evse + 5000 + 11000 + 15000 + 500;
        EXPECT_DOUBLE_EQ(*m.netLoad, net);
        EXPECT_EQ(*m.amperes, roundMajorFraction(net / 240));
        EXPECT_EQ(*m.fits, *m.amperes <= 100);
    }
}

} // namespace
} // namespace ampleton::editions
