// The ink canvas against the drawing it stands in for: the same calls on a white 24-bit
// bitmap, whose channels must read 255 minus the canvas's ink at every pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GlyphCoverage.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/InkCanvas.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/StringFormat.h"

namespace gfx {
namespace {

const Color kBlack(Color::Black);
const Color kWhite(Color::White);

using Drawing = std::function<void(Graphics&)>;

// Pixels where the two drawings differ, and how many partly covered pixels there were
// (so a case that never leaves grey levels is noticed).
struct Comparison {
    int differences = 0;
    int greys = 0;
    int inked = 0;
    std::string first;
};

Comparison Compare(int width, int height, const Drawing& draw) {
    Bitmap bitmap(width, height, PixelFormat24bppRGB);
    {
        Graphics g(&bitmap);
        g.Clear(kWhite);
        draw(g);
    }
    InkCanvas canvas;
    EXPECT_EQ(canvas.Reset(width, height), Ok);
    {
        Graphics g(&canvas);
        g.Clear(kWhite);
        draw(g);
    }
    Comparison c;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color pixel;
            bitmap.GetPixel(x, y, &pixel);
            const int ink = canvas.Row(y)[x];
            c.greys += ink != 0 && ink != 255;
            c.inked += ink != 0;
            const bool same = pixel.GetR() == 255 - ink && pixel.GetG() == 255 - ink && pixel.GetB() == 255 - ink;
            if (same) continue;
            if (c.differences++ == 0)
                c.first = "(" + std::to_string(x) + "," + std::to_string(y) + ") bitmap " +
                          std::to_string(pixel.GetR()) + " ink " + std::to_string(ink);
        }
    }
    return c;
}

Font Arial(float pixels, int style = FontStyleRegular) {
    FontFamily family(L"Arial");
    return Font(&family, pixels, style, UnitPixel);
}

// Strings here are filled whole, as on a bitmap; the glyph coverage that stands in for
// that fill is compared with it in the print engine's text tests.
TEST(InkCanvas, DrawsWhatAWhiteBitmapShows) {
    KeepGlyphCoverage(false);
    const SolidBrush black(kBlack);
    const SolidBrush white(kWhite);
    const SolidBrush halfBlack(Color(128, 0, 0, 0));
    const SolidBrush halfWhite(Color(100, 255, 255, 255));
    struct Case {
        const char* name;
        bool expectGreys;
        Drawing draw;
    } cases[] = {
        {"anti-aliased text in a clipped box", true,
         [&](Graphics& g) {
             StringFormat format;
             g.DrawString(L"Receiver 1234 gjpqy", Arial(37.3f), RectF(0, 0, 300, 50), &format, black);
         }},
        {"centred wrapped text, bold italic underlined", true,
         [&](Graphics& g) {
             StringFormat format;
             format.SetAlignment(StringAlignmentCenter);
             format.SetLineAlignment(StringAlignmentFar);
             const Font font = Arial(23.0f, FontStyleBold | FontStyleItalic | FontStyleUnderline);
             g.DrawString(L"several words that wrap, \u4E2D\u6587 too", font, RectF(3, 2, 180, 90), &format, black);
         }},
        {"aliased text", false,
         [&](Graphics& g) {
             g.SetTextRenderingHint(TextRenderingHintSingleBitPerPixel);
             g.DrawString(L"Aliased 0123", Arial(30.0f), PointF(1, 1), nullptr, black);
         }},
        {"white box on black, then text in it", true,
         [&](Graphics& g) {
             g.Clear(kBlack);
             g.FillRectangle(&white, RectF(10.3f, 5.6f, 200.2f, 40.5f));
             g.DrawString(L"Inverted", Arial(30.0f), RectF(0, 0, 300, 50), nullptr, black);
         }},
        {"shapes, anti-aliased and aliased", true,
         [&](Graphics& g) {
             g.FillEllipse(&black, 5.5f, 5.25f, 90.0f, 40.0f);
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.FillEllipse(&black, 120.0f, 3.0f, 60.3f, 44.1f);
             g.FillEllipse(&white, 130.0f, 13.0f, 30.0f, 20.0f);
             Pen pen(kBlack, 3.5f);
             pen.SetDashStyle(DashStyleDash);
             g.DrawLine(&pen, 190.0f, 5.0f, 290.0f, 45.0f);
         }},
        {"aliased strokes and polygons", false,
         [&](Graphics& g) {
             Pen pen(kBlack, 2.0f);
             const PointF diamond[] = {{10, 25}, {60, 2}, {110, 25}, {60, 48}, {10, 25}};
             g.DrawLines(&pen, diamond, 5);
             const PointF triangle[] = {{150, 5}, {290, 20}, {170, 45}};
             g.FillPolygon(&black, triangle, 3);
         }},
        {"colours with alpha", true,
         [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.FillEllipse(&halfBlack, 10.0f, 5.0f, 120.0f, 40.0f);
             g.FillEllipse(&halfWhite, 60.0f, 10.0f, 120.0f, 35.0f);
             g.FillRectangle(&halfBlack, 200, 10, 50, 30);
         }},
        {"copied colours and a clip", true,
         [&](Graphics& g) {
             GraphicsPath clip;
             clip.AddEllipse(20.0f, 0.0f, 260.0f, 50.0f);
             g.SetClip(&clip);
             g.FillRectangle(&black, 0, 0, 300, 50);
             g.SetCompositingMode(CompositingModeSourceCopy);
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.FillEllipse(&halfWhite, 100.0f, 10.0f, 100.0f, 30.0f);
         }},
    };
    for (const Case& c : cases) {
        const Comparison result = Compare(300, 50, c.draw);
        EXPECT_EQ(result.differences, 0) << c.name << ": first at " << result.first;
        EXPECT_GT(result.inked, 0) << c.name;
        if (c.expectGreys) {
            EXPECT_GT(result.greys, 0) << c.name;
        }
    }
    KeepGlyphCoverage(true);
}

