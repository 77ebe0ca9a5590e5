#pragma once
// Project files (.ampl): one JSON object, UTF-8. Reading refuses a damaged or out-of-range file
// whole, with the key and the load it found wrong; writing keeps the keys the reader did not know
// and never destroys the previous file.

#include "program/core/editions/Project.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace ampleton::editions {

inline constexpr std::string_view kProjectFormat = "ampleton-project";
inline constexpr int kProjectVersion = 1;
inline constexpr std::string_view kProjectExtension = "ampl";
inline constexpr std::string_view kProjectMimeType = "application/x-ampleton-project";
inline constexpr std::size_t kProjectFileMaxBytes = 4 * 1024 * 1024;

// A project, or the first thing wrong with the file (no key for a file that is not a project at
// all).
using ProjectOrProblem = std::variant<Project, ProjectProblem>;

ProjectOrProblem parseProject(std::string_view bytes);
ProjectOrProblem readProjectFile(const std::filesystem::path& path);

// The file's text: known keys in a fixed order, one load a line, unknown keys after the known
// ones of their object.
std::string formatProject(const Project& project);

// Writes a new file beside `path` and replaces the old one only once the new one is complete.
std::error_code writeProjectFile(const std::filesystem::path& path, const Project& project);

// A file named *.ampl, or one whose content is a JSON object with "format": "ampleton-project".
bool isProjectFile(const std::filesystem::path& path);

} // namespace ampleton::editions
