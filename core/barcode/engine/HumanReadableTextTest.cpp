// Placement of the human-readable text: alignment on its line, the band above or below the
// bars, EAN/UPC digits in their cells, and a face that cannot be found.
#include "core/barcode/engine/Barcode.h"
#include "platform/graphics/GraphicsPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

using namespace korvex;

namespace {

struct Box {
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::lowest();
    bool empty() const { return left > right; }
    void Add(const gfx::PointF& p) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
};

bool IsBar(const gfx::GraphicsPath& path, size_t first, size_t last) {
    if (last - first != 3) return false;
    const auto& p = path.Points();
    return p[first].Y == p[first + 1].Y && p[first + 1].X == p[first + 2].X && p[first + 2].Y == p[first + 3].Y &&
           p[first + 3].X == p[first].X;
}

// The bounds of every figure that is not a bar rectangle: the glyph outlines, one box per
// figure, in path order.
std::vector<Box> OutlineFigures(const gfx::GraphicsPath& path) {
    std::vector<Box> figures;
    const auto& types = path.Types();
    size_t first = 0;
    for (size_t i = 1; i <= types.size(); ++i) {
        if (i < types.size() && (types[i] & gfx::PathPointTypePathTypeMask) != gfx::PathPointTypeStart) continue;
        if (!IsBar(path, first, i - 1)) {
            Box box;
            for (size_t k = first; k < i; ++k) box.Add(path.Points()[k]);
            figures.push_back(box);
        }
        first = i;
    }
    return figures;
}

// Per figure in path order: whether it is a bar rectangle.
std::vector<bool> FigureIsBar(const gfx::GraphicsPath& path) {
    std::vector<bool> bars;
    const auto& types = path.Types();
    size_t first = 0;
    for (size_t i = 1; i <= types.size(); ++i) {
        if (i < types.size() && (types[i] & gfx::PathPointTypePathTypeMask) != gfx::PathPointTypeStart) continue;
        bars.push_back(IsBar(path, first, i - 1));
        first = i;
    }
    return bars;
}

Box Union(const std::vector<Box>& boxes) {
    Box all;
    for (const Box& b : boxes) {
        all.Add({b.left, b.top});
        all.Add({b.right, b.bottom});
    }
    return all;
}

// Bezier control points may stand a little outside the glyph itself.
constexpr float kTolerance = 1.0f;

} // namespace

TEST(HumanReadableText, AlignmentOnTheLineBelowTheBars) {
    struct Case {
        int align;
        const char* name;
    } cases[] = {{kBarcodeTextLeft, "left"}, {kBarcodeTextCentre, "centre"}, {kBarcodeTextRight, "right"}, {kBarcodeTextSpread, "spread"}};
    for (const auto& c : cases) {
        gfx::GraphicsPath path;
        SIZE size;
        // Code 128 of "AB12": wide enough that every alignment places the text differently.
        ASSERT_TRUE(DrawBarcode(path, size, L"Code 128", L"AB12", 3, 60, c.align, true, false, 2.0f, nullptr));
        EXPECT_EQ(size.cy, 60 + 27) << c.name;
        const Box text = Union(OutlineFigures(path));
        ASSERT_FALSE(text.empty()) << c.name;
        EXPECT_GE(text.top, 60 - kTolerance) << c.name;
        EXPECT_LE(text.bottom, 60 + 27 + kTolerance) << c.name;
        const float w = static_cast<float>(size.cx);
        switch (c.align) {
        case kBarcodeTextLeft: EXPECT_NEAR(text.left, 0, kTolerance) << c.name; break;
        case kBarcodeTextRight: EXPECT_NEAR(text.right, w, kTolerance) << c.name; break;
        case kBarcodeTextCentre: EXPECT_NEAR(text.left, w - text.right, 2 * kTolerance) << c.name; break;
        case kBarcodeTextSpread:
            // The first outline starts at the left edge and the last ends at the right edge.
            EXPECT_NEAR(text.left, 0, kTolerance) << c.name;
            EXPECT_NEAR(text.right, w, 2 * kTolerance) << c.name;
            break;
        }
    }
}

TEST(HumanReadableText, TextAboveAndOneCharacterSpread) {
    gfx::GraphicsPath path;
    SIZE size;
    ASSERT_TRUE(DrawBarcode(path, size, L"Code 39", L"7", 2, 20, kBarcodeTextSpread, true, true, 2.0f, nullptr));
    const Box text = Union(OutlineFigures(path));
    ASSERT_FALSE(text.empty());
    EXPECT_GE(text.top, -kTolerance);
    EXPECT_LE(text.bottom, 18 + kTolerance);
    // Spread with one character centres it.
    EXPECT_NEAR(text.left, static_cast<float>(size.cx) - text.right, 2 * kTolerance);
}

