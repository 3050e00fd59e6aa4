#pragma once
// GUID texts: label identities name print-log databases and solution files.

#include <string>

namespace korvex {

// A new random GUID as "XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX": 36 characters, upper-case
// hexadecimal except the third group, which is lower case. False (out unchanged) when
// the system has no randomness to give.
bool NewGuidString(std::wstring& out);
bool NewGuidStringA(std::string& out);

// True for 36 characters of hexadecimal digits (either case) with hyphens at 8, 13, 18, 23.
bool IsGuidText(const std::wstring& text);

} // namespace korvex
