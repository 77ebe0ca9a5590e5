#pragma once
// A calculation as the service load window shows it, in words and figures: both methods side by
// side, the existing service checked, the steps of each method and the warnings. No widget, so
// that a test reads what the window would show.

#include "program/core/editions/Calculation.h"
#include "program/core/editions/MethodNames.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ampleton {

// One method's result, each figure with its unit.
struct MethodFigures {
    QString netLoad;  // "18,600 VA"
    QString amperes;  // "78 A"
    QString service;  // "100 A"
    QString copper;   // "4 AWG"
    QString aluminum; // "2 AWG"
    QString gec;      // "8 AWG Cu or 6 AWG Al"
};

enum class SmallerMethod { Standard, Optional, Neither };

// An existing service checked against a method's result.
struct ServiceCheck {
    QString method;  // "220.83(B)", "220.87"
    QString figures; // "24,360 VA, 102 A"; empty where the method is not permitted
    QString verdict; // "fits the 100 A service", "over the 100 A service by 2 A", "not permitted"
    bool fits = false;
};

struct ResultsText {
    QString edition; // "NEC 2023"
    MethodFigures standard, optional;
    // The method with the smaller net load, the one to choose.
    SmallerMethod smaller = SmallerMethod::Neither;
    std::optional<ServiceCheck> existing; // 220.83
    std::optional<ServiceCheck> measured; // 220.87
    QStringList warnings;
};

ResultsText describeResults(const editions::Calculation& calculation);

// A method's name with what it follows: "Optional method (220.82)"; `basis` in place of the
// table's, such as the 220.83 method's section.
QString methodTitle(editions::Method method, std::string_view basis = {});

// The methods whose steps can be shown, in their order: Standard, Optional, and where the project
// has them 220.83 and 220.87.
struct MethodTrail {
    editions::Method method;
    QString title; // methodTitle
    const editions::Steps* steps = nullptr;
};
std::vector<MethodTrail> methodTrails(const editions::Calculation& calculation);

// A step as a row: its section, text and volt-amperes ("5,100 VA", or empty).
struct StepRow {
    QString section, text, va;
    bool counted = false; // one of the amounts the net load adds up
};
std::vector<StepRow> stepRows(const editions::Steps& steps);

} // namespace ampleton
