#pragma once
// One line of a calculation's trail: what was computed, by which section of the edition, and the
// volt-amperes it came to. The window, the report and `ampleton calc` all show these.

#include "program/core/editions/Readings.h"

#include <optional>
#include <string>
#include <vector>

namespace ampleton::editions {

// Which quantity a step is, so that a reader can find it without reading its text.
enum class StepId {
    // General loads
    GeneralLighting,        // area × 3 VA
    SmallApplianceCircuits, // 1500 VA each
    LaundryCircuits,        // 1500 VA each
    GeneralLoad,            // their sum
    LightingDemand,         // Standard: after Table 220.42 / 220.45
    // Appliances
    FastenedAppliances,      // Standard: the 220.53 group
    SmallFastenedAppliances, // Standard: below the group's 500 VA threshold
    PortableAppliances,
    Dryers,
    DryerOnLaundryCircuit,
    CookingColumnC, // the two ways of Table 220.55, where they differ
    CookingNote3,
    Cooking,
    CookingNameplates, // Optional and Existing: cooking at nameplate
    Appliances,        // Optional and Existing: appliances at nameplate
    Evse,
    OtherLighting,
    // Heating and air conditioning
    HeatingSide,
    CoolingSide,
    HeatingCooling, // the one counted
    HeatPumpSelection,
    CentralHeatingSelection,
    FewerThanFourSelection,
    FourOrMoreSelection,
    ThermalStorage,
    HeatingSelections, // Optional: the heating selections added
    ExistingHeatingCooling,
    LargestMotor,
    // Optional and Existing demand
    GeneralDemand,
    // Measured demand
    MeasuredPeak,
    NewLoads,
    // Results
    NetLoad,
    Amperes,
    ServiceRating,
    ServiceConductors,
    GroundingElectrodeConductor,
    ExistingServiceCheck,
    NotPermitted,
};

struct Step {
    StepId id;
    std::string section;
    std::string text;
    std::optional<double> va; // none for a step in amperes or sizes
    // Whether va is one of the amounts the net computed load adds up.
    bool counted = false;
    // The reading the step applies; its text ends the step's text.
    std::optional<Reading> reading;

    friend bool operator==(const Step&, const Step&) = default;
};

using Steps = std::vector<Step>;

// The first step of that kind, or null.
const Step* findStep(const Steps& steps, StepId id);

} // namespace ampleton::editions
