#pragma once
// Batch use without a window: `ampleton calc|report|table ...`; and the one argument that opens
// a window with a dwelling or a project instead.

#include "program/core/dwelling/LoadCalculation.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ampleton {

// Runs the command in `args` (program name excluded) and returns the exit status.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string commandLineHelp();

// `ampleton FILE.ampl`, as a file manager starts the program: one argument that is no command and
// ends in ".ampl" or names a project file is a project to show in the service load window.
std::optional<std::filesystem::path> projectToOpen(const std::vector<std::string>& args);

// `ampleton FILE.dwl`, as a file manager starts the program: one argument that is no command nor
// project and ends in ".dwl" or names a file is a dwelling to show in the window.
std::optional<std::filesystem::path> dwellingToOpen(const std::vector<std::string>& args);

// The LoadResult as one JSON object keyed by its field names, then "warnings": the texts of
// calculationWarnings.
std::string loadResultJson(const LoadResult& result,
                           const std::vector<std::string_view>& warnings = {});

} // namespace ampleton
