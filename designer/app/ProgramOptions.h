#pragma once
// The program options kept in section "DEFAULT" of the settings file: auto-save on or off,
// its interval in minutes, the upgrade check box and the online help address.

#include <string>

namespace app {

struct ProgramOptions {
    int checkUpgrade = 0;
    int autoSave = 1;
    int autoSaveMinutes = 3;
};

// The online help page ("HelpUrl" in "DEFAULT"); empty when none is set.
std::wstring LoadHelpAddress(const std::wstring& settingsPath);

// Whether text is an http or https address with a host and nothing a browser would take
// as a second argument or an option: the only kind the help command hands to a browser.
bool IsWebAddress(const std::wstring& text);

// The options from the settings file at path; the defaults (and false) when there is none.
bool LoadOptions(const std::wstring& settingsPath, ProgramOptions& out);

} // namespace app
