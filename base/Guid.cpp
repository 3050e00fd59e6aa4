/*
 * Makes random version-4 GUID texts from 16 bytes of system randomness and checks the shape of
 * GUID texts; the wide maker only widens the narrow one's ASCII result.
 */
#include "Guid.h"

#include <cstdint>
#include <cstdio>
#include <sys/random.h>

namespace korvex {

bool NewGuidStringA(std::string& out) {
    uint8_t bytes[16];
    size_t filled = 0;
    // getrandom may fill fewer bytes than asked, so the loop resumes at filled; any error or zero
    // return gives false before out is touched.
    while (filled < sizeof bytes) {
        const ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n <= 0) return false;
        filled += static_cast<size_t>(n);
    }
    // Version 4 (random) in the third field, RFC 4122 variant in the fourth.
    const uint32_t first = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    const unsigned second = unsigned(bytes[4]) << 8 | bytes[5];
    // Example: bytes 6 and 7 of 0xAB and 0xCD give 0x0BCD after the mask, then 0x4BCD, printed
    // lower case as 4bcd; byte 8 of 0xFF becomes 0xBF.
    const unsigned third = ((unsigned(bytes[6]) << 8 | bytes[7]) & 0x0FFF) | 0x4000;
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X", first, second, third,
                  bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    out = text;
    return true;
}

bool NewGuidString(std::wstring& out) {
    std::string text;
    if (!NewGuidStringA(text)) return false;
    out.assign(text.begin(), text.end());
    return true;
}

bool IsGuidText(const std::wstring& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != L'-') return false;
        } else if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace korvex
