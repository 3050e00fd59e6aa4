/*
 * Reads and writes single keys of the add-in's settings section through CIniFile, opening the file
 * anew on every call so that nothing is kept between calls; writing first creates the settings
 * file's folder.
 */
#include "addin/core/AddinSettings.h"

#include "base/FileUtil.h"
#include "core/model/settings/IniFile.h"

namespace addin {

// The settings file sits in the data root; labels are browsed from the main program's user label
// folder.
AddinPaths AddinPaths::From(const korvex::ProgramPaths& paths) {
    return AddinPaths{paths.DataRoot() / "ZVKLocalAddin.ini", paths.UserLabelsFolder()};
}

std::wstring ReadAddinSetting(const std::filesystem::path& settingsFile, const wchar_t* key) {
    const std::wstring file = korvex::PathToWide(settingsFile);
    korvex::CIniFile ini(file.c_str());
    std::wstring value;
    ini.ReadString(kSettingsSection, key, value);
    return value;
}

bool WriteAddinSetting(const std::filesystem::path& settingsFile, const wchar_t* key, const std::wstring& value) {
    std::error_code ignored;
    // An error here is not reported on its own; the function's result comes from WriteString
    // alone.
    std::filesystem::create_directories(settingsFile.parent_path(), ignored);
    const std::wstring file = korvex::PathToWide(settingsFile);
    korvex::CIniFile ini(file.c_str());
    return ini.WriteString(kSettingsSection, key, value.c_str());
}

} // namespace addin
