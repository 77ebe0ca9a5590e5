#pragma once
// The command line's project commands: `calc` and `report` of a project file (.ampl) by the
// current editions, and `convert` of a 1996 dwelling file into a project.

#include <iosfwd>
#include <string>
#include <vector>

namespace ampleton {

// `convert ...`, or `calc`/`report` of a file that isProjectFile accepts.
bool isProjectCommand(const std::vector<std::string>& args);

// Runs a project command (program name excluded) and returns the exit status: 2 for a bad
// command line or an invalid file, 1 when the converted project cannot be written.
int runProjectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The help text's lines for these commands.
std::string projectCommandsHelp();

} // namespace ampleton
