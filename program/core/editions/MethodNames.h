#pragma once
// The methods by name and by the part of the code they follow, as the text report, the printed
// report and the window head them.

#include "program/core/editions/EditionRules.h"

#include <array>
#include <string_view>

namespace ampleton::editions {

enum class Method { Standard, Optional, Existing, Measured };

struct MethodName {
    Method method;
    std::string_view name;  // "Standard method"
    std::string_view basis; // "Article 220, Parts III and IV"; for 220.83 see existingMethodSection
};

inline constexpr std::array<MethodName, 4> kMethodNames = {{
    {Method::Standard, "Standard method", "Article 220, Parts III and IV"},
    {Method::Optional, "Optional method", section::kOptional},
    {Method::Existing, "Existing dwelling", section::kExisting},
    {Method::Measured, "Measured demand", section::kMeasured},
}};

constexpr const MethodName& methodName(Method method) {
    for (const MethodName& m : kMethodNames)
        if (m.method == method)
            return m;
    return kMethodNames[0];
}

} // namespace ampleton::editions
