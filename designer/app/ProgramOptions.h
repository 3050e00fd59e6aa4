#pragma once
// The program options kept in section "DEFAULT" of the settings file: auto-save on or off,
// its interval in minutes, the upgrade check box and the online help address.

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

// The online help page ("HelpUrl" in "DEFAULT"); empty when none is set.
std::wstring LoadHelpAddress(const std::wstring& settingsPath);

// Whether text is an http or https address with a host and nothing a browser would take
// as a second argument or an option: the only kind the help command hands to a browser.
bool IsWebAddress(const std::wstring& text);

// The options from the settings file at path; the defaults (and false) when there is none.
// Each key is read on its own: a missing or unreadable value gives that key's default, a
// number is brought into range (the flags to 0 or 1, the interval to 1-10000).
bool LoadOptions(const std::wstring& settingsPath, ProgramOptions& out);

// Writes "AutoSave", "AutoSaveTime" and "CheckUpgrade" in this order; false when any write
// fails.
bool SaveOptions(const std::wstring& settingsPath, const ProgramOptions& options);

} // namespace app
