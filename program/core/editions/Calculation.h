#pragma once
// The service load of a project by every method of its edition: Standard (Article 220, Parts III
// and IV), Optional (220.82), Existing dwelling (220.83) and Measured demand (220.87).

#include "program/core/editions/Project.h"
#include "program/core/editions/ServiceSize.h"
#include "program/core/editions/Step.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ampleton::editions {

struct MethodResult {
    Steps steps;
    double netLoad = 0; // VA, unrounded
    ServiceSize service;
};

enum class ExistingMethod { WithoutNewHeatingCooling, WithNewHeatingCooling }; // 220.83(A), (B)

struct ExistingResult {
    ExistingMethod method = ExistingMethod::WithoutNewHeatingCooling;
    MethodResult result;
    double existingRating = 0;
    bool fits = false; // the amperes do not exceed the existing service
};

std::string_view existingMethodSection(ExistingMethod method); // "220.83(A)", "220.83(B)"

struct MeasuredResult {
    bool permitted = true; // renewables can bar the method
    std::optional<double> netLoad;
    std::optional<std::int64_t> amperes;
    double existingRating = 0;
    std::optional<bool> fits;
    Steps steps;
};

enum class WarningCode {
    FewSmallApplianceCircuits,
    NoLaundryCircuit,
    ServiceOver400A,
    ThirtyDayRecord,
    RenewablesBarMeasuredDemand,
    HourlyData,
};

struct Warning {
    WarningCode code;
    std::string text;
    friend bool operator==(const Warning&, const Warning&) = default;
};

struct Calculation {
    Edition edition = kDefaultEdition;
    MethodResult standard;
    MethodResult optional;
    std::optional<ExistingResult> existing; // with project.existing
    std::optional<MeasuredResult> measured; // with a measured peak
    std::vector<Warning> warnings;
};

// The project must pass validateProject.
Calculation calculate(const Project& project);

MethodResult standardMethod(const Project& project);
MethodResult optionalMethod(const Project& project);
ExistingResult existingDwellingMethod(const Project& project, const ExistingService& existing);
// existing.measuredPeakKva must be set.
MeasuredResult measuredDemandMethod(const Project& project, const ExistingService& existing);

} // namespace ampleton::editions
