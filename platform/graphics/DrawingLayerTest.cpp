// Layers must lay down what drawing gives: each case is drawn straight on a bitmap and
// through a layer laid down on an equal bitmap, and every pixel compared; on a transparent
// bitmap exactly (nothing of the ink is lost outside the layer's bounds), on an opaque
// speckled one within the one level a second rounding of overlapping figures may cost.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/DrawingLayer.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/RecordingBackend.h"
#include "platform/graphics/StringFormat.h"

namespace gfx {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;

using Drawing = std::function<void(Graphics&)>;

std::vector<ARGB> Pixels(const Bitmap& bitmap) {
    std::vector<ARGB> out;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            Color c;
            bitmap.GetPixel(x, y, &c);
            out.push_back(c.GetValue());
        }
    }
    return out;
}

void Speckle(Bitmap& bitmap) {
    uint32_t state = 777;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            state = state * 1103515245u + 12345u;
            bitmap.SetPixel(x, y, Color(uint8_t(state >> 24), uint8_t(state >> 16), uint8_t(state >> 8)));
        }
    }
}

// The largest difference of one channel between two pictures of the same size.
int LargestDifference(const std::vector<ARGB>& a, const std::vector<ARGB>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
            largest = std::max(largest, d);
        }
    }
    return largest;
}

void Smooth(Graphics& g) { g.SetSmoothingMode(SmoothingModeAntiAlias); }

// Where a test paints: a transparent bitmap, an opaque speckled one, or a window's RGB back
// buffer drawn through a cairo context.
enum class Target { kClear, kOpaque, kWindow };

// The drawing made straight on the target, or laid down from a layer recorded under limit,
// both with the translation (dx, dy) and the limit (world coordinates) as the clip.
std::vector<ARGB> Paint(Target target, const Drawing& drawing, bool throughLayer, const Rect& limit, int dx = 0,
                        int dy = 0) {
    Bitmap bitmap(kWidth, kHeight, target == Target::kClear ? PixelFormat32bppPARGB : PixelFormat32bppRGB);
    if (target != Target::kClear) Speckle(bitmap);
    cairo_surface_t* buffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(buffer);
    if (target == Target::kWindow) {
        // The speckled pixels copied into the buffer.
        BitmapData data;
        const Rect all(0, 0, kWidth, kHeight);
        bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppRGB, &data);
        cairo_surface_flush(buffer);
        for (int y = 0; y < kHeight; ++y) {
            std::memcpy(cairo_image_surface_get_data(buffer) + y * cairo_image_surface_get_stride(buffer),
                        static_cast<uint8_t*>(data.Scan0) + y * data.Stride, size_t(kWidth) * 4);
        }
        cairo_surface_mark_dirty(buffer);
        bitmap.UnlockBits(&data);
    }
    {
        std::unique_ptr<Graphics> owned = target == Target::kWindow
                                              ? std::make_unique<Graphics>(std::make_unique<CairoBackend>(
                                                    std::make_unique<CairoContextTarget>(cr, 96.0f, 96.0f)))
                                              : std::make_unique<Graphics>(&bitmap);
        Graphics& g = *owned;
        Smooth(g);
        g.TranslateTransform(float(dx), float(dy));
        g.SetClip(limit);
        if (!throughLayer) {
            drawing(g);
        } else {
            Status status = GenericError;
            const std::unique_ptr<DrawingLayer> layer = DrawingLayer::Record(g, limit, drawing, &status);
            EXPECT_EQ(status, Ok);
            EXPECT_TRUE(layer);
            EXPECT_TRUE(g.CanDrawLayers());
            if (layer) {
                EXPECT_EQ(g.DrawLayer(*layer), Ok);
            }
        }
    }
    std::vector<ARGB> out;
    if (target == Target::kWindow) {
        cairo_surface_flush(buffer);
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(buffer) +
                                                                y * cairo_image_surface_get_stride(buffer));
            for (int x = 0; x < kWidth; ++x) out.push_back(row[x] | 0xFF000000u);
        }
    } else {
        out = Pixels(bitmap);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(buffer);
    return out;
}

