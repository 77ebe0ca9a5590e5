#pragma once
// One dwelling as a project of the current editions: what the project file holds and the window
// edits. Keys a file holds that this program does not know are kept beside the values they came
// with, so that saving again loses nothing.

#include "program/core/editions/Edition.h"

#include <QJsonObject>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ampleton::editions {

enum class LoadKind {
    Cooking,   // household cooking appliance fastened in place or on its own circuit
    Dryer,     // household clothes dryer
    Appliance, // fastened in place, permanently connected or on its own circuit
    Portable,  // cord-and-plug, on a circuit of its own, not fastened in place
    Heating,   // fixed electric space heating
    Cooling,   // air conditioning
    HeatPump,  // va: compressor; supplementaryVa: backup heat
    EvCharger, // EVSE, va: its nameplate (or adjusted) rating
    Lighting,  // lighting beyond the general lighting load
};

enum class HeatingArrangement { Central, FewerThanFour, FourOrMore, ThermalStorage };
enum class ServiceVoltage { Split120_240, Wye208Y_120 };
enum class MeasuredRecord { Year, ThirtyDays };
enum class DemandInterval { FifteenMinutes, Hourly };

// A code with the word a project file writes for it and the words a person reads.
template <class Code> struct CodeName {
    Code code;
    std::string_view key;
    std::string_view caption;
};

inline constexpr std::array<CodeName<LoadKind>, 9> kLoadKinds = {{
    {LoadKind::Cooking, "cooking", "Cooking appliance"},
    {LoadKind::Dryer, "dryer", "Clothes dryer"},
    {LoadKind::Appliance, "appliance", "Appliance fastened in place"},
    {LoadKind::Portable, "portable", "Portable appliance on its own circuit"},
    {LoadKind::Heating, "heating", "Space heating"},
    {LoadKind::Cooling, "cooling", "Air conditioning"},
    {LoadKind::HeatPump, "heatPump", "Heat pump"},
    {LoadKind::EvCharger, "evCharger", "EV charger (EVSE)"},
    {LoadKind::Lighting, "lighting", "Other lighting"},
}};

inline constexpr std::array<CodeName<HeatingArrangement>, 4> kHeatingArrangements = {{
    {HeatingArrangement::Central, "central", "central (furnace, boiler)"},
    {HeatingArrangement::FewerThanFour, "fewerThanFour",
     "fewer than four separately controlled units"},
    {HeatingArrangement::FourOrMore, "fourOrMore", "four or more separately controlled units"},
    {HeatingArrangement::ThermalStorage, "thermalStorage",
     "thermal storage or other continuous heating"},
}};

inline constexpr std::array<CodeName<ServiceVoltage>, 2> kServiceVoltages = {{
    {ServiceVoltage::Split120_240, "120/240", "120/240 V single phase"},
    {ServiceVoltage::Wye208Y_120, "208Y/120", "208Y/120 V"},
}};

inline constexpr std::array<CodeName<MeasuredRecord>, 2> kMeasuredRecords = {{
    {MeasuredRecord::Year, "year", "one year of demand data"},
    {MeasuredRecord::ThirtyDays, "30days", "a 30-day recording"},
}};

inline constexpr std::array<CodeName<DemandInterval>, 2> kDemandIntervals = {{
    {DemandInterval::FifteenMinutes, "15min", "15-minute demand"},
    {DemandInterval::Hourly, "hourly", "hourly data"},
}};

template <class Code, std::size_t N>
constexpr const CodeName<Code>& nameOf(const std::array<CodeName<Code>, N>& table, Code code) {
    for (const auto& entry : table)
        if (entry.code == code)
            return entry;
    return table[0];
}

template <class Code, std::size_t N>
constexpr std::optional<Code> codeOf(const std::array<CodeName<Code>, N>& table,
                                     std::string_view key) {
    for (const auto& entry : table)
        if (entry.key == key)
            return entry.code;
    return std::nullopt;
}

// The fields of a load beyond its kind, name and rating: the key a project file writes, the words
// a person reads.
enum class LoadField {
    Motor,
    Arrangement,
    SupplementaryVa,
    Interlocked,
    OnLaundryCircuit,
    Continuous,
    New
};

