#include "designer/app/ProgramOptions.h"

#include <filesystem>
#include <system_error>

#include "base/FileUtil.h"
#include "core/model/settings/IniFile.h"

namespace app {

bool LoadOptions(const std::wstring& settingsPath, ProgramOptions& out) {
    out = ProgramOptions{};
    std::error_code error;
    if (!std::filesystem::is_regular_file(korvex::WideToPath(settingsPath), error)) return false;
    const korvex::CIniFile ini(settingsPath.c_str());
    out.checkUpgrade = ini.ReadInt(L"DEFAULT", L"CheckUpgrade", 0);
    out.autoSave = ini.ReadInt(L"DEFAULT", L"AutoSave", 1);
    out.autoSaveMinutes = ini.ReadInt(L"DEFAULT", L"AutoSaveTime", 3);
    return true;
}

} // namespace app