TEST(HumanReadableText, EanAndUpcDigitsSitInTheirCells) {
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        int digits;
        std::vector<int> cellLeft; // in modules
    } cases[] = {
        {L"EAN 8", L"1234567", 8, {3, 10, 17, 24, 36, 43, 50, 57}},
        {L"EAN 13", L"123456789012", 13, {0, 10, 17, 24, 31, 38, 45, 57, 64, 71, 78, 85, 92}},
        {L"UPC A", L"01234567890", 12, {0, 17, 24, 31, 38, 45, 57, 64, 71, 78, 85, 102}},
        {L"UPC E", L"0123456", 8, {0, 10, 17, 24, 31, 38, 45, 58}},
    };
    const int w = 3;
    for (const auto& c : cases) {
        gfx::GraphicsPath path;
        SIZE size;
        ASSERT_TRUE(DrawBarcode(path, size, c.name, c.text, w, 60, kBarcodeTextLeft, true, false, 2.0f, nullptr));
        const std::vector<Box> figures = OutlineFigures(path);
        ASSERT_FALSE(figures.empty());
        // Every digit's outlines lie in a cell 7 modules wide directly under the short bars.
        for (const Box& figure : figures) {
            const auto cell = std::find_if(c.cellLeft.begin(), c.cellLeft.end(), [&](int left) {
                return figure.left >= left * w - kTolerance && figure.right <= (left + 7) * w + kTolerance;
            });
            EXPECT_NE(cell, c.cellLeft.end()) << std::string(c.name, c.name + wcslen(c.name)) << " figure at " << figure.left;
            EXPECT_GE(figure.top, 60 - 14 - kTolerance);
            EXPECT_LE(figure.bottom, 60 - 14 + 27 + kTolerance);
        }
        // The first and last cells hold a digit each.
        EXPECT_LE(Union(figures).left, (c.cellLeft.front() + 7) * w);
        EXPECT_GE(Union(figures).right, c.cellLeft.back() * w);
    }
}

TEST(HumanReadableText, TextLineBeforeTheBarsDigitsAfterThem) {
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        bool textFirst;
    } cases[] = {
        {L"Code 128", L"AB12", true},
        {L"Code 39", L"AB12", true},
        {L"EAN 8", L"1234567", false},
        {L"EAN 13", L"123456789012", false},
        {L"UPC A", L"01234567890", false},
        {L"UPC E", L"0123456", false},
    };
    for (const auto& c : cases) {
        gfx::GraphicsPath path;
        SIZE size;
        ASSERT_TRUE(DrawBarcode(path, size, c.name, c.text, 2, 40, kBarcodeTextCentre, true, false, 2.0f, nullptr));
        const std::vector<bool> bars = FigureIsBar(path);
        ASSERT_GE(bars.size(), 2u);
        const std::string name(c.name, c.name + wcslen(c.name));
        EXPECT_EQ(bars.front(), !c.textFirst) << name;
        EXPECT_EQ(bars.back(), c.textFirst) << name;
        // One block of text figures and one block of bars.
        EXPECT_EQ(std::is_partitioned(bars.begin(), bars.end(), [&](bool bar) { return bar != c.textFirst; }), true)
            << name;
    }
}

TEST(HumanReadableText, MissingFaceLeavesTheBandEmpty) {
    LOGFONTW font;
    SetFaceName(font, L"No Such Face Anywhere");
    gfx::GraphicsPath path;
    SIZE size;
    ASSERT_TRUE(DrawBarcode(path, size, L"Code 128", L"123456", 2, 40, kBarcodeTextCentre, true, false, 2.0f, &font));
    EXPECT_EQ(size.cy, 40 + 18);
    EXPECT_TRUE(OutlineFigures(path).empty());

    // A known face with the bold bit draws, and its height is never the caller's.
    SetFaceName(font, L"Arial");
    font.lfWeight = 700;
    font.lfHeight = -200;
    ASSERT_TRUE(DrawBarcode(path, size, L"Code 128", L"123456", 2, 40, kBarcodeTextCentre, true, false, 2.0f, &font));
    const Box text = Union(OutlineFigures(path));
    ASSERT_FALSE(text.empty());
    EXPECT_LE(text.bottom - text.top, 18 + kTolerance);
}