inline constexpr std::array<CodeName<LoadField>, 7> kLoadFields = {{
    {LoadField::Motor, "motor", "Motor"},
    {LoadField::Arrangement, "arrangement", "Heating arrangement"},
    {LoadField::SupplementaryVa, "supplementaryVa", "Supplementary heat"},
    {LoadField::Interlocked, "interlocked", "Interlocked"},
    {LoadField::OnLaundryCircuit, "onLaundryCircuit", "On the laundry circuit"},
    {LoadField::Continuous, "continuous", "Continuous"},
    {LoadField::New, "new", "New"},
}};

// Whether a field means something for a load of that kind; "new" does for every kind.
constexpr bool loadFieldApplies(LoadField field, LoadKind kind) {
    switch (field) {
    case LoadField::Motor:
        return kind == LoadKind::Appliance || kind == LoadKind::Portable;
    case LoadField::Arrangement:
        return kind == LoadKind::Heating;
    case LoadField::SupplementaryVa:
    case LoadField::Interlocked:
        return kind == LoadKind::HeatPump;
    case LoadField::OnLaundryCircuit:
        return kind == LoadKind::Dryer;
    case LoadField::Continuous:
        return kind == LoadKind::Lighting;
    case LoadField::New:
        return true;
    }
    return false;
}

struct Load {
    LoadKind kind = LoadKind::Appliance;
    std::string name; // UTF-8
    double va = 0;
    bool motor = false;         // appliance, portable
    bool continuous = false;    // lighting: shown in the report, not counted differently
    bool isNew = false;         // added to an existing dwelling ("new")
    bool interlocked = false;   // heat pump: compressor never runs with the backup heat
    double supplementaryVa = 0; // heat pump
    HeatingArrangement arrangement = HeatingArrangement::Central; // heating
    bool onLaundryCircuit = false;                                // dryer
    QJsonObject unknownKeys;

    // A load of 0 VA (a heat pump: 0 VA and 0 supplementary) is ignored everywhere.
    bool counts() const { return va > 0 || (kind == LoadKind::HeatPump && supplementaryVa > 0); }

    friend bool operator==(const Load&, const Load&) = default;
};

struct Job {
    std::string name, address, owner, permit, preparedBy, notes;
    QJsonObject unknownKeys;
    friend bool operator==(const Job&, const Job&) = default;
};

struct ExistingService {
    double serviceRating = 100; // A
    std::optional<double> measuredPeakKva;
    MeasuredRecord record = MeasuredRecord::Year;
    DemandInterval interval = DemandInterval::FifteenMinutes;
    bool renewables = false; // solar or wind generation, or peak shaving
    QJsonObject unknownKeys;
    friend bool operator==(const ExistingService&, const ExistingService&) = default;
};

struct Project {
    Edition edition = kDefaultEdition;
    Job job;
    ServiceVoltage serviceVoltage = ServiceVoltage::Split120_240;
    double floorArea = 0;  // ft²
    double garageArea = 0; // ft², attached garages
    int smallApplianceCircuits = 2;
    int laundryCircuits = 1;
    std::vector<Load> loads;
    std::optional<ExistingService> existing; // an existing dwelling
    QJsonObject unknownKeys;
    friend bool operator==(const Project&, const Project&) = default;
};

// What a project may hold; anything beyond is refused, so that damaged input never reaches the
// calculation.
namespace limits {
inline constexpr int kLoads = 200;
inline constexpr int kCookingAppliances = 25; // the rows of Table 220.55
inline constexpr int kNameCharacters = 60;
inline constexpr int kJobFieldCharacters = 200;
inline constexpr int kNotesCharacters = 10000;
inline constexpr double kArea = 1'000'000; // ft²
inline constexpr double kVa = 1'000'000;   // per load
inline constexpr int kCircuits = 100;
inline constexpr double kServiceRating = 6000; // A, the top of Table 240.6(A)
inline constexpr double kMeasuredPeakKva = 10'000;
} // namespace limits

// One thing wrong with a project: the key as a path ("loads[3].va"), which load (0-based) with
// its name, and what is wrong.
struct ProjectProblem {
    std::string key;
    std::optional<int> load;
    std::string loadName;
    std::string message;

    // loads[3].va: must be a number from 0 to 1,000,000 (load 4, "Dryer")
    std::string text() const;
    friend bool operator==(const ProjectProblem&, const ProjectProblem&) = default;
};

// Every value out of its range, in file order; empty when the project can be calculated.
std::vector<ProjectProblem> validateProject(const Project& project);

// The key path of a load's field: loadKey(3, "va") is "loads[3].va".
std::string loadKey(int index, std::string_view field);

} // namespace ampleton::editions
