#include "IniFile.h"

#include "ProgramPaths.h"

#include "base/FileUtil.h"
#include "base/Guid.h"
#include "platform/profile/PrivateProfile.h"

#include <filesystem>

namespace korvex {

int CIniFile::GetSectionNames(std::vector<std::wstring>& out) const {
    const unsigned bufferSize = static_cast<unsigned>(sectionNameLength * sectionCount + 1);
    return static_cast<int>(platform::GetPrivateProfileSectionNames(out, bufferSize, path));
}

int CIniFile::ReadString(const wchar_t* section, const wchar_t* key, std::wstring& value) const {
    return static_cast<int>(platform::GetPrivateProfileString(section, key, L"", value, kProfileReadBuffer, path));
}

int CIniFile::ReadInt(const wchar_t* section, const wchar_t* key, int defaultValue) const {
    return platform::GetPrivateProfileInt(section, key, defaultValue, path);
}

bool CIniFile::WriteInt(const wchar_t* section, const wchar_t* key, int value) const {
    return WriteString(section, key, std::to_wstring(value).c_str());
}

bool CIniFile::WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
    // A refused entry leaves the disk as it was, folders included.
    if (path.empty() || !platform::IsWritableProfileEntry(section, key, value)) return false;
    CreateDirectoryChain(PathToWide(WideToPath(path).parent_path()).c_str());
    return platform::WritePrivateProfileString(section, key, value, path);
}

bool CIniFile::WriteSection(const wchar_t* section,
                            const std::vector<std::pair<std::wstring, std::wstring>>& entries) const {
    // A refused section leaves the disk as it was, folders included.
    if (path.empty() || !platform::IsWritableProfileSection(section, entries)) return false;
    CreateDirectoryChain(PathToWide(WideToPath(path).parent_path()).c_str());
    return platform::WritePrivateProfileSection(section, entries, path);
}

bool CIniFile::DeleteSection(const wchar_t* section) const {
    return !path.empty() && platform::WritePrivateProfileString(section, nullptr, nullptr, path);
}

std::wstring GetSettingsIniPath() {
    return PathToWide(ProgramPaths::Current().SettingsFile());
}

std::wstring GetBindIniPath() {
    return PathToWide(ProgramPaths::Current().BindFile());
}

namespace {
bool IsRegularFile(const std::wstring& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(WideToPath(path), error);
}
} // namespace

bool SettingsIniExists(std::wstring& path) {
    path = GetSettingsIniPath();
    return IsRegularFile(path);
}

bool SolutionIniExists(const wchar_t* name, std::wstring& path) {
    path.clear();
    if (name == nullptr || !IsGuidText(name)) return false;
    path = PathToWide(ProgramPaths::NameInFolder(ProgramPaths::Current().SolutionFolder(), name, L".ini"));
    return IsRegularFile(path);
}

} // namespace korvex
