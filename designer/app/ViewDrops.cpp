/*
 * Centres a dropped picture or outline on the drop point and hands it, with its size in pixels, to
 * the canvas; the insertion's result is returned. Both functions return false before the canvas is
 * called for a null, failed or zero-sized input.
 */
#include "designer/app/ViewDrops.h"

#include <cmath>

namespace app {

bool DropUserImage(CanvasInsertions& canvas, std::unique_ptr<gfx::Bitmap> picture, int clientX, int clientY) {
    if (!picture || picture->GetLastStatus() != gfx::Ok) return false;
    const int w = picture->GetWidth();
    const int h = picture->GetHeight();
    if (w <= 0 || h <= 0) return false;
    // Halving truncates toward zero, so an odd size puts the extra pixel right or below: width 31
    // dropped at x 10 starts at 10 - 15 = -5.
    return canvas.InsertImageAt(std::move(picture), clientX - w / 2, clientY - h / 2, w, h);
}

bool DropGlyph(CanvasInsertions& canvas, std::unique_ptr<gfx::GraphicsPath> outline, int clientX, int clientY) {
    if (!outline || outline->GetPointCount() == 0) return false;
    gfx::RectF bounds;
    outline->GetBounds(&bounds);
    // Rounding the bounds up keeps a fractional outline from shrinking, so a width of 59.2 becomes
    // 60.
    const int w = static_cast<int>(std::ceil(bounds.Width));
    const int h = static_cast<int>(std::ceil(bounds.Height));
    if (w <= 0 || h <= 0) return false;
    return canvas.InsertIconAt(std::move(outline), clientX - w / 2, clientY - h / 2, w, h);
}

} // namespace app
