// Drawing through kept coverage and kept pictures must leave the pixels Cairo leaves: each
// case is drawn straight through Cairo, then through the stores twice (once drawing, once
// laying down what was kept), on the same speckled background, and every pixel compared.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/CairoCoverageCache.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Pen.h"

namespace gfx {
namespace {

constexpr int kSize = 64;

std::vector<ARGB> Pixels(const Bitmap& bitmap) {
    std::vector<ARGB> out;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Color c;
            bitmap.GetPixel(x, y, &c);
            out.push_back(c.GetValue());
        }
    }
    return out;
}

// A background of every grey and hue, so each blend rounding shows.
void Speckle(Bitmap& bitmap) {
    uint32_t state = 12345;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            state = state * 1103515245u + 12345u;
            bitmap.SetPixel(x, y, Color(uint8_t(state >> 24), uint8_t(state >> 16), uint8_t(state >> 8)));
        }
    }
}

using Setting = std::function<void(Graphics&)>;
using Drawing = std::function<void(Graphics&)>;

std::vector<ARGB> Draw(const Setting& setting, const Drawing& drawing) {
    Bitmap bitmap(kSize, kSize, PixelFormat32bppRGB);
    Speckle(bitmap);
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    setting(g);
    drawing(g);
    return Pixels(bitmap);
}

GraphicsPath Wave() {
    GraphicsPath path(FillModeWinding);
    path.AddBezier(3.3f, 40.2f, 20.7f, -5.1f, 35.5f, 70.4f, 50.2f, 12.9f);
    path.AddLine(50.2f, 12.9f, 8.6f, 20.1f);
    path.CloseFigure();
    path.AddEllipse(10.25f, 10.5f, 30.0f, 22.75f);
    return path;
}

// A picture of every hue; see-through where alpha is given.
const Bitmap& Picture(uint8_t alpha) {
    static Bitmap opaque(30, 20, PixelFormat32bppARGB);
    static Bitmap faint(30, 20, PixelFormat32bppARGB);
    static const bool filled = [] {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                opaque.SetPixel(x, y, Color(255, uint8_t(x * 8), uint8_t(y * 12), uint8_t(x * y)));
                faint.SetPixel(x, y, Color(128, uint8_t(x * 8), uint8_t(y * 12), uint8_t(x * y)));
            }
        }
        return true;
    }();
    (void)filled;
    return alpha == 255 ? opaque : faint;
}

Pen Dashed(float width) {
    Pen pen(Color(255, 0, 160, 40), width);
    const float dashes[] = {4.0f, 2.0f};
    pen.SetDashPattern(dashes, 2);
    return pen;
}

