#pragma once
// Percent-encoding for web-service requests and base64 for pictures carried in print data.

#include <string>
#include <vector>

namespace korvex {

// Keeps A-Z, a-z and 0-9; every other character becomes its UTF-8 bytes as "%XX".
// False for empty input or a broken surrogate pair (out keeps what was written so far).
bool UrlEncode(const std::wstring& in, std::wstring& out);
bool UrlEncode(const wchar_t* text, int length, std::wstring& out);

// RFC 4648 base64. Line breaks are skipped, characters outside the alphabet count as 0,
// a short last group yields the bytes its characters hold. length -1 reads up to the NUL.
void Base64Decode(const char* data, int length, std::vector<char>& out);

} // namespace korvex
