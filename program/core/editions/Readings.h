#pragma once
// Where the code reads two ways, the reading these methods apply. The step that applies one says
// so in its text, and a report can list the readings a calculation used.

#include <array>
#include <string_view>

namespace ampleton::editions {

enum class Reading {
    DryerOnLaundryCircuit,
    EvseAtNameplate,
    MotorOnlyOnCountedSide,
    MotorAlsoNoncoincident,
    OptionalEvseAtNameplate,
    CoexistingHeatingAdded,
    ExistingFloorArea,
    ExistingHeatingCoolingIncluded,
    FourOrMoreUnitsWithOtherLoads,
    ThermalStorageAtFull,
    RenewablesBarThirtyDayRecord,
    RenewablesBarWholeMethod,
};

struct ReadingText {
    Reading reading;
    std::string_view text;
};

inline constexpr std::array<ReadingText, 12> kReadings = {{
    {Reading::DryerOnLaundryCircuit,
     "Reading: a dryer on the laundry circuit is covered by that circuit's 1,500 VA and adds "
     "nothing."},
    {Reading::EvseAtNameplate,
     "Reading: EV charging is a continuous load (625.42), so each EVSE counts at its nameplate, "
     "100 %, outside the 220.53 group; 2023's exclusion of EVSE from 220.53 was made to clarify "
     "this."},
    {Reading::MotorOnlyOnCountedSide,
     "Reading: an air conditioner or heat-pump compressor is a candidate only where its side of "
     "heating and cooling is the one counted."},
    {Reading::MotorAlsoNoncoincident,
     "Reading: air conditioners and heat-pump compressors are candidates also where they are left "
     "out as noncoincident (220.60: \"125 percent of the motor load shall be used in the "
     "calculation if it is the largest motor\")."},
    {Reading::OptionalEvseAtNameplate,
     "Reading: an EVSE is a general load at its nameplate here, not at the 7,200 VA of 220.57."},
    {Reading::CoexistingHeatingAdded,
     "Reading: \"the largest of the selections\" is written for a house with one heating system; "
     "where systems coexist, their heating selections are added."},
    {Reading::ExistingFloorArea,
     "Reading: the floor area as in 220.82(B)(1), garages excluded, although 2023's 220.5(C) no "
     "longer excludes them."},
    {Reading::ExistingHeatingCoolingIncluded,
     "Reading (NFPA staff answer): existing heating and air conditioning go into the load above "
     "8,000 VA at 40 %; neither is left out."},
    {Reading::FourOrMoreUnitsWithOtherLoads,
     "Reading: four or more separately controlled heating units are not among the 100 % rows of "
     "220.83(B) and count with the other loads."},
    {Reading::ThermalStorageAtFull,
     "Reading: thermal storage heating counts at 100 %, outside the 40 % part, as in "
     "220.82(C)(6)."},
    {Reading::RenewablesBarThirtyDayRecord,
     "Reading: the sentence on renewable energy and peak shaving stands in the exception for the "
     "30-day recording and bars only that recording."},
    {Reading::RenewablesBarWholeMethod,
     "Reading: in 2023 the sentence on renewable energy and peak shaving bars the whole method."},
}};

constexpr std::string_view readingText(Reading reading) {
    for (const ReadingText& r : kReadings)
        if (r.reading == reading)
            return r.text;
    return {};
}

} // namespace ampleton::editions
