#pragma once
// The small Windows value types the label model and the label file are built on, with
// their stored layouts: 32-bit integers, and LOGFONTW as the 92 bytes the file keeps.

#include <cstdint>
#include <cstring>
#include <string>

#include "base/TextConvert.h"

namespace korvex {

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

// Red in the low byte, then green, then blue; -1 (0xFFFFFFFF) means none or automatic.
using COLORREF = uint32_t;
constexpr COLORREF kNoColor = 0xFFFFFFFFu;
constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) { return COLORREF(r) | COLORREF(g) << 8 | COLORREF(b) << 16; }
constexpr uint8_t GetRValue(COLORREF c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GetGValue(COLORREF c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return static_cast<uint8_t>(c >> 16); }

constexpr int kFaceNameUnits = 32;

struct LOGFONTW {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[kFaceNameUnits] = {}; // UTF-16, NUL-terminated within the array
    friend bool operator==(const LOGFONTW& a, const LOGFONTW& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW is stored as 92 bytes");

// The face name up to its NUL (or the whole array when it has none).
inline std::wstring GetFaceName(const LOGFONTW& font) {
    size_t length = 0;
    while (length < kFaceNameUnits && font.lfFaceName[length] != 0) ++length;
    return Utf16ToWide(font.lfFaceName, length);
}

// Stores at most 31 UTF-16 units, never splitting a surrogate pair; false when cut.
inline bool SetFaceName(LOGFONTW& font, const std::wstring& name) {
    std::u16string units = WideToUtf16(name);
    bool whole = true;
    if (units.size() > kFaceNameUnits - 1) {
        units.resize(kFaceNameUnits - 1);
        if (units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
        whole = false;
    }
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, units.data(), units.size() * sizeof(char16_t));
    return whole;
}

} // namespace korvex
