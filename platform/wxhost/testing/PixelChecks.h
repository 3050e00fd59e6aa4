#pragma once
// Colours read off a screenshot: how far apart two are, how many pixels of an area are near
// one, and where a text's ink stands out from its ground. Colours are 0xRRGGBB.

#include <wx/gdicmn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "testsupport/gui/XSession.h"

namespace wxhost::testing {

// The largest difference of the three channels.
inline int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

inline std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb);
    return text;
}

// A colour as the elements store it (0x00BBGGRR), as the screen shows it.
inline uint32_t ScreenColour(int32_t stored) {
    const auto c = static_cast<uint32_t>(stored);
    return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

inline int CountNear(const testsupport::ScreenImage& screen, const wxRect& area, uint32_t colour, int tolerance) {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) n += Distance(screen.Pixel(x, y), colour) <= tolerance;
    return n;
}

// What stands out from the area's commonest colour (its ground): a text's ink.
inline wxRect InkIn(const testsupport::ScreenImage& screen, const wxRect& area) {
    std::map<uint32_t, int> counts;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x) ++counts[screen.Pixel(x, y)];
    const uint32_t ground =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    wxRect ink;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
            if (Distance(screen.Pixel(x, y), ground) > 80)
                ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
    return ink;
}

} // namespace wxhost::testing
