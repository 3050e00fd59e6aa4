#pragma once
// The program options kept in section "DEFAULT" of the settings file: auto-save on or off,
// its interval in minutes, and the upgrade check box.

#include <string>

namespace app {

struct ProgramOptions {
    int checkUpgrade = 0;
    int autoSave = 1;
    int autoSaveMinutes = 3;
};

// The options from the settings file at path; the defaults (and false) when there is none.
bool LoadOptions(const std::wstring& settingsPath, ProgramOptions& out);

} // namespace app
