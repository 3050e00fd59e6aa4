// Long strings drawn under a clip: the glyphs the clip cannot show are left out of the
// fill, and every pixel must still be the one the fill of the whole outline gives (the
// outline AddString builds, which leaves nothing out, filled as DrawString fills).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GlyphCoverage.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/InkCanvas.h"
#include "platform/graphics/StringFormat.h"

namespace gfx {
namespace {

const Color kBlack(Color::Black);
const Color kWhite(Color::White);

// Words of two to nine letters, curved and straight ones mixed.
std::wstring Words(size_t length) {
    static const std::wstring kWords[] = {L"Receiver", L"of", L"goods", L"HILL", L"Qty", L"12345", L"jumps",
                                          L"over", L"TIFF", L"addressee", L"\u4E2D\u6587", L"ok"};
    std::wstring text;
    for (size_t i = 0; text.size() < length; ++i) text += kWords[i % 12] + L" ";
    return text.substr(0, length);
}

std::wstring Repeat(const std::wstring& piece, int times) {
    std::wstring text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

struct Case {
    const char* name;
    std::wstring text;
    float pixels;             // em size
    RectF layout;             // zero size: anchored at its corner
    bool noWrap = false;
    StringAlignment alignment = StringAlignmentNear;
    std::function<void(Graphics&)> setUp = [](Graphics&) {};
};

// The string drawn, or its whole outline filled, on a white target of 240 x 120 pixels.
void Draw(Graphics& g, const Case& c, bool whole) {
    g.Clear(kWhite);
    c.setUp(g);
    const SolidBrush black(kBlack);
    FontFamily family(L"Arial");
    StringFormat format(c.noWrap ? StringFormatFlagsNoWrap : 0);
    format.SetAlignment(c.alignment);
    if (!whole) {
        const Font font(&family, c.pixels, FontStyleRegular, UnitPixel);
        g.DrawString(c.text, font, c.layout, &format, black);
        return;
    }
    GraphicsPath outline(FillModeWinding);
    outline.AddString(c.text, family, FontStyleRegular, c.pixels, c.layout, &format);
    if (!c.layout.IsEmptyArea()) g.SetClip(c.layout, CombineModeIntersect);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.FillPath(&black, &outline);
}

constexpr int kWidth = 240, kHeight = 120;

std::vector<uint8_t> OnBitmap(const Case& c, bool whole) {
    Bitmap bitmap(kWidth, kHeight, PixelFormat24bppRGB);
    {
        Graphics g(&bitmap);
        Draw(g, c, whole);
    }
    std::vector<uint8_t> grey;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Color pixel;
            bitmap.GetPixel(x, y, &pixel);
            grey.push_back(pixel.GetR());
        }
    }
    return grey;
}

std::vector<uint8_t> OnInkCanvas(const Case& c, bool whole) {
    InkCanvas canvas;
    EXPECT_EQ(canvas.Reset(kWidth, kHeight), Ok);
    {
        Graphics g(&canvas);
        Draw(g, c, whole);
    }
    std::vector<uint8_t> ink;
    for (int y = 0; y < kHeight; ++y) ink.insert(ink.end(), canvas.Row(y), canvas.Row(y) + kWidth);
    return ink;
}

// Where two pictures differ: how many pixels, and the first of them.
std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int count = 0;
    std::string first;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (count++ == 0)
            first = " first at (" + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + "): " +
                    std::to_string(a[i]) + " against " + std::to_string(b[i]);
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

int Inked(const std::vector<uint8_t>& grey) {
    int inked = 0;
    for (const uint8_t v : grey) inked += v != 255;
    return inked;
}

TEST(ClippedText, LongStringsDrawEveryPixelTheirWholeOutlineFills) {
    const Case cases[] = {
        {"wrapped text running far past the bottom of its box", Words(3000), 17.0f, RectF(3.5f, 2.25f, 230, 70)},
        {"upright letters shown, curved ones below the bitmap",
         Repeat(L"HILL TILE FIT\n", 6) + Repeat(L"gooey soup\n", 300), 19.0f, RectF(2, 3, 0, 0)},
        {"one line overflowing its box by fewer glyphs than are kept beside it", Words(75), 21.0f,
         RectF(5, 10, 180, 30), true},
        {"right aligned, overflowing to the left", Words(75), 21.0f, RectF(40, 10, 180, 30), true,
         StringAlignmentFar},
        {"one line thousands of glyphs longer than its box", Words(3000), 17.3f, RectF(5.5f, 10.25f, 180, 60), true,
         StringAlignmentCenter},
        {"one line running thousands of glyphs off the bitmap", Words(3000), 33.3f, RectF(5.5f, 10.25f, 0, 0), true},
        {"upright letters shown, a curved one far off the bitmap", Repeat(L"HILL ", 600) + L"o", 33.3f,
         RectF(5.5f, 10.25f, 0, 0), true},
        {"anchored at a point, lines running off the bitmap", Repeat(L"Receiver 12 gjpqy\n", 400), 23.0f,
         RectF(4.5f, 6.5f, 0, 0)},
        {"turned a quarter", Words(4000), 15.0f, RectF(0, 0, 110, 200), false, StringAlignmentNear,
         [](Graphics& g) {
             g.TranslateTransform(235, 3);
             g.RotateTransform(90);
         }},
        {"turned 33 degrees", Words(4000), 15.0f, RectF(0, 0, 200, 90), false, StringAlignmentNear,
         [](Graphics& g) {
             g.TranslateTransform(40, 5);
             g.RotateTransform(33);
         }},
        {"shrunk as in a thumbnail", Words(20000), 150.0f, RectF(30, 20, 2200, 1000), false, StringAlignmentCenter,
         [](Graphics& g) { g.ScaleTransform(0.1f, 0.1f); }},
        {"under a clip of the graphics", Words(5000), 16.0f, RectF(0, 0, 240, 120), false, StringAlignmentNear,
         [](Graphics& g) { g.SetClip(RectF(60, 30, 100, 40)); }},
    };
    KeepGlyphCoverage(false);
    for (const Case& c : cases) {
        const std::vector<uint8_t> drawn = OnBitmap(c, false), whole = OnBitmap(c, true);
        EXPECT_EQ(Differences(drawn, whole), "") << c.name << " (bitmap)";
        EXPECT_GT(Inked(drawn), 200) << c.name;
        EXPECT_EQ(Differences(OnInkCanvas(c, false), OnInkCanvas(c, true)), "") << c.name << " (ink canvas)";
    }
    KeepGlyphCoverage(true);
}

// Text laid down from kept glyph coverage stands in for the fill of the whole text: a
// glyph's coverage is kept as its fill gives it both as boxes and among curves, and the
// string must take the one its whole fill would have used, glyphs left out included.
// Where glyphs share pixels the two may differ by one level.
TEST(ClippedText, KeptGlyphCoverageFollowsTheWholeTextsFill) {
    const Case cases[] = {
        {"upright letters shown, curved ones below the bitmap",
         Repeat(L"HILL TILE FIT\n", 5) + Repeat(L"gooey soup\n", 300), 24.5f, RectF(2, 3, 0, 0)},
        {"the same larger", Repeat(L"HILL TILE FIT\n", 5) + Repeat(L"gooey soup\n", 300), 31.3f, RectF(2.7f, 3.1f, 0, 0)},
        {"upright letters only", Repeat(L"HILL TILE FIT\n", 300), 28.0f, RectF(2.25f, 3.5f, 0, 0)},
        {"curved letters shown, upright ones below the bitmap",
         Repeat(L"gooey soup\n", 4) + Repeat(L"HILL TILE FIT\n", 300), 28.0f, RectF(2.25f, 3.5f, 0, 0)},
    };
    for (const Case& c : cases) {
        KeepGlyphCoverage(false);
        const std::vector<uint8_t> whole = OnInkCanvas(c, true);
        KeepGlyphCoverage(true);
        ForgetGlyphCoverage();
        // Glyphs are kept the second time they are met; the third drawing lays them down.
        for (int pass = 0; pass < 2; ++pass) OnInkCanvas(c, false);
        const std::vector<uint8_t> kept = OnInkCanvas(c, false);
        int largest = 0;
        for (size_t i = 0; i < kept.size(); ++i) largest = std::max(largest, std::abs(int(kept[i]) - int(whole[i])));
        EXPECT_LE(largest, 1) << c.name << ": " << Differences(kept, whole);
    }
    ForgetGlyphCoverage();
}

} // namespace
} // namespace gfx
