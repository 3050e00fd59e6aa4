#pragma once
// CIniFile: one settings file, read and written through the private-profile functions.
// Nothing is cached: every call reads or writes the file.

#include <string>
#include <utility>
#include <vector>

namespace korvex {

class CIniFile {
public:
    CIniFile() = default;
    explicit CIniFile(const wchar_t* path) : path(path ? path : L"") {}
    virtual ~CIniFile() = default;

    void SetPath(const wchar_t* newPath) { path = newPath ? newPath : L""; }
    const std::wstring& GetPath() const { return path; }

    // All section names in file order; returns the characters the listing used.
    int GetSectionNames(std::vector<std::wstring>& out) const;
    // The key's value, at most 259 characters, "" when the key or the file is missing.
    int ReadString(const wchar_t* section, const wchar_t* key, std::wstring& value) const;
    int ReadInt(const wchar_t* section, const wchar_t* key, int defaultValue) const;
    bool WriteInt(const wchar_t* section, const wchar_t* key, int value) const;
    bool WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;
    // Replaces the section's keys by entries in one write: the section is there whole or not
    // at all.
    bool WriteSection(const wchar_t* section, const std::vector<std::pair<std::wstring, std::wstring>>& entries) const;
    bool DeleteSection(const wchar_t* section) const;

private:
    std::wstring path;
    int sectionNameLength = 512;
    int sectionCount = 50;
};

// The program's settings files and the per-label solution files.
std::wstring GetSettingsIniPath();
std::wstring GetBindIniPath();
bool SettingsIniExists(std::wstring& path);
// name is a label identity; a name that is not a GUID text gives an empty path and false.
bool SolutionIniExists(const wchar_t* name, std::wstring& path);

// The reads go through a buffer of this many characters, so at most 259 come back.
constexpr unsigned kProfileReadBuffer = 260;

} // namespace korvex
