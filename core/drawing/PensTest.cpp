#include "core/drawing/Pens.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/drawing/Colours.h"
#include "core/drawing/LineStyles.h"

using namespace korvex;

namespace {

std::vector<float> DashesOf(const gfx::Pen& pen) {
    std::vector<float> dashes(static_cast<size_t>(pen.GetDashPatternCount()));
    if (!dashes.empty()) pen.GetDashPattern(dashes.data(), static_cast<int>(dashes.size()));
    return dashes;
}

} // namespace

// A 3-pixel pen: every entry is a multiple of the width, so the pattern the graphics layer
// scales once more is 3 x 3 times the style's unit lengths.
TEST(StylePen, CarriesColourWidthAndTheStylesDashes) {
    struct Case {
        int32_t style;
        std::vector<float> dashes;
    } cases[] = {
        {kLineSolid, {}},
        {kLineDash, {18, 6, 6, 6, 6}},
        {kLineDot, {3, 3}},
        {kLineDashDot, {9, 6, 3, 6}},
        {kLineDashDotDot, {9, 3, 3, 3, 3, 3}},
        {5, {}},
        {-1, {}},
        {INT32_MIN, {}},
    };
    const gfx::Color blue = OpaqueColour(0xFF0000);
    for (const Case& c : cases) {
        const gfx::Pen pen = StylePen(blue, 3.0f, c.style);
        EXPECT_EQ(DashPattern(c.style, 3.0f), c.dashes) << "style " << c.style;
        EXPECT_EQ(DashesOf(pen), c.dashes) << "style " << c.style;
        EXPECT_EQ(pen.GetDashStyle(), c.dashes.empty() ? gfx::DashStyleSolid : gfx::DashStyleCustom) << c.style;
        EXPECT_EQ(pen.GetWidth(), 3.0f) << "style " << c.style;
        gfx::Color colour;
        pen.GetColor(&colour);
        EXPECT_EQ(colour.GetValue(), 0xFF0000FFu) << "style " << c.style;
    }
}

// Widths the pen cannot dash with draw solid: a zero width leaves no dash length and a
// negative one is refused with its pattern.
TEST(StylePen, WidthsWithoutDashLengthDrawSolid) {
    for (float width : {0.0f, -2.0f}) {
        const gfx::Pen pen = StylePen(gfx::Color(gfx::Color::Black), width, kLineDash);
        EXPECT_EQ(pen.GetDashPatternCount(), 0) << width;
    }
    EXPECT_EQ(StylePen(gfx::Color(gfx::Color::Black), -2.0f, kLineDash).GetDashStyle(), gfx::DashStyleSolid);
}