TEST(CoverageCache, DrawsTheSamePixelsAsCairo) {
    const std::vector<std::pair<std::string, Drawing>> drawings = {
        {"filled ellipse", [](Graphics& g) {
             const SolidBrush brush(Color(255, 200, 30, 90));
             g.FillEllipse(&brush, 7.5f, 9.25f, 40.0f, 31.0f);
         }},
        {"thin circle", [](Graphics& g) {
             const Pen pen(Color(255, 0, 0, 0), 1.0f);
             g.DrawEllipse(&pen, 20, 20, 8, 8);
         }},
        {"winding curves", [](Graphics& g) {
             const SolidBrush brush(Color(255, 10, 10, 250));
             const GraphicsPath wave = Wave();
             g.FillPath(&brush, &wave);
         }},
        {"even-odd curves", [](Graphics& g) {
             const SolidBrush brush(Color(255, 10, 10, 250));
             GraphicsPath wave = Wave();
             wave.SetFillMode(FillModeAlternate);
             g.FillPath(&brush, &wave);
         }},
        {"wide outline", [](Graphics& g) {
             const Pen pen(Color(255, 120, 60, 0), 5.0f);
             const GraphicsPath wave = Wave();
             g.DrawPath(&pen, &wave);
         }},
        {"sharp mitred corner", [](Graphics& g) {
             Pen pen(Color(255, 0, 0, 0), 3.0f);
             pen.SetLineJoin(LineJoinMiter);
             const PointF points[] = {{5.0f, 50.0f}, {30.0f, 8.0f}, {34.0f, 55.0f}};
             g.DrawLines(&pen, points, 3);
         }},
        {"dashed frame", [](Graphics& g) {
             const Pen pen = Dashed(1.0f);
             g.DrawRectangle(&pen, 4, 6, 50, 40);
         }},
        {"wide dashes", [](Graphics& g) {
             const Pen pen = Dashed(3.0f);
             g.DrawEllipse(&pen, 6.5f, 4.5f, 45.0f, 50.0f);
         }},
        {"see-through fill", [](Graphics& g) {
             const SolidBrush brush(Color(128, 250, 10, 10));
             g.FillEllipse(&brush, 7.5f, 9.25f, 40.0f, 31.0f);
         }},
        {"picture scaled down", [](Graphics& g) { g.DrawImage(&Picture(255), Rect(5, 7, 13, 9), 0, 0, 30, 20, UnitPixel); }},
        {"picture scaled up", [](Graphics& g) { g.DrawImage(&Picture(255), Rect(3, 4, 55, 41), 2, 1, 20, 15, UnitPixel); }},
        {"picture off whole pixels", [](Graphics& g) { g.DrawImage(&Picture(255), RectF(3.5f, 4.25f, 40.0f, 30.0f)); }},
        {"see-through picture", [](Graphics& g) { g.DrawImage(&Picture(128), Rect(5, 7, 40, 30), 0, 0, 30, 20, UnitPixel); }},
        {"past the edges", [](Graphics& g) {
             const SolidBrush brush(Color(255, 30, 140, 30));
             g.FillEllipse(&brush, -20.5f, 30.25f, 120.0f, 60.0f);
         }},
    };
    const std::vector<std::pair<std::string, Setting>> settings = {
        {"plain", [](Graphics&) {}},
        {"moved by parts of a pixel", [](Graphics& g) { g.TranslateTransform(3.25f, -1.5f); }},
        {"pixel offset half", [](Graphics& g) { g.SetPixelOffsetMode(PixelOffsetModeHalf); }},
        {"nearest neighbour", [](Graphics& g) { g.SetInterpolationMode(InterpolationModeNearestNeighbor); }},
        {"high quality", [](Graphics& g) { g.SetInterpolationMode(InterpolationModeHighQualityBicubic); }},
        {"scaled", [](Graphics& g) { g.ScaleTransform(1.25f, 0.8f); }},
        {"turned", [](Graphics& g) {
             g.TranslateTransform(32.0f, 32.0f);
             g.RotateTransform(17.0f);
             g.TranslateTransform(-32.0f, -32.0f);
         }},
        {"clipped to a rectangle", [](Graphics& g) { g.SetClip(Rect(10, 12, 30, 25)); }},
        {"clipped to the same rectangle, pixel offset half", [](Graphics& g) {
             g.SetPixelOffsetMode(PixelOffsetModeHalf);
             g.SetClip(Rect(10, 12, 30, 25));
         }},
        {"clipped to a rectangle around everything", [](Graphics& g) { g.SetClip(Rect(1, 1, 62, 62)); }},
        {"clipped to two rectangles", [](Graphics& g) {
             g.SetClip(Rect(0, 0, 20, 64));
             g.SetClip(Rect(30, 0, 20, 64), CombineModeUnion);
         }},
        {"clipped to a circle", [](Graphics& g) {
             GraphicsPath round;
             round.AddEllipse(8, 8, 40, 40);
             g.SetClip(&round);
         }},
    };
    for (const auto& [settingName, setting] : settings) {
        for (const auto& [drawingName, drawing] : drawings) {
            SCOPED_TRACE(drawingName + ", " + settingName);
            KeepCoverage(false);
            const std::vector<ARGB> direct = Draw(setting, drawing);
            KeepCoverage(true);
            ForgetCoverage();
            EXPECT_EQ(Draw(setting, drawing), direct) << "rasterised";
            EXPECT_EQ(Draw(setting, drawing), direct) << "kept";
        }
    }
}

