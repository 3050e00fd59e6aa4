#pragma once
// Case-insensitive comparison of wide text, by simple Unicode case mapping.

#include <string_view>

namespace korvex {

wchar_t FoldCase(wchar_t c);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
// False when either text is null or the suffix is longer than the text.
bool EndsWithNoCase(const wchar_t* text, const wchar_t* suffix);

} // namespace korvex
