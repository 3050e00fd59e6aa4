/*
 * A diamond stores the same top-left corner, width and height as a box. Its four corners are the
 * midpoints of the sides of that rectangle. Bounds go through the shared box helpers. Hit testing
 * undoes the element's rotation on the point before testing it against the edges. Drawing fills
 * and strokes the four-point polygon inside a DrawFrame.
 */
#include "core/model/elements/Diamond.h"

#include "core/drawing/Colours.h"
#include "core/drawing/Pens.h"
#include "core/model/elements/DrawFrame.h"
#include "base/Rounding.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"

#include <cmath>

namespace korvex {

DDiamond::DDiamond(DPaper* owner) : DElement(owner, kTypeDiamond) {}

DDiamond::DDiamond(DPaper* owner, const POINT* a, const POINT* b) : DElement(owner, kTypeDiamond) {
    SpanCorners(a, b, x, y, width, height);
}

DDiamond::DDiamond(const DDiamond& source, int32_t newId) : DDiamond(source) { id = newId; }

void DDiamond::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

void DDiamond::SetBounds(const RECT* bounds) { TakeBoxBounds(bounds, x, y, width, height); }

bool DDiamond::HitTest(const POINT* point, float) const {
    // A zero or negative side has no interior, and the edge test below would divide nothing
    // sensibly, so it never hits.
    if (width <= 0 || height <= 0) return false;
    const FloatPoint p = Unrotate(point);
    const double w = width;
    const double h = height;
    // Inside the four edges, strictly: the corners and the outline do not hit.
    return std::abs(p.x - (x + w / 2)) * h + std::abs(p.y - (y + h / 2)) * w < (w / 2) * h;
}

void DDiamond::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    const DrawFrame frame(graphics, x, y, width, height, angle, scale);
    // The corners run left, top, right, bottom. Odd pixel sizes halve with integer division, so a
    // midpoint can fall half a pixel short.
    const gfx::Point corners[4] = {
        {frame.X, frame.Y + frame.H / 2},
        {frame.X + frame.W / 2, frame.Y},
        {frame.X + frame.W, frame.Y + frame.H / 2},
        {frame.X + frame.W / 2, frame.Y + frame.H},
    };
    // A negative fill colour skips the fill.
    if (fillColour >= 0) {
        const gfx::SolidBrush fill(OpaqueColour(fillColour));
        graphics->FillPolygon(&fill, corners, 4);
    }
    const gfx::Pen pen =
        StylePen(OpaqueColour(borderColour), static_cast<float>(RoundToInt(thickness * scale)), lineStyle);
    graphics->DrawPolygon(&pen, corners, 4);
    frame.DrawSelection(selected);
}

} // namespace korvex
