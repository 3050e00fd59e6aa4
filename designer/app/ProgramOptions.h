#pragma once
// The program options kept in section "DEFAULT" of the settings file: auto-save on or off,
// its interval in minutes, and the upgrade check box.

#include <string>

namespace app {

inline constexpr int kAutoSaveMinutesMin = 1;
inline constexpr int kAutoSaveMinutesMax = 10000;

struct ProgramOptions {
    int checkUpgrade = 0;
    int autoSave = 1;
    int autoSaveMinutes = 3;
    friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

// The options from the settings file at path; the defaults (and false) when there is none.
// Each key is read on its own: a missing or unreadable value gives that key's default, a
// number is brought into range (the flags to 0 or 1, the interval to 1-10000).
bool LoadOptions(const std::wstring& settingsPath, ProgramOptions& out);

// Writes "AutoSave", "AutoSaveTime" and "CheckUpgrade" in this order; false when any write
// fails.
bool SaveOptions(const std::wstring& settingsPath, const ProgramOptions& options);

} // namespace app