// Exact: figures that do not overlap with partial coverage. Pictures are resampled at
// positions that a translation by whole pixels may round differently, so they are not.
struct Case {
    std::string name;
    Drawing drawing;
    bool exact;
};

std::vector<Case> Cases() {
    return {
        {"smoothed ellipse",
         [](Graphics& g) {
             const SolidBrush brush(Color(255, 200, 30, 90));
             g.FillEllipse(&brush, 17.5f, 9.25f, 40.0f, 31.0f);
         },
         true},
        {"wide mitred outline",
         [](Graphics& g) {
             Pen pen(Color(255, 0, 0, 0), 7.0f);
             const PointF points[] = {{20.3f, 70.1f}, {60.2f, 12.7f}, {64.9f, 70.4f}};
             g.DrawLines(&pen, points, 3);
         },
         true},
        {"dashed turned rectangle",
         [](Graphics& g) {
             Pen pen(Color(255, 0, 160, 40), 3.0f);
             const float dashes[] = {4.0f, 2.0f};
             pen.SetDashPattern(dashes, 2);
             g.TranslateTransform(60.5f, 40.25f);
             g.RotateTransform(33.0f);
             g.DrawRectangle(&pen, -25.0f, -15.0f, 50.0f, 30.0f);
         },
         true},
        {"text past its box",
         [](Graphics& g) {
             const Font font(L"Arial", 18.0f, FontStyleItalic, UnitPixel);
             const SolidBrush black(Color(255, 0, 0, 0));
             StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip, LANG_NEUTRAL);
             g.DrawString(L"Wide italic text", font, RectF(10.3f, 30.6f, 30.0f, 20.0f), &format, black);
         },
         true},
        {"text on an opaque fill",
         [](Graphics& g) {
             const Font font(L"Arial", 15.0f, FontStyleBold, UnitPixel);
             const SolidBrush fill(Color(255, 250, 220, 0));
             const SolidBrush ink(Color(255, 20, 20, 120));
             g.FillRectangle(&fill, RectF(8.5f, 20.25f, 80.0f, 22.0f));
             g.DrawString(L"Lot 42 产品", font, PointF(9.0f, 21.5f), nullptr, ink);
         },
         true},
        {"picture",
         [](Graphics& g) {
             Bitmap picture(20, 12, PixelFormat32bppARGB);
             for (int y = 0; y < 12; ++y)
                 for (int x = 0; x < 20; ++x)
                     picture.SetPixel(x, y, Color(uint8_t(100 + x * 7), 255, uint8_t(y * 20), 90));
             g.DrawImage(&picture, RectF(30.4f, 20.7f, 47.0f, 31.0f));
         },
         false},
        {"overlapping see-through figures",
         [](Graphics& g) {
             const SolidBrush a(Color(160, 255, 0, 0));
             const SolidBrush b(Color(255, 0, 0, 255));
             g.FillEllipse(&b, 40.5f, 30.5f, 30.0f, 30.0f);
             g.FillEllipse(&a, 30.25f, 20.75f, 30.0f, 30.0f);
         },
         false},
        {"nothing", [](Graphics&) {}, true},
    };
}

TEST(DrawingLayer, LaysDownWhatDrawingGives) {
    // Transparent: the layer holds the drawing's pixels, none lost outside its bounds.
    // Opaque and in a window, moved by whole pixels as a scrolled view moves it.
    const struct {
        Target target;
        int dx, dy;
    } targets[] = {{Target::kClear, 0, 0}, {Target::kOpaque, 7, -5}, {Target::kWindow, -3, 4}};
    for (const Case& c : Cases()) {
        for (const auto& t : targets) {
            SCOPED_TRACE(c.name + " on target " + std::to_string(int(t.target)));
            const Rect whole(-t.dx, -t.dy, kWidth, kHeight);
            const auto direct = Paint(t.target, c.drawing, false, whole, t.dx, t.dy);
            const auto laid = Paint(t.target, c.drawing, true, whole, t.dx, t.dy);
            if (c.exact) {
                EXPECT_EQ(direct, laid);
            } else {
                EXPECT_LE(LargestDifference(direct, laid), 1);
            }
        }
    }
}

