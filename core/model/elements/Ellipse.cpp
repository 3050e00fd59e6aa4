/*
 * Holds an ellipse as a box (x, y, width, height) plus the base element's angle. Bounds pass to
 * and from RECTs through the shared box helpers. Hit testing takes the point back through the
 * rotation and checks it against the ellipse inscribed in the box. Drawing places the box with a
 * DrawFrame, fills it if there is a fill colour, strokes the outline and then adds the selection
 * frame.
 */
#include "core/model/elements/Ellipse.h"

#include "core/drawing/Colours.h"
#include "core/drawing/Pens.h"
#include "core/model/elements/DrawFrame.h"
#include "base/Rounding.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {

DEllipse::DEllipse(DPaper* owner) : DElement(owner, kTypeEllipse) {}

DEllipse::DEllipse(DPaper* owner, const POINT* a, const POINT* b) : DElement(owner, kTypeEllipse) {
    SpanCorners(a, b, x, y, width, height);
}

DEllipse::DEllipse(const DEllipse& source, int32_t newId) : DEllipse(source) { id = newId; }

void DEllipse::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

void DEllipse::SetBounds(const RECT* bounds) { TakeBoxBounds(bounds, x, y, width, height); }

bool DEllipse::HitTest(const POINT* point, float) const {
    RECT b;
    GetBounds(&b);
    // An empty box is refused here because a and c below are divisors and could be zero.
    if (IsEmptyRect(b)) return false;
    const FloatPoint p = Unrotate(point);
    const double cx = (static_cast<double>(b.left) + b.right) / 2;
    const double cy = (static_cast<double>(b.top) + b.bottom) / 2;
    const double a = (static_cast<double>(b.right) - b.left) / 2;
    const double c = (static_cast<double>(b.bottom) - b.top) / 2;
    // For box (0, 0, 100, 50) the centre is (50, 25), a = 50 and c = 25. The point (75, 25) gives
    // 0.25 and hits; (50, 0) gives exactly 1 and misses.
    const double u = (p.x - cx) / a;
    const double v = (p.y - cy) / c;
    // The whole interior hits, filled or not; the outline itself does not.
    return u * u + v * v < 1;
}

void DEllipse::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    const DrawFrame frame(graphics, x, y, width, height, angle, scale);
    // A negative fill colour, such as the default -1, draws no fill.
    if (fillColour >= 0) {
        const gfx::SolidBrush fill(OpaqueColour(fillColour));
        graphics->FillEllipse(&fill, frame.X, frame.Y, frame.W, frame.H);
    }
    // The thickness is scaled and rounded to whole pixels: 20 at scale 0.1 gives a 2-pixel
    // outline.
    const gfx::Pen pen =
        StylePen(OpaqueColour(borderColour), static_cast<float>(RoundToInt(thickness * scale)), lineStyle);
    graphics->DrawEllipse(&pen, frame.X, frame.Y, frame.W, frame.H);
    frame.DrawSelection(selected);
}

} // namespace korvex
