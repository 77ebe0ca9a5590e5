#pragma once
// A calculation as `ampleton calc` prints it (JSON) and as `ampleton report` prints it (text).

#include "program/core/editions/Calculation.h"

#include <string>

namespace ampleton::editions {

// {"edition", "standard": R, "optional": R, "existing": E, "measured": M, "warnings": [...]}, where
// R is {"netLoad", "amps", "serviceRating", "copper", "aluminum", "gecCopper", "gecAluminum",
// "steps": [{"section", "text", "va"}]}; E adds "method", "existingRating" and "fits"; M is
// {"permitted", "netLoad", "amps", "existingRating", "fits", "steps"}. Sizes are null over 400 A,
// "existing" and "measured" are left out where the project has no such data.
std::string calculationJson(const Calculation& calculation);

// The project's job, every method's steps with their sections and results, and the warnings.
std::string calculationReport(const Project& project, const Calculation& calculation);

} // namespace ampleton::editions
