#pragma once
// Conversions between the program's wide text (std::wstring, one code point per wchar_t)
// and the UTF-8 of files, JSON and the network, plus the UTF-16 of stored layouts.
// Invalid input is converted with U+FFFD replacement characters instead of failing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

bool Utf8ToWideBuffer(const char* text, int length, std::vector<wchar_t>& out);
std::wstring& Utf8ToWide(const char* text, int length, std::wstring& out);
std::wstring Utf8ToWide(const std::string& text);
std::wstring Utf8ToWide(const char* text);
std::wstring& Utf8ToWide(const std::string& text, std::wstring& out);

// The number of characters Utf8ToWide makes of the text, counted only up to limit + 1: a
// text longer than limit costs no more than one of limit characters.
size_t Utf8CharacterCount(std::string_view text, size_t limit);

// The bytes of the text's first `characters` characters as Utf8ToWide reads them; the whole
// text when it has no more.
std::string_view Utf8Prefix(std::string_view text, size_t characters);

bool WideToUtf8Buffer(const wchar_t* text, int length, std::vector<char>& out);
std::string& WideToUtf8(const wchar_t* text, int length, std::string& out);
std::string WideToUtf8(const std::wstring& text);
std::string WideToUtf8(const wchar_t* text);

// UTF-8 bytes of a NUL-terminated text, the terminating NUL included.
int Utf8Length(const wchar_t* text);

// UTF-16 for byte layouts that store it (LOGFONTW face names); astral characters become
// surrogate pairs and count as two units.
std::u16string WideToUtf16(const std::wstring& text);
std::wstring Utf16ToWide(const char16_t* units, size_t count);
size_t Utf16Length(const std::wstring& text);

} // namespace korvex
