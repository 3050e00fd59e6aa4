#pragma once
// Settings files in the Windows "INI" layout, read and written with the semantics the
// program relies on: section and key names compare without regard to case, values are
// trimmed and lose one pair of enclosing quotes, reads are cut to the caller's buffer.
// Every call reads the file afresh; writes replace the file atomically. Files are UTF-8.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Copies at most bufferSize - 1 UTF-16 units of the value (or of defaultValue when the
// file, section or key is missing) into out and returns the units copied.
unsigned GetPrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                                 std::wstring& out, unsigned bufferSize, const std::wstring& file);

// The value as a decimal (or 0x hexadecimal) integer with optional sign and leading
// blanks; defaultValue when the key is missing; 0 when the value holds no number.
int GetPrivateProfileInt(const wchar_t* section, const wchar_t* key, int defaultValue, const std::wstring& file);

// The integer GetPrivateProfileInt reads from a value as GetPrivateProfileString gives it.
int ProfileIntOf(const std::wstring& value);

// Writes key=value, creating the file and the section when missing. A null value deletes
// the key, a null key deletes the whole section. Section and key names are trimmed, when
// written and when looked up. Refused, with nothing written: names and values that would
// break the line structure (line breaks, '=' in a key, ']' in a section name) and keys that
// would read back as a section header or a comment (starting with '[' or ';').
bool WritePrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                               const std::wstring& file);

// Replaces the section's keys by entries, in their order, in one rewrite of the file; a
// missing section is added at the end. Nothing is written when any name or value would be
// refused by WritePrivateProfileString, so the section is there whole or not at all.
bool WritePrivateProfileSection(const wchar_t* section,
                                const std::vector<std::pair<std::wstring, std::wstring>>& entries,
                                const std::wstring& file);

// Whether WritePrivateProfileString accepts these names and value.
bool IsWritableProfileEntry(const wchar_t* section, const wchar_t* key, const wchar_t* value);
// Whether WritePrivateProfileSection accepts the section and every one of its entries.
bool IsWritableProfileSection(const wchar_t* section,
                              const std::vector<std::pair<std::wstring, std::wstring>>& entries);

// Section names in file order, as many as fit a buffer of bufferSize characters with a
// NUL after each; returns the characters used, 0 for a missing file.
unsigned GetPrivateProfileSectionNames(std::vector<std::wstring>& names, unsigned bufferSize, const std::wstring& file);

// Every key of a section in file order with its value as GetPrivateProfileString gives it.
std::vector<std::pair<std::wstring, std::wstring>> GetPrivateProfileSection(const wchar_t* section,
                                                                            const std::wstring& file);

// The same from one read of the file, or nothing when the file or the section is missing.
std::optional<std::vector<std::pair<std::wstring, std::wstring>>> FindPrivateProfileSection(const wchar_t* section,
                                                                                           const std::wstring& file);

} // namespace platform
