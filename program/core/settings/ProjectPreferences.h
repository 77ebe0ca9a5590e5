#pragma once
// What the service load calculation remembers for the user between runs: the edition new projects
// start with, who prepares the permit reports, and the projects opened last. Kept per user in the
// platform's settings store, apart from the one-line "Ampleton.ini" of the dwelling window.

#include "program/core/editions/Edition.h"

#include <string>
#include <vector>

namespace ampleton {

struct ProjectPreferences {
    editions::Edition defaultEdition = editions::kDefaultEdition;
    std::string preparer;      // the person who prepares the report
    std::string company;       // their company
    std::string licenseNumber; // their electrical license
    // The projects opened or saved last, the newest first; at most kRecentProjects.
    std::vector<std::string> recentProjects;

    friend bool operator==(const ProjectPreferences&, const ProjectPreferences&) = default;
};

inline constexpr std::size_t kRecentProjects = 8;

// The stored preferences; a value missing or not understood takes its default.
ProjectPreferences loadProjectPreferences();
void saveProjectPreferences(const ProjectPreferences& preferences);

// `path` becomes the newest recent project (once; the oldest beyond kRecentProjects go).
void rememberRecentProject(ProjectPreferences& preferences, const std::string& path);

} // namespace ampleton
