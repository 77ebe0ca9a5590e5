#pragma once
// What differs between the editions, one row per edition; the methods read these rows and have no
// edition of their own. Sections that every edition cites alike follow the table.

#include "program/core/editions/Edition.h"

#include <string_view>

namespace ampleton::editions {

// Whether an attached garage counts in the general lighting area of the Standard method.
enum class GarageArea { Excluded, Included };

// How an EVSE counts in the Standard method and among new loads.
enum class EvseRule {
    Nameplate,           // 625.42, at nameplate outside the 220.53 group (a reading)
    AtLeastMinimum7200VA // 220.57: 7200 VA or the nameplate, whichever is larger
};

// Which compressors and air conditioners are largest-motor candidates (220.50 with 220.60).
enum class NoncoincidentMotor {
    OnlyCountedSide, // a reading: only where its side of heating/cooling is the one counted
    Always           // 220.60: also where it is left out as noncoincident
};

// What solar, wind or peak shaving bars in 220.87.
enum class RenewablesBar { ThirtyDayRecord, WholeMethod };

struct EditionRules {
    Edition edition;

    // Sections that moved between editions.
    std::string_view generalLightingSection;
    std::string_view floorAreaSection;
    std::string_view lightingDemandSection;
    std::string_view evseSection;
    std::string_view serviceConductorSection;

    GarageArea garageArea;
    // 220.53: members rated below this are not in the group (¼ hp / 500 W; none in 2017).
    double fastenedApplianceMinimumVa;
    // 220.53 in 2017 excludes only ranges: cooking appliances of 1¾ kW or less join the group.
    bool smallCookingInApplianceGroup;
    EvseRule evse;
    NoncoincidentMotor noncoincidentMotor;
    RenewablesBar renewablesBar;
};

const EditionRules& rulesOf(Edition edition);

// Values every edition shares.
inline constexpr double kGeneralLightingVaPerFt2 = 3; // dwelling units
inline constexpr double kBranchCircuitVa = 1500;      // each small-appliance and laundry circuit
inline constexpr double kDryerMinimumVa = 5000;       // 220.54
inline constexpr double kEvseMinimumVa = 7200;        // 220.57, from 2023

// Sections every edition cites alike.
namespace section {
inline constexpr std::string_view kRounding = "220.5(B)";
inline constexpr std::string_view kSpecificLoads = "220.14(A)";
inline constexpr std::string_view kLighting = "220.14(D)";
inline constexpr std::string_view kFeederLoad = "220.40";
inline constexpr std::string_view kSmallApplianceCircuits = "220.52(A)";
inline constexpr std::string_view kLaundryCircuits = "220.52(B)";
inline constexpr std::string_view kFastenedAppliances = "220.53";
inline constexpr std::string_view kDryers = "220.54";
inline constexpr std::string_view kCooking = "220.55";
inline constexpr std::string_view kHeating = "220.51";
inline constexpr std::string_view kAirConditioning = "220.50";
inline constexpr std::string_view kNoncoincident = "220.60";
inline constexpr std::string_view kLargestMotor = "220.50, 430.24";
inline constexpr std::string_view kRequiredCircuits = "210.11(C)";
inline constexpr std::string_view kOptional = "220.82";
inline constexpr std::string_view kOptionalArea = "220.82(B)(1)";
inline constexpr std::string_view kOptionalCircuits = "220.82(B)(2)";
inline constexpr std::string_view kOptionalNameplates = "220.82(B)(3)";
inline constexpr std::string_view kOptionalGeneralDemand = "220.82(B)";
inline constexpr std::string_view kOptionalHeatingCooling = "220.82(C)";
inline constexpr std::string_view kExisting = "220.83";
inline constexpr std::string_view kExistingA = "220.83(A)";
inline constexpr std::string_view kExistingB = "220.83(B)";
inline constexpr std::string_view kMeasured = "220.87";
inline constexpr std::string_view kMinimumService = "230.79(C)";
inline constexpr std::string_view kStandardRatings = "Table 240.6(A)";
inline constexpr std::string_view kGroundingElectrodeConductor = "Table 250.66";
inline constexpr std::string_view kContinuousConductors = "230.42(A)(1)";
} // namespace section

} // namespace ampleton::editions
