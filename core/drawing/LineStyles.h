#pragma once
// The five line styles shared by lines, shapes and tables, and their dash tables.

#include <cstdint>
#include <span>

namespace korvex {

enum LineStyle : int32_t {
    kLineSolid = 0,
    kLineDash = 1,
    kLineDot = 2,
    kLineDashDot = 3,
    kLineDashDotDot = 4,
};

// The dash entries of a style in multiples of the pen width; empty for a solid line
// (style 0 and any unknown value).
std::span<const float> DashMultiples(int32_t style);

} // namespace korvex