// The same figures moved by whole pixels share one kept coverage; figures that differ in
// anything (place within a pixel, pen, dashes, fill rule) each get their own.
TEST(CoverageCache, FiguresThatDifferAreNotConfused) {
    const std::vector<std::pair<std::string, Drawing>> variants = {
        {"circle", [](Graphics& g) {
             const Pen pen(Color(255, 0, 0, 0), 1.0f);
             g.DrawEllipse(&pen, 20, 20, 8, 8);
         }},
        {"moved a whole pixel", [](Graphics& g) {
             const Pen pen(Color(255, 0, 0, 0), 1.0f);
             g.DrawEllipse(&pen, 21, 20, 8, 8);
         }},
        {"moved part of a pixel", [](Graphics& g) {
             const Pen pen(Color(255, 0, 0, 0), 1.0f);
             g.DrawEllipse(&pen, 20.5f, 20.0f, 8.0f, 8.0f);
         }},
        {"wider pen", [](Graphics& g) {
             const Pen pen(Color(255, 0, 0, 0), 2.0f);
             g.DrawEllipse(&pen, 20, 20, 8, 8);
         }},
        {"dashed pen", [](Graphics& g) {
             const Pen pen = Dashed(1.0f);
             g.DrawEllipse(&pen, 20, 20, 8, 8);
         }},
        {"other colour", [](Graphics& g) {
             const Pen pen(Color(255, 0, 90, 200), 1.0f);
             g.DrawEllipse(&pen, 20, 20, 8, 8);
         }},
        {"filled", [](Graphics& g) {
             const SolidBrush brush(Color(255, 0, 0, 0));
             g.FillEllipse(&brush, 20, 20, 8, 8);
         }},
        {"even-odd", [](Graphics& g) {
             const SolidBrush brush(Color(255, 0, 0, 0));
             GraphicsPath wave = Wave();
             wave.SetFillMode(FillModeAlternate);
             g.FillPath(&brush, &wave);
         }},
        {"winding", [](Graphics& g) {
             const SolidBrush brush(Color(255, 0, 0, 0));
             const GraphicsPath wave = Wave();
             g.FillPath(&brush, &wave);
         }},
    };
    const Setting plain = [](Graphics&) {};
    std::vector<std::vector<ARGB>> direct;
    KeepCoverage(false);
    for (const auto& [name, drawing] : variants) direct.push_back(Draw(plain, drawing));
    KeepCoverage(true);
    ForgetCoverage();
    // Twice over, so the second round meets every other variant's kept coverage.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < variants.size(); ++i) {
            SCOPED_TRACE(variants[i].first + ", round " + std::to_string(round));
            EXPECT_EQ(Draw(plain, variants[i].second), direct[i]);
        }
    }
}

// A picture whose pixels change between two paints shows the new pixels.
TEST(CoverageCache, ChangedPicturesAreDrawnAnew) {
    Bitmap picture(30, 20, PixelFormat32bppRGB);
    const Drawing drawing = [&picture](Graphics& g) { g.DrawImage(&picture, Rect(5, 7, 13, 9), 0, 0, 30, 20, UnitPixel); };
    const Setting plain = [](Graphics&) {};
    KeepCoverage(true);
    ForgetCoverage();
    Speckle(picture);
    const std::vector<ARGB> before = Draw(plain, drawing);
    picture.SetPixel(12, 9, Color(255, 0, 0));
    const std::vector<ARGB> after = Draw(plain, drawing);
    EXPECT_NE(after, before);
    KeepCoverage(false);
    EXPECT_EQ(Draw(plain, drawing), after);
    KeepCoverage(true);
}

} // namespace
} // namespace gfx