// Under a limit only the ink inside it is kept, and the bounds say where it lies.
TEST(DrawingLayer, KeepsTheInkInsideItsLimit) {
    const Rect limit(25, 15, 40, 30);
    const Drawing ellipse = [](Graphics& g) {
        const SolidBrush brush(Color(255, 200, 30, 90));
        g.FillEllipse(&brush, 17.5f, 9.25f, 40.0f, 31.0f);
    };
    EXPECT_EQ(Paint(Target::kClear, ellipse, false, limit), Paint(Target::kClear, ellipse, true, limit));

    Bitmap bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    Status status = GenericError;
    const auto inside = DrawingLayer::Record(g, limit, ellipse, &status);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->Limit(), limit);
    EXPECT_EQ(inside->Bounds(), Rect(25, 15, 33, 26)); // the ellipse's pixels up to x 58, y 41
    const auto outside = DrawingLayer::Record(g, Rect(70, 50, 20, 20), ellipse, &status);
    ASSERT_TRUE(outside);
    EXPECT_EQ(status, Ok);
    EXPECT_TRUE(outside->Bounds().IsEmptyArea());
    EXPECT_EQ(g.DrawLayer(*outside), Ok);
}

// Only a translation by whole pixels places a layer on the target's grid; anything else,
// and backends that do not lay layers down, leave the caller to draw as usual.
TEST(DrawingLayer, RefusesWhatItCannotPlace) {
    Bitmap bitmap(kWidth, kHeight, PixelFormat32bppRGB);
    Graphics g(&bitmap);
    Status status = GenericError;
    const auto layer = DrawingLayer::Record(
        g, Rect(0, 0, 50, 50),
        [](Graphics& lg) {
            const SolidBrush brush(Color(255, 0, 0, 0));
            lg.FillRectangle(&brush, 10, 10, 5, 5);
        },
        &status);
    ASSERT_TRUE(layer);
    const std::vector<std::pair<std::string, std::function<void(Graphics&)>>> transforms = {
        {"half pixel", [](Graphics& t) { t.TranslateTransform(0.5f, 0.0f); }},
        {"scaled", [](Graphics& t) { t.ScaleTransform(2.0f, 2.0f); }},
        {"turned", [](Graphics& t) { t.RotateTransform(90.0f); }},
        {"millimetres", [](Graphics& t) { t.SetPageUnit(UnitMillimeter); }},
    };
    for (const auto& [name, transform] : transforms) {
        SCOPED_TRACE(name);
        const GraphicsState saved = g.Save();
        transform(g);
        EXPECT_FALSE(g.CanDrawLayers());
        EXPECT_EQ(g.DrawLayer(*layer), NotImplemented);
        g.Restore(saved);
    }
    g.SetPageUnit(UnitMillimeter);
    EXPECT_EQ(DrawingLayer::Record(
                  g, Rect(0, 0, 10, 10), [](Graphics&) {}, &status),
              nullptr);
    EXPECT_NE(status, Ok);
    EXPECT_EQ(DrawingLayer::Record(
                  g, Rect(0, 0, 0, 10), [](Graphics&) {}, &status),
              nullptr);

    Graphics logged(std::make_unique<RecordingBackend>());
    EXPECT_FALSE(logged.CanDrawLayers());
    EXPECT_EQ(logged.DrawLayer(*layer), NotImplemented);
}

} // namespace
} // namespace gfx
