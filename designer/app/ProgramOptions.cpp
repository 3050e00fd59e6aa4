#include "designer/app/ProgramOptions.h"

#include <cwctype>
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

std::wstring LoadHelpAddress(const std::wstring& settingsPath) {
    std::wstring address;
    std::error_code error;
    if (std::filesystem::is_regular_file(korvex::WideToPath(settingsPath), error))
        korvex::CIniFile(settingsPath.c_str()).ReadString(L"DEFAULT", L"HelpUrl", address);
    return address;
}

bool IsWebAddress(const std::wstring& text) {
    for (const wchar_t* scheme : {L"http://", L"https://"}) {
        const std::wstring prefix(scheme);
        if (text.size() <= prefix.size()) continue;
        bool same = true;
        for (size_t i = 0; i < prefix.size(); ++i)
            same = same && static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i]))) == prefix[i];
        if (!same) continue;
        if (text[prefix.size()] == L'/') return false;
        for (wchar_t c : text)
            if (c <= L' ' || c == 0x7F || c == L'"') return false;
        return true;
    }
    return false;
}

} // namespace app
