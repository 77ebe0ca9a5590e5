#pragma once
// Where an installed program keeps its parts, relative to the folder of its executables. A build
// folder or a portable copy keeps them all beside the executables instead, and that wins.

#include <filesystem>
#include <string_view>

namespace install {

// Set by the build from the one place that lays out an installation.
inline constexpr std::string_view kVersion = AMPLETON_VERSION;
inline constexpr std::string_view kLibraryFolderFromPrograms =
    AMPLETON_LIBRARY_FOLDER_FROM_PROGRAMS;
inline constexpr std::string_view kDataFolderFromPrograms = AMPLETON_DATA_FOLDER_FROM_PROGRAMS;

// `name` beside the program when it is there, else in `fromPrograms` relative to the program's
// folder when it is there; the path beside the program when neither exists, so that a failure
// names the usual place.
inline std::filesystem::path locate(const std::filesystem::path& programFolder,
                                    std::string_view fromPrograms, std::string_view name) {
    std::error_code ec;
    const auto beside = programFolder / name;
    if (std::filesystem::exists(beside, ec))
        return beside;
    const auto installed = (programFolder / fromPrograms / name).lexically_normal();
    return std::filesystem::exists(installed, ec) ? installed : beside;
}

// The component and platform libraries.
inline std::filesystem::path locateLibrary(const std::filesystem::path& programFolder,
                                           std::string_view name) {
    return locate(programFolder, kLibraryFolderFromPrograms, name);
}

// Read-only files of the program, such as its help file.
inline std::filesystem::path locateData(const std::filesystem::path& programFolder,
                                        std::string_view name) {
    return locate(programFolder, kDataFolderFromPrograms, name);
}

} // namespace install
