// The em size for a line height, checked against the figures fontTools reads from the
// font files.

#include <gtest/gtest.h>

#include <string>

#include "base/TextConvert.h"
#include "core/drawing/TextStyle.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/text/testing/FontOracle.h"

using namespace korvex;

// The em size is the line height scaled by units per em over the face's Windows line
// spacing (both in design units).
TEST(EmSizeForLineHeight, ScalesByUnitsPerEmOverLineSpacing) {
    const struct {
        const wchar_t* face;
        int style;
        float lineHeight;
    } cases[] = {
        {L"Arial", gfx::FontStyleRegular, 318},
        {L"Arial", gfx::FontStyleBold, 423},
        {L"Times New Roman", gfx::FontStyleItalic, 600},
        {L"\u5B8B\u4F53", gfx::FontStyleRegular, 40},
    };
    for (const auto& c : cases) {
        const std::string what = WideToUtf8(c.face) + " style " + std::to_string(c.style);
        const auto oracle = texttest::AskFontOracleForFamily(c.face, c.style);
        ASSERT_TRUE(oracle.ok) << what;
        const double expected = c.lineHeight * oracle["unitsPerEm"] / texttest::LineSpacingUnits(oracle);
        const std::optional<float> em = EmSizeForLineHeight(gfx::FontFamily(c.face), c.style, c.lineHeight);
        ASSERT_TRUE(em.has_value()) << what;
        EXPECT_NEAR(*em, expected, 1e-4 * c.lineHeight) << what;
    }
}
