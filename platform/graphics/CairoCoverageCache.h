#pragma once
// Coverage and pictures kept from earlier drawing, so that a repaint of the same figures at
// the same place (or moved by whole pixels) lays the kept coverage down instead of
// rasterising again, and a picture drawn again at the same pixels is copied in instead of
// being filtered again. Both stores belong to the thread that draws.
//
// Cairo fills an opaque colour on a 32-bit surface with OVER by blending each pixel towards
// the colour by its coverage, rounded per channel; laying a kept coverage down repeats that
// blend, so the pixels are the ones Cairo would have drawn. Figures keep their place within
// a pixel (their coordinates move by whole pixels only), so Cairo finds the same coverage.
//
// Only platform code includes this header.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

// The steps and device coordinates a drawing call hands Cairo, in the order it hands them.
struct DevicePath {
    enum Step : uint8_t { kMove, kLine, kCurve, kClose };
    std::vector<uint8_t> steps;
    std::vector<double> coords; // two per move or line, six per curve
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    void Clear();
    void Add(Step step, std::initializer_list<double> xy);
    // One more point of the last step added to steps.
    void AddPoint(double x, double y) {
        coords.push_back(x);
        coords.push_back(y);
        minX = x < minX ? x : minX;
        maxX = x > maxX ? x : maxX;
        minY = y < minY ? y : minY;
        maxY = y > maxY ? y : maxY;
    }
};

// Hands the path to the context, every coordinate less (dx, dy).
void ReplayPath(cairo_t* cr, const DevicePath& path, double dx, double dy);

// Pixels [x0, x1) x [y0, y1) that drawing may change.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

enum class CoveragePaint : uint8_t { kFill, kStroke };

// Draws the path on an RGB surface with an opaque colour (0xFFRRGGBB) through the coverage
// kept for this thread: set-up gives a context holding the path its fill rule or pen, as the
// direct drawing would. False, with nothing drawn, when the figures are too large to keep or
// reach beyond the margin; the caller then draws as usual.
bool DrawWithCoverage(cairo_surface_t* surface, const PixelBox& clip, const DevicePath& path, CoveragePaint paint,
                      int margin, uint32_t colour, const std::function<void(cairo_t*)>& setUp);

// Lays down a picture as drawn before at the same device pixels box (a whole-pixel
// rectangle inside the clip and the surface) from the same source pixels with the same
// state (matrices, filter, extend). A miss runs draw, which makes exactly the drawing
// calls of the direct drawing on a context given to it, over a transparent surface with
// the target's pixel grid, and keeps the result when every pixel came out opaque: laid
// OVER, those pixels replace what was there, as Cairo's own drawing would. False, with
// nothing drawn, when the caller must draw as usual.
bool DrawWithKeptPicture(cairo_surface_t* surface, const PixelBox& clip, const PixelBox& box, cairo_surface_t* source,
                         const std::vector<double>& state, const std::function<void(cairo_t*)>& draw);

// Lays count premultiplied ARGB pixels OVER a row of an RGB surface with Cairo's blend of a
// colour by coverage: a layer pixel holds the colour already scaled by its coverage, so a
// layer of one figure leaves the pixels that drawing the figure straight on the surface
// would. The caller flushes the surface before and marks it dirty after.
void BlendPremultipliedRow(uint32_t* row, const uint32_t* pixels, int count);

// Drops every kept coverage of this thread.
void ForgetCoverage();

// Whether this thread draws through kept coverage (it does unless told otherwise); off,
// every figure goes straight to Cairo, as tests compare.
void KeepCoverage(bool on);

} // namespace gfx
