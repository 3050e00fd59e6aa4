/*
 * Maps section DEFAULT of the settings file to ProgramOptions and back. LoadOptions starts from a
 * default-constructed ProgramOptions and reads each key on its own through ReadNumber. Flag folds
 * the number to 0 or 1, and Clamped brings it into range, so a key that cannot be read keeps its
 * default. SaveOptions writes the three values as integers, and IsWebAddress screens the help
 * address.
 */
#include "designer/app/ProgramOptions.h"

#include <cwctype>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/settings/IniFile.h"

namespace app {
namespace {

// A whole decimal number, optionally signed and surrounded by blanks; nothing else.
std::optional<long long> ReadNumber(const korvex::CIniFile& ini, const wchar_t* key) {
    std::wstring text;
    ini.ReadString(L"DEFAULT", key, text);
    std::string narrow = korvex::WideToUtf8(text);
    const auto first = narrow.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = narrow.find_last_not_of(" \t");
    narrow = narrow.substr(first, last - first + 1);
    const char* begin = narrow.data();
    const char* end = begin + narrow.size();
    // from_chars accepts a leading minus but not a plus, so a plus is skipped here.
    if (*begin == '+') ++begin;
    long long value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // All digits but too large saturates by sign: -99999999999999999999 gives the minimum, which
    // Clamped then raises to 1.
    if (error == std::errc::result_out_of_range && stop == end)
        return narrow[0] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    // Trailing text such as 7x, or no digits at all, gives no number and so the key's default.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

int Flag(const korvex::CIniFile& ini, const wchar_t* key, int fallback) {
    const auto value = ReadNumber(ini, key);
    if (!value) return fallback;
    return *value != 0 ? 1 : 0;
}

int Clamped(const korvex::CIniFile& ini, const wchar_t* key, int fallback, int low, int high) {
    const auto value = ReadNumber(ini, key);
    if (!value) return fallback;
    // Clamped in long long before the cast, so 99999 becomes 10000 and 0 becomes 1 with no
    // overflow.
    return static_cast<int>(std::clamp<long long>(*value, low, high));
}

} // namespace

bool LoadOptions(const std::wstring& settingsPath, ProgramOptions& out) {
    const ProgramOptions defaults;
    // out is reset first, so even a missing file leaves every field at its default.
    out = defaults;
    std::error_code error;
    if (!std::filesystem::is_regular_file(korvex::WideToPath(settingsPath), error)) return false;
    const korvex::CIniFile ini(settingsPath.c_str());
    out.checkUpgrade = Flag(ini, L"CheckUpgrade", defaults.checkUpgrade);
    out.autoSave = Flag(ini, L"AutoSave", defaults.autoSave);
    out.autoSaveMinutes =
        Clamped(ini, L"AutoSaveTime", defaults.autoSaveMinutes, kAutoSaveMinutesMin, kAutoSaveMinutesMax);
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

bool SaveOptions(const std::wstring& settingsPath, const ProgramOptions& options) {
    const korvex::CIniFile ini(settingsPath.c_str());
    bool ok = ini.WriteInt(L"DEFAULT", L"AutoSave", options.autoSave);
    // Each write runs before && ok, so a failed write does not skip the ones after it.
    ok = ini.WriteInt(L"DEFAULT", L"AutoSaveTime", options.autoSaveMinutes) && ok;
    ok = ini.WriteInt(L"DEFAULT", L"CheckUpgrade", options.checkUpgrade) && ok;
    return ok;
}

} // namespace app
