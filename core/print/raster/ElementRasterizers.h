#pragma once
// Elements drawn into bitmaps of their own size, black on white, for printer languages
// that cannot draw them natively. The whole stroked figure is fitted to the bitmap. A fill
// colour of 0 or more fills the figure black; -1 leaves it open. Null when there is
// nothing to draw or the size is not positive.
//
// Given a window, each makes only that part of the width x height drawing: the same
// pixels, in a bitmap of the window's size. Null for a window that is empty or not inside
// the drawing. A turned window is drawn turned, which puts the figure's edges within a
// pixel of where turning the whole drawing puts them.

#include <cstdint>
#include <vector>

#include "core/model/labelfile/LabelRecords.h"
#include "core/print/raster/BitmapSteps.h"
#include "core/print/raster/RasterWindow.h"
#include "platform/graphics/Geometry.h"

namespace korvex {

// An open polyline through the points (a closed list of five points draws a diamond).
BitmapPtr RasterizeLine(int width, int height, int thickness, int32_t fillColour, int dashStyle,
                        const gfx::PointF* points, int count);
BitmapPtr RasterizeLine(int width, int height, int thickness, int32_t fillColour, int dashStyle,
                        const gfx::PointF* points, int count, const TurnedWindow& window);

// The ellipse in (0, 0, width, height).
BitmapPtr RasterizeEllipse(int width, int height, int thickness, int dashStyle, int32_t fillColour);
BitmapPtr RasterizeEllipse(int width, int height, int thickness, int dashStyle, int32_t fillColour,
                           const TurnedWindow& window);

// The rectangle (0, 0)-(width, height), with rounded corners of the radius when it is
// above 0.
BitmapPtr RasterizeBox(int width, int height, int cornerRadius, int thickness, int dashStyle, int32_t fillColour);
BitmapPtr RasterizeBox(int width, int height, int cornerRadius, int thickness, int dashStyle, int32_t fillColour,
                       const TurnedWindow& window);

// An icon's points (alternate fill) scaled to the bitmap from its own origin and filled.
BitmapPtr RasterizePath(int width, int height, const std::vector<labelfile::PathPointRecord>& points);
BitmapPtr RasterizePath(int width, int height, const std::vector<labelfile::PathPointRecord>& points,
                        const TurnedWindow& window);

// The part of a picture stretched to width x height that the window holds, on white.
BitmapPtr RasterizePicture(const gfx::Bitmap& picture, int width, int height, const TurnedWindow& window);

} // namespace korvex
