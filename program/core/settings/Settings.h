#pragma once
// The user's settings and their one-line file "Ampleton.ini" in the program's folder: four report
// header lines, the drive and directory chosen in the preferences dialog, the default data
// directory and whether reports print the header.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace ampleton {

inline constexpr std::string_view kSettingsFileName = "Ampleton.ini";
inline constexpr int kHeaderLineMaxLength = 50;

struct Settings {
    std::array<std::string, 4> headerLines; // UTF-8
    std::string drive;
    std::string directory; // stored and read back, no further use
    std::string defaultDataDir;
    int printHeader = 0; // 1: print the header lines at the top of reports

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings of this run, loaded at start-up and replaced by the preferences dialog.
Settings& settings();

// The folder of the executable; tests point it elsewhere. Setting it puts the settings file beside
// it until start-up chooses the run's place.
const std::filesystem::path& programFolder();
void setProgramFolder(std::filesystem::path folder);

// Reads the eight fields in order; a failure stops the reading and leaves the fields read so far
// in `into`. False on any failure.
bool readSettings(const std::filesystem::path& file, Settings& into);

// Reads as many fields as the text holds; false when it ends early or field 8 is not a number.
bool parseSettings(std::string_view text, Settings& into);

// The one line, CR LF ended, Windows-1252.
std::string formatSettings(const Settings& settings);

// Replaces the file only once the new one is complete.
std::error_code writeSettings(const std::filesystem::path& file, const Settings& settings);

// Where a run keeps "Ampleton.ini", and where its data directory starts without one.
struct SettingsPlace {
    std::filesystem::path file;                    // read first, and written by "Save"
    std::optional<std::filesystem::path> fallback; // read when `file` does not exist
    std::filesystem::path defaultDataDir;
    bool perUser = false; // the file's folder is made when missing

    friend bool operator==(const SettingsPlace&, const SettingsPlace&) = default;
};

// A portable copy (a program folder the user may write to) keeps the file beside the program and
// starts in that folder. An installed program keeps it in the user's configuration folder, starts
// in the documents folder, and reads a file beside the program only while the user has none.
SettingsPlace settingsPlace(const std::filesystem::path& programFolder, bool programFolderWritable,
                            const std::filesystem::path& userConfigFolder,
                            const std::filesystem::path& documentsFolder);

// The same for this user: $XDG_CONFIG_HOME/ampleton, the documents folder (home without one).
SettingsPlace settingsPlaceOf(const std::filesystem::path& programFolder);

// The place of this run, set at start-up; beside the program's folder until then.
const SettingsPlace& currentSettingsPlace();
void setSettingsPlace(SettingsPlace place);

// "Save": writes the file of `place`, making a per-user folder first.
std::error_code saveSettings(const SettingsPlace& place, const Settings& settings);

// Start-up: the settings file of `place` when there is one, else its default data directory.
void loadStartupSettings(const SettingsPlace& place, Settings& into);

// The same for a program folder kept as a portable copy.
void loadStartupSettings(const std::filesystem::path& folder, Settings& into);

} // namespace ampleton
