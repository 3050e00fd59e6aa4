#include "core/barcode/pdf417/DrawPDF417.h"

#include "core/barcode/pdf417/PDF417Encoder.h"
#include "core/barcode/pdf417/PDF417TestSupport.h"
#include "base/TextConvert.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Matrix.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using korvex::SIZE;

constexpr int kQuiet = 8; // pixels of light margin round the drawn symbol

// Fills the path black on white, the way the print engine turns a symbol into a bitmap,
// and hands the pixels over as grey levels.
pdf417test::GreyImage Rasterize(const gfx::GraphicsPath& path, const SIZE& size) {
    const int width = size.cx + 2 * kQuiet;
    const int height = size.cy + 2 * kQuiet;
    gfx::Bitmap bitmap(width, height, gfx::PixelFormat24bppRGB);
    {
        gfx::Graphics graphics(&bitmap);
        graphics.Clear(gfx::Color(gfx::Color::White));
        graphics.TranslateTransform(kQuiet, kQuiet);
        gfx::SolidBrush black(gfx::Color(gfx::Color::Black));
        graphics.FillPath(&black, &path);
    }
    pdf417test::GreyImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            gfx::Color color;
            bitmap.GetPixel(x, y, &color);
            image.pixels[static_cast<size_t>(y * width + x)] = color.GetG();
        }
    return image;
}

using Rectangle = std::tuple<float, float, float, float>;

// The path's closed figures as rectangles (left, top, width, height).
std::multiset<Rectangle> Rectangles(const gfx::GraphicsPath& path) {
    std::multiset<Rectangle> out;
    const auto& p = path.Points();
    for (size_t i = 0; i + 3 < p.size(); i += 4) out.insert({p[i].X, p[i].Y, p[i + 2].X - p[i].X, p[i + 2].Y - p[i].Y});
    return out;
}

TEST(DrawPDF417, AddsOneRectanglePerDarkModule) {
    struct Case {
        int moduleWidth;
        int moduleHeight;
        int expectedWidth; // used for the rectangles; sizes of 0 or less count as 1
        int expectedHeight;
    };
    const Case cases[] = {{2, 1, 2, 1}, {3, 3, 3, 3}, {0, 0, 1, 1}, {-4, 2, 1, 2}};
    const korvex::PDF417Encoder e = pdf417test::Encode("ABC");
    ASSERT_EQ(e.error, korvex::kPDF417NoError);
    for (const Case& c : cases) {
        gfx::GraphicsPath path;
        SIZE size;
        ASSERT_TRUE(DrawPDF417(&path, &size, L"ABC", c.moduleWidth, c.moduleHeight));
        const int rowHeight = kPDF417RowHeightInModules * c.expectedHeight;
        EXPECT_EQ(size, (SIZE{86 * c.expectedWidth, 11 * rowHeight}));
        std::multiset<Rectangle> expected;
        for (int row = 0; row < e.codeRows; ++row)
            for (int column = 0; column < e.bitColumns; ++column)
                if (e.IsDark(row, column))
                    expected.insert({static_cast<float>(column * c.expectedWidth), static_cast<float>(row * rowHeight),
                                     static_cast<float>(c.expectedWidth), static_cast<float>(rowHeight)});
        EXPECT_EQ(Rectangles(path), expected) << c.moduleWidth << "x" << c.moduleHeight;
    }
}

TEST(DrawPDF417, ReplacesWhatThePathHeld) {
    gfx::GraphicsPath path;
    path.AddRectangle(gfx::Rect(1000, 1000, 5, 5));
    SIZE size;
    ASSERT_TRUE(DrawPDF417(&path, &size, L"ABC", 1, 1));
    gfx::RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_LE(bounds.GetRight(), static_cast<float>(size.cx));
    EXPECT_LE(bounds.GetBottom(), static_cast<float>(size.cy));
}

TEST(DrawPDF417, FailureLeavesPathAndSizeAlone) {
    struct Case {
        const char* name;
        const wchar_t* text;
        int moduleWidth;
        const wchar_t* message;
    };
    const std::wstring tooLong(1852, L'A');
    const Case cases[] = {
        {"beyond capacity", tooLong.c_str(), 1, L"[PDF417] The text is too large for a symbol."},
        {"empty", L"", 1, L"[PDF417] The text is empty."},
        {"null", nullptr, 1, L"[PDF417] No text to encode."},
        {"module too wide", L"ABC", 1 << 30, L"[PDF417] The module size is too large."},
    };
    for (const Case& c : cases) {
        gfx::GraphicsPath path;
        path.AddRectangle(gfx::Rect(1, 2, 3, 4));
        SIZE size{7, 9};
        std::wstring failure;
        EXPECT_FALSE(DrawPDF417(&path, &size, c.text, c.moduleWidth, 1, &failure)) << c.name;
        EXPECT_EQ(failure, c.message) << c.name;
        EXPECT_EQ(size, (SIZE{7, 9})) << c.name;
        EXPECT_EQ(path.GetPointCount(), 4) << c.name;
    }
    SIZE size;
    EXPECT_FALSE(DrawPDF417(nullptr, &size, L"ABC", 1, 1));
}

const std::wstring kChinese = L"\u4E2D\u6587\u6807\u7B7E\u6253\u5370"; // 中文标签打印

// Drawn with the module factors the code wizard starts with, with the smallest factors,
// and with unequal ones, the symbol must scan and give back the content.
TEST(DrawPDF417, DrawnSymbolsScan) {
    const std::wstring contents[] = {L"A", L"1", L"PDF 417 label", L"0123456789012345678901234567890123456789",
                                     kChinese, L"Caf\u00E9 \u00B0C \u20AC5"};
    const std::pair<int, int> factors[] = {{3, 3}, {1, 1}, {2, 4}, {4, 2}};
    for (const auto& [moduleWidth, moduleHeight] : factors) {
        for (const std::wstring& content : contents) {
            gfx::GraphicsPath path;
            SIZE size;
            ASSERT_TRUE(DrawPDF417(&path, &size, content.c_str(), moduleWidth, moduleHeight));
            const pdf417test::Decoded decoded = pdf417test::DecodePDF417(Rasterize(path, size));
            ASSERT_TRUE(decoded.valid) << moduleWidth << "x" << moduleHeight << " " << korvex::WideToUtf8(content);
            EXPECT_EQ(decoded.text, korvex::WideToUtf8(content)) << moduleWidth << "x" << moduleHeight;
        }
    }
}

// The designer keeps the symbol at module size 1 and scales it by its factors when it
// draws; that must give the same picture as drawing at the factors directly.
TEST(DrawPDF417, ScaledUnitSymbolEqualsSymbolDrawnAtFactors) {
    gfx::GraphicsPath unit;
    SIZE unitSize;
    ASSERT_TRUE(DrawPDF417(&unit, &unitSize, kChinese.c_str(), 1, 1));
    gfx::Matrix scale;
    scale.Scale(3, 2);
    unit.Transform(&scale);
    gfx::GraphicsPath direct;
    SIZE directSize;
    ASSERT_TRUE(DrawPDF417(&direct, &directSize, kChinese.c_str(), 3, 2));
    EXPECT_EQ(directSize, (SIZE{unitSize.cx * 3, unitSize.cy * 2}));
    EXPECT_EQ(Rectangles(unit), Rectangles(direct));
}

} // namespace
