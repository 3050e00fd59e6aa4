/*
 * Checks the text-style conversions against tables of cases, reporting each case's input when it
 * fails. The tables cover alignment codes, font flags, the missing-family em size and both
 * directions of the height conversion.
 */
#include "core/drawing/TextStyle.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics/Font.h"

using namespace korvex;

// Codes 3, -1 and INT32_MAX lie outside the enum and all fall back to near.
TEST(TextStyle, AlignmentCodesMapToStringAlignments) {
    struct Case {
        int32_t code;
        gfx::StringAlignment alignment;
    } cases[] = {
        {kAlignNear, gfx::StringAlignmentNear},
        {kAlignCentre, gfx::StringAlignmentCenter},
        {kAlignFar, gfx::StringAlignmentFar},
        {3, gfx::StringAlignmentNear},
        {-1, gfx::StringAlignmentNear},
        {INT32_MAX, gfx::StringAlignmentNear},
    };
    for (const Case& c : cases) EXPECT_EQ(StringAlignmentOf(c.code), c.alignment) << c.code;
}

// Weights 699 and 700 straddle the bold threshold; the last row expects bold with italic to equal
// FontStyleBoldItalic.
TEST(TextStyle, FontStyleFollowsWeightAndFlags) {
    struct Case {
        int32_t weight;
        uint8_t italic;
        uint8_t underline;
        uint8_t strikeOut;
        int style;
    } cases[] = {
        {400, 0, 0, 0, gfx::FontStyleRegular},
        {0, 0, 0, 0, gfx::FontStyleRegular},
        {699, 0, 0, 0, gfx::FontStyleRegular},
        {700, 0, 0, 0, gfx::FontStyleBold},
        {900, 0, 0, 0, gfx::FontStyleBold},
        {400, 1, 0, 0, gfx::FontStyleItalic},
        {400, 0, 1, 0, gfx::FontStyleUnderline},
        {400, 0, 0, 1, gfx::FontStyleStrikeout},
        {400, 255, 2, 0, gfx::FontStyleItalic | gfx::FontStyleUnderline}, // any non-zero flag
        {700, 1, 1, 1, gfx::FontStyleBoldItalic | gfx::FontStyleUnderline | gfx::FontStyleStrikeout},
    };
    for (const Case& c : cases) {
        LOGFONTW font;
        font.lfWeight = c.weight;
        font.lfItalic = c.italic;
        font.lfUnderline = c.underline;
        font.lfStrikeOut = c.strikeOut;
        EXPECT_EQ(FontStyleOf(font), c.style) << c.weight << " " << int(c.italic) << int(c.underline)
                                              << int(c.strikeOut);
    }
}

// A default-made family is expected to report no usable metric, so no size comes back even for a
// valid line height.
TEST(TextStyle, NoEmSizeWithoutAFamily) {
    const gfx::FontFamily none;
    EXPECT_FALSE(EmSizeForLineHeight(none, gfx::FontStyleRegular, 318.0f).has_value());
}

// One size everywhere: 12 points is 423 hundredths of a millimetre and shows as 12 again.
TEST(TextStyle, FontHeightsAndPointsConvertBothWays) {
    struct Case {
        int points;
        int32_t height;
    } cases[] = {{9, 318}, {12, 423}, {10, 353}, {72, 2540}, {1, 35}, {0, 0}};
    // Each pair must convert both ways and ignore the sign: 9 points is (22860 + 36) / 72 = 318,
    // and (22896 + 1270) / 2540 = 9.
    for (const Case& c : cases) {
        EXPECT_EQ(FontHeightFromPoints(c.points), c.height) << c.points;
        EXPECT_EQ(FontPointsFromHeight(c.height), c.points) << c.height;
        EXPECT_EQ(FontHeightFromPoints(-c.points), c.height) << "a negative size counts by its size";
        EXPECT_EQ(FontPointsFromHeight(-c.height), c.points);
    }
    // Stored heights between two sizes round half away from zero: 400 is 11.34 points.
    EXPECT_EQ(FontPointsFromHeight(400), 11);
    // 406 x 72 = 29232, plus 1270 is 30502, which divides by 2540 to 12; 400 gives 30070 / 2540 =
    // 11.
    EXPECT_EQ(FontPointsFromHeight(406), 12) << "11.51 points";
    // Beyond the font record's range.
    EXPECT_EQ(FontHeightFromPoints(int64_t{1} << 40), -1);
    // 900000000 x 2540 / 72 is about 31.75 billion, beyond int32, so the result is -1.
    EXPECT_EQ(FontHeightFromPoints(900000000), -1);
    // INT32_MAX is still inside the accepted range, and scaling it down by 72 / 2540 keeps the
    // result representable.
    EXPECT_EQ(FontPointsFromHeight(INT32_MAX), 60873552);
    // INT32_MIN lies one beyond -INT32_MAX, so it is refused rather than taken by its magnitude.
    EXPECT_EQ(FontPointsFromHeight(int64_t{INT32_MIN}), -1);
}

// What a window hands over: points when negative, points x 96 / 72 when positive.
TEST(TextStyle, FontHeightsFromAWindowsFont) {
    struct Case {
        int32_t lfHeight;
        int32_t height;
    } cases[] = {
        {-12, 423},      {9, 423},        // 12 points
        {16, 741},       {8, 388},        // 21.33 and 10.67 points: 21 and 11
        {0, 0},          {INT32_MIN, -1}, // beyond the range either way
        {INT32_MAX, -1},
    };
    // 16 becomes (1536 + 36) / 72 = 21 points, then 741; 8 becomes 11 points, then 388. INT32_MIN
    // exceeds the range as a point count. INT32_MAX x 96 / 72 overflows the first scaling.
    for (const Case& c : cases) EXPECT_EQ(FontHeightFromLogFont(c.lfHeight), c.height) << c.lfHeight;
}
