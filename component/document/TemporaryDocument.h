#pragma once
// The component's temporary files: working documents and page recordings, "dvc<unique>.tmp" in
// the system's temporary folder. A document whose path has both marks is a temporary document.

#include <filesystem>
#include <string>
#include <string_view>

namespace docuvel {

inline constexpr std::string_view kTempPrefix = "dvc";
inline constexpr std::string_view kTempEnding = ".tmp";

// The path of a new, empty file "dvc<unique>.tmp" in the system's temporary folder, owner-only
// (files::createTemporaryFile). Throws files::TemporaryFileError when no file can be created.
std::string MakeTempFileName();

// True for a path MakeTempFileName names: its lower-cased form holds a separator followed by
// "dvc", and ".tmp".
bool isTemporaryFileName(const std::filesystem::path& path);

} // namespace docuvel
