// The graphics layer's text calls: families and fonts, string formats, measuring and
// drawing strings, and glyph outlines in paths.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/RecordingBackend.h"
#include "platform/graphics/StringFormat.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gfx {
namespace {

// Arial's published design figures, which Liberation Sans shares.
constexpr float kArialEm = 2048;
constexpr float kArialLineSpacing = 2355;

TEST(FontFamily, FindsInstalledAndMappedNames) {
    const struct {
        std::wstring name;
        bool available;
    } cases[] = {
        {L"Arial", true}, {L"宋体", true}, {L"SimSun", true}, {L"Times New Roman", true},
        {L"Courier New", true}, {L"No Such Face", false}, {L"", false},
    };
    for (const auto& c : cases) {
        FontFamily family(c.name);
        EXPECT_EQ(family.IsAvailable(), c.available);
        EXPECT_EQ(family.GetLastStatus(), c.available ? Ok : FontFamilyNotFound);
        EXPECT_EQ(family.GetFamilyName(), c.name);
    }
    EXPECT_TRUE(FontFamily::GenericSansSerif()->IsAvailable());
    EXPECT_EQ(FontFamily::GenericSansSerif()->GetFamilyName(), L"Liberation Sans");
    EXPECT_FALSE(FontFamily().IsAvailable());
}

TEST(FontFamily, DesignFiguresFollowTheWindowsRules) {
    const struct {
        std::wstring name;
        int style;
        uint16_t em, ascent, descent, lineSpacing;
    } cases[] = {
        {L"Arial", FontStyleRegular, 2048, 1854, 434, 2355},
        {L"Arial", FontStyleBold, 2048, 1854, 434, 2355},
        {L"Times New Roman", FontStyleRegular, 2048, 1825, 443, 2355},
        {L"Courier New", FontStyleRegular, 2048, 1705, 615, 2320},
        // The Ming face: 917 + 155 and a line gap of 6 beyond an equal hhea extent.
        {L"宋体", FontStyleRegular, 1024, 917, 155, 1078},
        {L"宋体", FontStyleBold, 1024, 917, 155, 1078},
    };
    for (const auto& c : cases) {
        FontFamily family(c.name);
        EXPECT_EQ(family.GetEmHeight(c.style), c.em);
        EXPECT_EQ(family.GetCellAscent(c.style), c.ascent);
        EXPECT_EQ(family.GetCellDescent(c.style), c.descent);
        EXPECT_EQ(family.GetLineSpacing(c.style), c.lineSpacing);
    }
    EXPECT_EQ(FontFamily(L"No Such Face").GetLineSpacing(0), 0);
}

TEST(FontFamily, TextMetricForLogicalHeights) {
    const struct {
        std::wstring name;
        int32_t height;
        int32_t tmHeight, tmAscent, tmDescent;
    } cases[] = {
        {L"Arial", -12, 14, 11, 3},
        {L"Arial", -16, 17, 14, 3},
        {L"Arial", 20, 20, 16, 4},
        {L"宋体", -12, 13, 11, 2},
        {L"宋体", -16, 16, 14, 2},
        {L"宋体", 318, 318, 272, 46},
    };
    for (const auto& c : cases) {
        TextMetric metric;
        ASSERT_EQ(FontFamily(c.name).GetTextMetric(c.height, FontStyleRegular, &metric), Ok);
        EXPECT_EQ(metric.tmHeight, c.tmHeight) << c.height;
        EXPECT_EQ(metric.tmAscent, c.tmAscent) << c.height;
        EXPECT_EQ(metric.tmDescent, c.tmDescent) << c.height;
    }
    TextMetric metric;
    EXPECT_EQ(FontFamily(L"No Such Face").GetTextMetric(-12, 0, &metric), FontFamilyNotFound);
    EXPECT_EQ(FontFamily(L"Arial").GetTextMetric(-12, 0, nullptr), InvalidParameter);
}

TEST(Font, RefusesWhatCannotBeAFont) {
    const FontFamily arial(L"Arial");
    const FontFamily missing(L"No Such Face");
    const struct {
        const FontFamily* family;
        float size;
        Unit unit;
        Status status;
    } cases[] = {
        {&arial, 12, UnitPoint, Ok},
        {&arial, 12, UnitWorld, Ok},
        {&arial, 0, UnitPoint, InvalidParameter},
        {&arial, -3, UnitPoint, InvalidParameter},
        {&arial, NAN, UnitPoint, InvalidParameter},
        {&arial, INFINITY, UnitPoint, InvalidParameter},
        {&arial, 12, UnitDisplay, InvalidParameter},
        {&arial, 12, static_cast<Unit>(7), InvalidParameter},
        {nullptr, 12, UnitPoint, InvalidParameter},
        {&missing, 12, UnitPoint, FontFamilyNotFound},
    };
    for (const auto& c : cases) {
        Font font(c.family, c.size, FontStyleRegular, c.unit);
        EXPECT_EQ(font.IsAvailable(), c.status == Ok);
        EXPECT_EQ(font.GetLastStatus(), c.status) << c.size << " " << c.unit;
    }
    EXPECT_EQ(Font(L"No Such Face", 12).GetLastStatus(), FontFamilyNotFound);
    EXPECT_TRUE(Font(L"宋体", 9).IsAvailable());
}

TEST(Font, HeightsInEachUnit) {
    Bitmap bitmap(10, 10);
    Graphics g(&bitmap); // 96 dpi, pixels
    const float lineSpacingPerEm = kArialLineSpacing / kArialEm;
    const struct {
        float size;
        Unit unit;
        float pixels; // em in pixels on the bitmap
    } cases[] = {
        {12, UnitPoint, 16}, {16, UnitPixel, 16}, {16, UnitWorld, 16}, {0.25f, UnitInch, 24},
        {75, UnitDocument, 24}, {25.4f, UnitMillimeter, 96},
    };
    for (const auto& c : cases) {
        Font font(L"Arial", c.size, FontStyleRegular, c.unit);
        EXPECT_NEAR(font.GetLineSpacing(), c.size * lineSpacingPerEm, 1e-4);
        EXPECT_NEAR(font.GetHeight(&g), c.pixels * lineSpacingPerEm, 1e-3) << c.unit;
        EXPECT_NEAR(font.GetHeight(96.0f), c.pixels * lineSpacingPerEm, 1e-3) << c.unit;
        EXPECT_NEAR(font.EmSizeInWorld(g.Context()), c.pixels, 1e-4);
    }
    // In millimetre page units a 72-point font is 25.4 units high.
    g.SetPageUnit(UnitMillimeter);
    EXPECT_NEAR(Font(L"Arial", 72).EmSizeInWorld(g.Context()), 25.4f, 1e-3);
    EXPECT_NEAR(Font(L"Arial", 72).GetHeight(&g), 25.4f * lineSpacingPerEm, 1e-3);
}

TEST(StringFormat, DefaultsAndGenericFormats) {
    StringFormat format;
    EXPECT_EQ(format.GetFormatFlags(), 0);
    EXPECT_EQ(format.GetAlignment(), StringAlignmentNear);
    EXPECT_EQ(format.GetLineAlignment(), StringAlignmentNear);
    EXPECT_FALSE(format.IsTypographic());
    EXPECT_EQ(format.SetAlignment(static_cast<StringAlignment>(3)), InvalidParameter);
    EXPECT_EQ(format.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(format.GetAlignment(), StringAlignmentNear);

    const StringFormat* typographic = StringFormat::GenericTypographic();
    EXPECT_TRUE(typographic->IsTypographic());
    EXPECT_EQ(typographic->GetFormatFlags(), StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    EXPECT_EQ(typographic->GetTrimming(), StringTrimmingNone);
    std::unique_ptr<StringFormat> copy = typographic->Clone();
    copy->SetAlignment(StringAlignmentCenter);
    EXPECT_TRUE(copy->IsTypographic());
    EXPECT_EQ(typographic->GetAlignment(), StringAlignmentNear);
    EXPECT_FALSE(StringFormat::GenericDefault()->IsTypographic());
}

// A font whose line spacing is exactly lineHeight world units, as labels make them.
Font FontForLineHeight(const std::wstring& face, float lineHeight, int style = FontStyleRegular) {
    FontFamily family(face);
    const float em = lineHeight * family.GetEmHeight(style) / family.GetLineSpacing(style);
    return Font(&family, em, style, UnitPixel);
}

TEST(Graphics, MeasuredLinesAreTheLineHeightApart) {
    Bitmap bitmap(10, 10);
    Graphics g(&bitmap);
    for (const std::wstring face : {L"Arial", L"宋体", L"Times New Roman"}) {
        for (int style : {int(FontStyleRegular), FontStyleBold | FontStyleItalic}) {
            const Font font = FontForLineHeight(face, 318, style);
            RectF box;
            ASSERT_EQ(g.MeasureString(L"Label 标签", font, PointF(0, 0), nullptr, &box), Ok);
            EXPECT_NEAR(box.Height, 318, 1e-3);
            ASSERT_EQ(g.MeasureString(L"Label\n标签\nthree", font, PointF(0, 0), nullptr, &box), Ok);
            EXPECT_NEAR(box.Height, 3 * 318, 1e-2);
        }
    }
}

TEST(Graphics, MeasuresInRectanglesWithAlignmentWrappingAndLimits) {
    Bitmap bitmap(10, 10);
    Graphics g(&bitmap);
    const Font font(L"Arial", 20, FontStyleRegular, UnitPixel);
    RectF one;
    ASSERT_EQ(g.MeasureString(L"Lot 42", font, PointF(0, 0), nullptr, &one), Ok);
    const float lineHeight = 20 * kArialLineSpacing / kArialEm;
    ASSERT_NEAR(one.Height, lineHeight, 1e-3);

    const struct {
        const wchar_t* name;
        std::wstring text;
        RectF layout;
        int flags;
        StringAlignment horizontal, vertical;
        RectF expected;
        int fitted, lines;
    } cases[] = {
        {L"near in a box", L"Lot 42", {10, 20, 300, 100}, 0, StringAlignmentNear, StringAlignmentNear,
         {10, 20, one.Width, lineHeight}, 6, 1},
        {L"centred both ways", L"Lot 42", {10, 20, 300, 100}, 0, StringAlignmentCenter, StringAlignmentCenter,
         {10 + (300 - one.Width) / 2, 20 + (100 - lineHeight) / 2, one.Width, lineHeight}, 6, 1},
        {L"far both ways", L"Lot 42", {10, 20, 300, 100}, 0, StringAlignmentFar, StringAlignmentFar,
         {310 - one.Width, 120 - lineHeight, one.Width, lineHeight}, 6, 1},
        {L"wraps at the space", L"Lot 42 Lot 42", {0, 0, one.Width + 1, 0}, 0, StringAlignmentNear, StringAlignmentNear,
         {0, 0, one.Width, 2 * lineHeight}, 13, 2},
        {L"no wrap", L"Lot 42 Lot 42", {0, 0, one.Width + 1, 0}, StringFormatFlagsNoWrap, StringAlignmentNear,
         StringAlignmentNear, {0, 0, -1, lineHeight}, 13, 1},
        {L"height cuts lines", L"Lot 42 Lot 42 Lot 42", {0, 0, one.Width + 1, lineHeight * 1.5f}, 0,
         StringAlignmentNear, StringAlignmentNear, {0, 0, one.Width, 2 * lineHeight}, 14, 2},
        {L"line limit keeps whole lines", L"Lot 42 Lot 42 Lot 42", {0, 0, one.Width + 1, lineHeight * 1.5f},
         StringFormatFlagsLineLimit, StringAlignmentNear, StringAlignmentNear, {0, 0, one.Width, lineHeight}, 7, 1},
        {L"point form centres on the point", L"Lot 42", {100, 50, 0, 0}, 0, StringAlignmentCenter,
         StringAlignmentCenter, {100 - one.Width / 2, 50 - lineHeight / 2, one.Width, lineHeight}, 6, 1},
        {L"empty text", L"", {5, 6, 100, 100}, 0, StringAlignmentCenter, StringAlignmentCenter, {5, 6, 0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        StringFormat format(c.flags);
        format.SetAlignment(c.horizontal);
        format.SetLineAlignment(c.vertical);
        RectF box;
        int fitted = -1, lines = -1;
        ASSERT_EQ(g.MeasureString(c.text, font, c.layout, &format, &box, &fitted, &lines), Ok);
        EXPECT_NEAR(box.X, c.expected.X, 1e-3) << c.name;
        EXPECT_NEAR(box.Y, c.expected.Y, 1e-3) << c.name;
        if (c.expected.Width >= 0) {
            EXPECT_NEAR(box.Width, c.expected.Width, 1e-3) << c.name;
        }
        EXPECT_NEAR(box.Height, c.expected.Height, 1e-3) << c.name;
        EXPECT_EQ(fitted, c.fitted) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(Graphics, MeasureStringRefusesBadArguments) {
    Bitmap bitmap(10, 10);
    Graphics g(&bitmap);
    const Font font(L"Arial", 12);
    RectF box;
    EXPECT_EQ(g.MeasureString(L"a", font, PointF(0, 0), nullptr, nullptr), InvalidParameter);
    EXPECT_EQ(g.MeasureString(L"a", Font(L"No Such Face", 12), PointF(0, 0), nullptr, &box), InvalidParameter);
    EXPECT_EQ(g.MeasureString(L"a", font, RectF(0, 0, NAN, 10), nullptr, &box), InvalidParameter);
    EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
    SolidBrush black(Color(Color::Black));
    EXPECT_EQ(g.DrawString(L"a", Font(L"Arial", -1), PointF(0, 0), nullptr, black), InvalidParameter);
}

// Bounds of the pixels that are not white.
struct Ink {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink InkOf(const Bitmap& bitmap) {
    Ink ink;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            Color c;
            bitmap.GetPixel(x, y, &c);
            if (c.GetValue() == Color::White) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

TEST(Graphics, DrawnTextStaysInsideItsMeasuredBox) {
    const struct {
        std::wstring face;
        std::wstring text;
        RectF layout;
        StringAlignment horizontal, vertical;
    } cases[] = {
        {L"宋体", L"中文标签打印", {20, 10, 0, 0}, StringAlignmentNear, StringAlignmentNear},
        {L"宋体", L"中文标签打印测试中文标签", {10, 10, 180, 150}, StringAlignmentCenter, StringAlignmentCenter},
        {L"Arial", L"Batch 7 批号 2024", {10, 10, 280, 150}, StringAlignmentFar, StringAlignmentFar},
    };
    for (const auto& c : cases) {
        Bitmap bitmap(300, 180);
        Graphics g(&bitmap);
        g.Clear(Color(Color::White));
        const Font font(c.face, 24, FontStyleRegular, UnitPixel);
        StringFormat format;
        format.SetAlignment(c.horizontal);
        format.SetLineAlignment(c.vertical);
        RectF box;
        ASSERT_EQ(g.MeasureString(c.text, font, c.layout, &format, &box), Ok);
        SolidBrush black(Color(Color::Black));
        ASSERT_EQ(g.DrawString(c.text, font, c.layout, &format, black), Ok);
        const Ink ink = InkOf(bitmap);
        ASSERT_GT(ink.count, 100) << "no text was drawn";
        // Anti-aliased edges may touch the pixel the box edge runs through.
        EXPECT_GE(ink.left, std::floor(box.X));
        EXPECT_LE(ink.right, std::ceil(box.GetRight()));
        EXPECT_GE(ink.top, std::floor(box.Y));
        EXPECT_LE(ink.bottom, std::ceil(box.Y + box.Height));
        // The glyphs fill most of the box: the padding is a sixth of an em at each end.
        EXPECT_LT(ink.left - box.X, 24.0f / 6 + 4);
        EXPECT_LT(box.GetRight() - ink.right, 24.0f / 6 + 4);
    }
}

TEST(Graphics, DrawStringClipsToItsRectangleUnlessToldNotTo) {
    const std::wstring text = L"WWWWWWWWWWWWWWWWWWWW";
    const RectF layout(50, 20, 60, 40);
    for (bool noClip : {false, true}) {
        Bitmap bitmap(400, 80);
        Graphics g(&bitmap);
        g.Clear(Color(Color::White));
        StringFormat format(StringFormatFlagsNoWrap | (noClip ? StringFormatFlagsNoClip : 0));
        SolidBrush black(Color(Color::Black));
        ASSERT_EQ(g.DrawString(text, Font(L"Arial", 20, FontStyleRegular, UnitPixel), layout, &format, black), Ok);
        const Ink ink = InkOf(bitmap);
        ASSERT_GT(ink.count, 0);
        if (noClip) {
            EXPECT_GT(ink.right, 200);
        } else {
            EXPECT_GE(ink.left, 50);
            EXPECT_LE(ink.right, 110);
        }
    }
}

TEST(Graphics, EmptyAndBlankStringsDrawNothing) {
    Bitmap bitmap(50, 50);
    Graphics g(&bitmap);
    g.Clear(Color(Color::White));
    SolidBrush black(Color(Color::Black));
    const Font font(L"Arial", 20, FontStyleRegular, UnitPixel);
    EXPECT_EQ(g.DrawString(L"", font, PointF(5, 5), nullptr, black), Ok);
    EXPECT_EQ(g.DrawString(L"  \n ", font, RectF(0, 0, 50, 50), nullptr, black), Ok);
    EXPECT_EQ(InkOf(bitmap).count, 0);
}

TEST(Graphics, DrawStringFollowsTheWorldTransform) {
    Bitmap bitmap(200, 200);
    Graphics g(&bitmap);
    g.Clear(Color(Color::White));
    g.TranslateTransform(100, 100);
    g.RotateTransform(90);
    SolidBrush black(Color(Color::Black));
    const Font font(L"Arial", 20, FontStyleRegular, UnitPixel);
    ASSERT_EQ(g.DrawString(L"Label", font, PointF(0, 0), nullptr, black), Ok);
    const Ink ink = InkOf(bitmap);
    // Turned clockwise about (100, 100): the line runs down, its glyphs left of x = 100.
    EXPECT_GE(ink.top, 100);
    EXPECT_GT(ink.bottom - ink.top, 40);
    EXPECT_LE(ink.right, 100);
    EXPECT_LT(ink.right - ink.left, 25);
}

TEST(Graphics, RecordingBackendLogsDrawString) {
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend* log = backend.get();
    Graphics g(std::move(backend));
    SolidBrush red(Color(Color::Red));
    const Font font(L"Arial", 10);
    ASSERT_EQ(g.DrawString(L"标签 1", font, RectF(1, 2, 30, 40), nullptr, red), Ok);
    // An empty string draws nothing, but the call is still made and logged.
    ASSERT_EQ(g.DrawString(L"", font, PointF(5, 6), nullptr, red), Ok);
    StringFormat format(StringFormatFlagsNoWrap);
    format.SetAlignment(StringAlignmentFar);
    format.SetLineAlignment(StringAlignmentCenter);
    const Font bold(L"Times New Roman", 24, FontStyleBold | FontStyleUnderline, UnitPixel);
    ASSERT_EQ(g.DrawString(L"x", bold, PointF(0, 0), &format, red), Ok);
    const std::vector<DrawRecord> calls = log->DrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].values, (std::vector<float>{5, 6, 0, 0}));
    // The font and format go into the log with the call.
    const DrawRecord::TextSettings& plain = calls[0].textSettings;
    EXPECT_EQ(plain.family, L"Arial");
    EXPECT_EQ(plain.emSize, 10);
    EXPECT_EQ(plain.unit, UnitPoint);
    EXPECT_EQ(plain.style, FontStyleRegular);
    EXPECT_FALSE(plain.hasFormat);
    const DrawRecord::TextSettings& set = calls[2].textSettings;
    EXPECT_EQ(set.family, L"Times New Roman");
    EXPECT_EQ(set.emSize, 24);
    EXPECT_FLOAT_EQ(set.lineSpacing, bold.GetLineSpacing());
    EXPECT_EQ(set.style, FontStyleBold | FontStyleUnderline);
    EXPECT_EQ(set.unit, UnitPixel);
    EXPECT_TRUE(set.hasFormat);
    EXPECT_EQ(set.formatFlags, StringFormatFlagsNoWrap);
    EXPECT_EQ(set.alignment, StringAlignmentFar);
    EXPECT_EQ(set.lineAlignment, StringAlignmentCenter);
    EXPECT_EQ(calls[0].op, "DrawString");
    EXPECT_EQ(calls[0].text, L"标签 1");
    EXPECT_EQ(calls[0].values, (std::vector<float>{1, 2, 30, 40}));
    EXPECT_EQ(calls[0].color.GetValue(), Color::Red);
}

TEST(GraphicsPath, AddStringMakesClosedFiguresInsideTheMeasuredBox) {
    Bitmap bitmap(10, 10);
    Graphics g(&bitmap);
    const FontFamily arial(L"Arial");
    const struct {
        std::wstring text;
        int style;
        RectF layout;
    } cases[] = {
        {L"0123456789", FontStyleRegular, {0, 0, 0, 0}},
        {L"Lot 42 批号", FontStyleBold | FontStyleUnderline, {5, 5, 400, 200}},
        {L"Wrapped text over two lines", FontStyleItalic, {0, 0, 200, 0}},
    };
    for (const auto& c : cases) {
        GraphicsPath path;
        ASSERT_EQ(path.AddString(c.text, arial, c.style, 30, c.layout, nullptr), Ok);
        ASSERT_GT(path.GetPointCount(), 0);
        // Every figure starts with a start point and ends closed.
        const std::vector<uint8_t>& types = path.Types();
        for (size_t i = 0; i < types.size(); ++i) {
            const bool starts = (types[i] & PathPointTypePathTypeMask) == PathPointTypeStart;
            EXPECT_EQ(starts, i == 0 || (types[i - 1] & PathPointTypeCloseSubpath) != 0) << i;
        }
        EXPECT_NE(types.back() & PathPointTypeCloseSubpath, 0);

        RectF outline, measured;
        path.GetBounds(&outline);
        ASSERT_EQ(g.MeasureString(c.text, Font(&arial, 30, c.style, UnitWorld), c.layout, nullptr, &measured), Ok);
        EXPECT_GE(outline.X, measured.X);
        EXPECT_LE(outline.GetRight(), measured.GetRight());
        EXPECT_GE(outline.Y, measured.Y);
        EXPECT_LE(outline.Y + outline.Height, measured.Y + measured.Height);
        // Only the padding and the side bearings lie between them.
        EXPECT_LT(outline.X - measured.X, 30.0f / 6 + 3);
        EXPECT_LT(measured.GetRight() - outline.GetRight(), 30.0f / 6 + 3);
    }
}

TEST(GraphicsPath, AddStringRefusesAnUnavailableFamily) {
    GraphicsPath path;
    EXPECT_EQ(path.AddString(L"123", FontFamily(L"No Such Face"), 0, 20, PointF(0, 0), nullptr), InvalidParameter);
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_EQ(path.AddString(L"123", FontFamily(L"Arial"), 0, 0, PointF(0, 0), nullptr), InvalidParameter);
}

TEST(GraphicsPath, AddStringKeepsEarlierFigures) {
    GraphicsPath path;
    path.AddRectangle(RectF(0, 0, 10, 10));
    const int before = path.GetPointCount();
    ASSERT_EQ(path.AddString(L"8", FontFamily(L"Arial"), 0, 20, PointF(20, 0), nullptr), Ok);
    EXPECT_GT(path.GetPointCount(), before);
    EXPECT_EQ(path.Points()[0].X, 0);
}

TEST(GraphicsPath, AddStringGivesTheSameFiguresWhateverWasBuiltBefore) {
    const FontFamily arial(L"Arial");
    GraphicsPath first;
    ASSERT_EQ(first.AddString(L"8a", arial, 0, 20, PointF(3, 4), nullptr), Ok);
    // A long text, and a glyph outline drawn on the way, in between.
    GraphicsPath longer;
    ASSERT_EQ(longer.AddString(std::wstring(2000, L'8'), arial, 0, 20, RectF(0, 0, 400, 0), nullptr), Ok);
    EXPECT_GT(longer.GetPointCount(), 50 * first.GetPointCount());
    Bitmap bitmap(40, 40);
    Graphics g(&bitmap);
    SolidBrush black(Color(Color::Black));
    ASSERT_EQ(g.DrawString(L"Wq", Font(&arial, 20, 0, UnitPixel), PointF(0, 0), nullptr, black), Ok);
    GraphicsPath again;
    ASSERT_EQ(again.AddString(L"8a", arial, 0, 20, PointF(3, 4), nullptr), Ok);
    EXPECT_EQ(again.Points(), first.Points());
    EXPECT_EQ(again.Types(), first.Types());
}

constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation/";

TEST(PrivateFontCollection, LoadsFamiliesFromFiles) {
    PrivateFontCollection collection;
    ASSERT_EQ(collection.AddFontFile(std::string(kLiberationFolder) + "LiberationSans-Regular.ttf"), Ok);
    ASSERT_EQ(collection.AddFontFile(std::string(kLiberationFolder) + "LiberationSans-Bold.ttf"), Ok);
    ASSERT_EQ(collection.AddFontFile("/usr/share/fonts/truetype/arphic/uming.ttc"), Ok);
    // The two Liberation files make one family; the collection file holds four faces of
    // four families.
    ASSERT_EQ(collection.GetFamilyCount(), 5);
    std::vector<FontFamily> families(8);
    int found = 0;
    ASSERT_EQ(collection.GetFamilies(8, families.data(), &found), Ok);
    ASSERT_EQ(found, 5);
    EXPECT_EQ(families[0].GetFamilyName(), L"Liberation Sans");
    EXPECT_EQ(families[1].GetFamilyName(), L"AR PL UMing CN");
    EXPECT_EQ(collection.GetFamilies(1, families.data(), &found), Ok);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(collection.GetFamilies(-1, families.data(), &found), InvalidParameter);

    // Found by name through the collection only.
    EXPECT_TRUE(FontFamily(L"liberation sans", &collection).IsAvailable());
    EXPECT_FALSE(FontFamily(L"Arial", &collection).IsAvailable());

    // Glyph outlines as the icon panes make them: em 100, typographic, at the origin.
    const FontFamily sans(L"Liberation Sans", &collection);
    RectF regular, bold;
    GraphicsPath regularPath, boldPath;
    ASSERT_EQ(regularPath.AddString(L"H", sans, FontStyleRegular, 100, PointF(0, 0), StringFormat::GenericTypographic()), Ok);
    ASSERT_EQ(boldPath.AddString(L"H", sans, FontStyleBold, 100, PointF(0, 0), StringFormat::GenericTypographic()), Ok);
    regularPath.GetBounds(&regular);
    boldPath.GetBounds(&bold);
    EXPECT_GT(regular.Width, 50);
    // The bold face is a file of its own, with heavier and wider strokes.
    EXPECT_GT(bold.Width, regular.Width);
}

TEST(PrivateFontCollection, PassesOverFilesThatAreNoFonts) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "notes.ttf", "not a font");
    PrivateFontCollection collection;
    EXPECT_EQ(collection.AddFontFile(dir / "missing.ttf"), FileNotFound);
    EXPECT_EQ(collection.AddFontFile(dir / "notes.ttf"), InvalidParameter);
    EXPECT_EQ(collection.AddFontFile(dir.path()), FileNotFound);
    EXPECT_EQ(collection.GetFamilyCount(), 0);
    EXPECT_FALSE(collection.Find(L"notes").IsAvailable());
}

} // namespace
} // namespace gfx
