/*
 * Checks rounding half away from zero with its saturation, case-insensitive suffix matching on
 * wide text, and the shape and uniqueness of generated GUID texts. Each case reports its own input
 * when it fails.
 */
#include "base/Guid.h"
#include "base/Rounding.h"
#include "base/TextCase.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

using namespace korvex;

TEST(Rounding, HalfAwayFromZero) {
    struct Case {
        float in;
        int out;
    } cases[] = {{2.5f, 3}, {-2.5f, -3}, {0.49f, 0}, {-0.5f, -1}, {0.5f, 1}, {0.0f, 0}, {1.4999f, 1}, {-7.5f, -8}};
    // The cases fix both sides of the half: 0.49 rounds to 0, while −0.5 goes to −1 and 0.5 to 1.
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(RoundHalfAway(2.5), 3.0);
    EXPECT_EQ(RoundHalfAway(-2.5), -3.0);
    EXPECT_EQ(RoundHalfAway(-0.4), 0.0);
}

TEST(Rounding, OutOfRangeSaturates) {
    EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(RoundToInt(NAN), 0);
    // Infinity is neither NaN nor below the lower bound, so it lands on INT_MAX like any other
    // too-large value.
    EXPECT_EQ(RoundToInt(INFINITY), INT_MAX);
}

TEST(TextCase, EndsWithNoCase) {
    EXPECT_TRUE(EndsWithNoCase(L"label.QZF", L".qzf"));
    // Non-ASCII capitals fold through the Unicode locale, not the ASCII shortcut, so these
    // accented letters match.
    EXPECT_TRUE(EndsWithNoCase(L"\u00C9T\u00C9", L"\u00E9"));
    EXPECT_FALSE(EndsWithNoCase(L"zf", L".qzf"));
    EXPECT_FALSE(EndsWithNoCase(nullptr, L".qzf"));
    EXPECT_FALSE(EndsWithNoCase(L"a.qzf", nullptr));
    // An empty suffix is a zero-length tail, so it matches any non-null text.
    EXPECT_TRUE(EndsWithNoCase(L"a.qzf", L""));
}

TEST(Guid, NewTextsHaveTheStoredShape) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string text;
        ASSERT_TRUE(NewGuidStringA(text));
        ASSERT_EQ(text.size(), 36u);
        for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(text[at], '-');
        for (size_t k = 0; k < 36; ++k) {
            // Positions 14 to 17 must hold no upper-case letter, while every other non-hyphen
            // position must hold no lower-case one.
            const bool thirdGroup = k >= 14 && k < 18;
            const bool hyphen = k == 8 || k == 13 || k == 18 || k == 23;
            const auto c = static_cast<unsigned char>(text[k]);
            if (thirdGroup) {
                EXPECT_FALSE(std::isupper(c)) << text;
            } else if (!hyphen) {
                EXPECT_FALSE(std::islower(c)) << text;
            }
        }
        EXPECT_TRUE(IsGuidText(std::wstring(text.begin(), text.end())));
        seen.insert(text);
    }
    // Fifty distinct texts show that the generator did not repeat within the run.
    EXPECT_EQ(seen.size(), 50u);
    std::wstring wide;
    ASSERT_TRUE(NewGuidString(wide));
    EXPECT_TRUE(IsGuidText(wide));
}

TEST(Guid, ShapeCheckRefusesPathLikeTexts) {
    for (const wchar_t* bad : {L"", L"../../etc/passwd", L"0123456789ABCDEF0123456789ABCDEF0123",
                               L"01234567-89AB-cdef-0123-456789ABCDE/", L"01234567-89AB-cdef-0123-456789ABCDEFG"}) {
        EXPECT_FALSE(IsGuidText(bad)) << bad;
    }
    EXPECT_TRUE(IsGuidText(L"01234567-89AB-cdef-0123-456789ABCDEF"));
}
