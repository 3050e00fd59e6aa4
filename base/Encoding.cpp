/*
 * Builds percent-encoded strings and decodes base64. UrlEncode takes one code point at a time,
 * joins UTF-16 surrogate pairs into a single code point, turns it into UTF-8 through WideToUtf8,
 * and writes each byte as %XX. Base64Decode collects characters into groups of four, skipping CR
 * and LF, and flush turns each group into up to three bytes.
 */
#include "Encoding.h"

#include "TextConvert.h"

#include <cstdio>
#include <cstring>

namespace korvex {
namespace {

// Only ASCII letters and digits pass through, so even -, _, . and ~ get escaped.
bool IsUnreserved(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

void AppendPercentBytes(wchar_t character, std::wstring& out) {
    const wchar_t one[2] = {character, 0};
    for (unsigned char byte : WideToUtf8(one)) {
        wchar_t escaped[4];
        // The buffer of four holds '%', two hex digits and the terminator. For example, byte 0x20
        // becomes "%20".
        std::swprintf(escaped, 4, L"%%%02X", byte);
        out += escaped;
    }
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 0;
}

} // namespace

bool UrlEncode(const std::wstring& in, std::wstring& out) {
    out.clear();
    if (in.empty()) return false;
    for (size_t i = 0; i < in.size(); ++i) {
        const wchar_t c = in[i];
        // A low surrogate with no high one before it makes the whole call fail.
        if (c >= 0xDC00 && c <= 0xDFFF) return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= in.size() || in[i + 1] < 0xDC00 || in[i + 1] > 0xDFFF) return false;
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const wchar_t joined = static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00));
            AppendPercentBytes(joined, out);
            ++i;
            continue;
        }
        // With a 32-bit wchar_t, a value past the last Unicode code point is refused.
        if (static_cast<unsigned long>(c) > 0x10FFFF) return false;
        if (IsUnreserved(c)) out += c;
        else AppendPercentBytes(c, out);
    }
    return true;
}

bool UrlEncode(const wchar_t* text, int length, std::wstring& out) {
    if (text == nullptr || length <= 0) {
        out.clear();
        return false;
    }
    // The length counts wchar_t units, so only the first length units are encoded, even when more
    // follow.
    return UrlEncode(std::wstring(text, static_cast<size_t>(length)), out);
}

void Base64Decode(const char* data, int length, std::vector<char>& out) {
    out.clear();
    if (data == nullptr) return;
    const size_t size = length < 0 ? std::strlen(data) : static_cast<size_t>(length);
    out.reserve(size / 3 * 2 + 3);
    char group[4];
    int filled = 0;
    auto flush = [&](int count) {
        // count characters of the group are present; '=' or absence ends the bytes early.
        const int v0 = Base64Value(group[0]);
        const int v1 = count > 1 ? Base64Value(group[1]) : 0;
        // A single character holds only six bits, not enough for a byte, so it yields nothing.
        if (count < 2) return;
        // For example, "Zg" gives (25 << 2) | (32 >> 4) = 102, which is 'f'.
        out.push_back(static_cast<char>((v0 << 2) | (v1 >> 4)));
        if (count < 3 || group[2] == '=') return;
        const int v2 = Base64Value(group[2]);
        out.push_back(static_cast<char>(((v1 & 0x0F) << 4) | (v2 >> 2)));
        if (count < 4 || group[3] == '=') return;
        out.push_back(static_cast<char>(((v2 & 0x03) << 6) | Base64Value(group[3])));
    };
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' || data[i] == '\n') continue;
        group[filled++] = data[i];
        if (filled == 4) {
            flush(4);
            filled = 0;
        }
    }
    // A last group of one to three characters is decoded for whatever bytes it holds.
    if (filled > 0) flush(filled);
}

} // namespace korvex
