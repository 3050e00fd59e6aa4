// Pictures, barcode symbols and icons on a system printer: each a bitmap or a path
// stretched into the element's box.

#include <memory>
#include <vector>

#include "core/drawing/Colours.h"
#include "core/print/driver/PainterParts.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KPath.h"
#include "core/print/raster/BitmapSteps.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {

namespace {

gfx::Rect BoxOf(const KBoxShape& shape) { return gfx::Rect(shape.xDots, shape.yDots, shape.widthDots, shape.heightDots); }

// Modules stay sharp when the symbol is stretched: every dot takes the nearest module.
void DrawSymbolBitmap(const std::unique_ptr<gfx::Bitmap>& symbol, const KBoxShape& shape, gfx::Graphics& graphics) {
    if (!symbol) return;
    RotationAbout turn(graphics, shape.angle, float(shape.xDots), float(shape.yDots));
    const gfx::InterpolationMode previous = graphics.GetInterpolationMode();
    graphics.SetInterpolationMode(gfx::InterpolationModeNearestNeighbor);
    graphics.DrawImage(symbol.get(), BoxOf(shape));
    graphics.SetInterpolationMode(previous);
}

} // namespace

void DrawPicture(const KImage& image, gfx::Graphics& graphics) {
    const BitmapPtr picture = image.DecodeCurrentPicture();
    if (!picture) return;
    RotationAbout turn(graphics, image.angle, float(image.xDots), float(image.yDots));
    graphics.DrawImage(picture.get(), BoxOf(image));
}

void DrawSymbol(const KBarcode& barcode, gfx::Graphics& graphics) {
    DrawSymbolBitmap(barcode.CreateSymbolBitmap(), barcode, graphics);
}

void DrawSymbol(const KBarcode2D& code, gfx::Graphics& graphics) {
    DrawSymbolBitmap(code.CreateSymbolBitmap(), code, graphics);
}

// The icon's own coordinates are scaled by the box over the path's bounds; the bounds'
// offset stays, as the icon was drawn in the designer.
void DrawIcon(const KPath& icon, gfx::Graphics& graphics) {
    if (icon.points.empty()) return;
    std::vector<gfx::PointF> points;
    std::vector<uint8_t> types;
    for (const KPathPoint& point : icon.points) {
        points.emplace_back(point.x, point.y);
        types.push_back(point.type);
    }
    gfx::GraphicsPath path(points.data(), types.data(), int(points.size()), gfx::FillModeAlternate);
    gfx::Rect bounds;
    if (path.GetBounds(&bounds) != gfx::Ok || bounds.Width <= 0 || bounds.Height <= 0) return;
    const float sx = float(icon.widthDots) / float(bounds.Width);
    const float sy = float(icon.heightDots) / float(bounds.Height);
    for (gfx::PointF& point : points) point = gfx::PointF(icon.xDots + point.X * sx, icon.yDots + point.Y * sy);
    const gfx::GraphicsPath placed(points.data(), types.data(), int(points.size()), gfx::FillModeAlternate);
    RotationAbout turn(graphics, icon.angle, icon.xDots + icon.widthDots * 0.5f, icon.yDots + icon.heightDots * 0.5f);
    const gfx::SolidBrush fill(OpaqueColour(icon.fillColour));
    graphics.FillPath(&fill, &placed);
}

} // namespace korvex
