/*
 * Builds pens for the shared line styles by scaling each style's width multiples by the pen width;
 * solid styles get no dash array.
 */
#include "core/drawing/Pens.h"

#include "core/drawing/LineStyles.h"

namespace korvex {

std::vector<float> DashPattern(int32_t style, float penWidth) {
    std::vector<float> dashes;
    // For example, dash-dot at width 3 turns {3, 2, 1, 2} into {9, 6, 3, 6}.
    for (float units : DashMultiples(style)) dashes.push_back(units * penWidth);
    return dashes;
}

gfx::Pen StylePen(const gfx::Color& colour, float width, int32_t lineStyle) {
    gfx::Pen pen(colour, width);
    const std::vector<float> dashes = DashPattern(lineStyle, width);
    if (!dashes.empty()) pen.SetDashPattern(dashes.data(), static_cast<int>(dashes.size()));
    return pen;
}

} // namespace korvex
