#pragma once
// The add-in's settings file "ZVKLocalAddin.ini" in the data root: the label printing uses
// and the paths of the main program and the settings dialog (recorded when the add-in is
// installed). Labels are chosen from the main program's own label folder.

#include <filesystem>
#include <string>

#include "core/model/settings/ProgramPaths.h"

namespace addin {

inline constexpr const wchar_t* kSettingsSection = L"ZVKAddinLocal";
inline constexpr const wchar_t* kLabelPathKey = L"LabelPath";
inline constexpr const wchar_t* kProgramPathKey = L"ProgramPath";
inline constexpr const wchar_t* kSettingsProgramPathKey = L"SettingsProgramPath";

// The companion program that shows the print settings dialog; beside the main program when
// the settings name none.
inline constexpr const char* kSettingsProgramName = "zvklocal-addin-settings";

struct AddinPaths {
    std::filesystem::path settingsFile;
    std::filesystem::path labelRoot;

    static AddinPaths From(const korvex::ProgramPaths& paths);
};

// A key of the settings section; "" when the file or the key is missing.
std::wstring ReadAddinSetting(const std::filesystem::path& settingsFile, const wchar_t* key);
bool WriteAddinSetting(const std::filesystem::path& settingsFile, const wchar_t* key, const std::wstring& value);

} // namespace addin