TEST(InkCanvas, ColoursCountAsBlackOrWhiteByLuminance) {
    InkCanvas canvas;
    ASSERT_EQ(canvas.Reset(40, 10), Ok);
    Graphics g(&canvas);
    const SolidBrush darkRed(Color(120, 0, 0));     // luminance 35
    const SolidBrush yellow(Color(255, 255, 0));    // luminance 225
    const SolidBrush middleGrey(Color(128, 128, 128));
    g.FillRectangle(&darkRed, 0, 0, 30, 10);
    g.FillRectangle(&yellow, 10, 0, 10, 10);
    g.FillRectangle(&middleGrey, 35, 0, 5, 10);
    EXPECT_EQ(canvas.Row(5)[5], 255);
    EXPECT_EQ(canvas.Row(5)[15], 0);
    EXPECT_EQ(canvas.Row(5)[25], 255);
    EXPECT_EQ(canvas.Row(5)[37], 0);
    g.Clear(Color(60, 60, 200)); // luminance 82
    EXPECT_EQ(canvas.Row(9)[39], 255);
}

TEST(InkCanvas, ResetGivesABlankCanvasAndKeepsItsMemory) {
    InkCanvas canvas;
    ASSERT_EQ(canvas.Reset(100, 20), Ok);
    EXPECT_EQ(canvas.Stride() % 4, 0);
    EXPECT_GE(canvas.Stride(), 100);
    {
        Graphics g(&canvas);
        g.Clear(kBlack);
    }
    EXPECT_EQ(canvas.Row(19)[99], 255);
    const size_t held = canvas.Capacity();
    ASSERT_EQ(canvas.Reset(30, 7), Ok);
    EXPECT_EQ(canvas.Capacity(), held);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(canvas.Row(y)[x], 0) << x << "," << y;
    // The smaller canvas is drawn on at its own size.
    {
        Graphics g(&canvas);
        const SolidBrush black(kBlack);
        g.FillRectangle(&black, 29, 6, 5, 5);
    }
    EXPECT_EQ(canvas.Row(6)[29], 255);
    EXPECT_EQ(canvas.Row(6)[28], 0);
    canvas.Release();
    EXPECT_EQ(canvas.Capacity(), 0u);
    EXPECT_EQ(canvas.Width(), 0);
}

TEST(InkCanvas, RefusesWhatItCannotHold) {
    InkCanvas canvas;
    const struct {
        int width, height;
    } sizes[] = {{0, 10}, {10, 0}, {-5, 10}, {Bitmap::kMaxSide + 1, 1}, {20000, 20000}};
    for (const auto& s : sizes) {
        EXPECT_EQ(canvas.Reset(s.width, s.height), InvalidParameter) << s.width << "x" << s.height;
        EXPECT_EQ(canvas.Width(), 0);
        Graphics g(&canvas);
        EXPECT_EQ(g.Clear(kWhite), InvalidParameter);
    }
    ASSERT_EQ(canvas.Reset(10, 10), Ok);
    Graphics g(&canvas);
    Bitmap picture(4, 4, PixelFormat24bppRGB);
    EXPECT_EQ(g.DrawImage(&picture, 0, 0), NotImplemented);
}


// Glyphs are kept the second time they are met at a place, and a string whose glyphs are
// all kept is laid down from them, within a level or two of the whole fill; huge glyphs and
// drawing with the store switched off keep nothing.
TEST(GlyphCoverage, GlyphsAreKeptTheSecondTimeTheyAreMet) {
    const SolidBrush black(kBlack);
    auto draw = [&](InkCanvas& canvas, float pixels) {
        EXPECT_EQ(canvas.Reset(300, 60), Ok);
        Graphics g(&canvas);
        g.TranslateTransform(-3, -2);
        StringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        g.DrawString(L"Receiver 42 gjpqy", Arial(pixels), RectF(3, 2, 290, 58), &format, black);
    };
    ForgetGlyphCoverage();
    InkCanvas whole, kept;
    KeepGlyphCoverage(false);
    draw(whole, 37.3f);
    EXPECT_EQ(KeptGlyphCoverageBytes(), 0u);
    KeepGlyphCoverage(true);
    draw(kept, 37.3f);
    EXPECT_EQ(KeptGlyphCoverageBytes(), 0u); // met once
    draw(kept, 37.3f);
    const size_t bytes = KeptGlyphCoverageBytes();
    EXPECT_GT(bytes, 0u);
    draw(kept, 37.3f);
    EXPECT_EQ(KeptGlyphCoverageBytes(), bytes);
    int inked = 0, worst = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 300; ++x) {
            inked += kept.Row(y)[x] != 0;
            worst = std::max(worst, std::abs(int(kept.Row(y)[x]) - int(whole.Row(y)[x])));
        }
    }
    EXPECT_GT(inked, 500);
    EXPECT_LE(worst, 2);

    for (int i = 0; i < 3; ++i) draw(kept, 230.0f);
    EXPECT_EQ(KeptGlyphCoverageBytes(), bytes);
    ForgetGlyphCoverage();
    EXPECT_EQ(KeptGlyphCoverageBytes(), 0u);
}

} // namespace
} // namespace gfx
