/*
 * A box keeps its top-left corner, width and height in model units, and gets and sets its bounds
 * through the shared box helpers. It can be built from two opposite corners. Draw sets up a
 * DrawFrame that scales the box to pixels and rotates it about the top-left corner. It builds a
 * square or rounded outline path, fills it when a fill colour is set, strokes it with a styled pen
 * and ends with the selection mark.
 */
#include "core/model/elements/Box.h"

#include "core/drawing/Colours.h"
#include "core/drawing/Pens.h"
#include "core/model/elements/DrawFrame.h"
#include "base/Rounding.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"

#include <algorithm>

namespace korvex {

DBox::DBox(DPaper* owner) : DElement(owner, kTypeBox) {}

DBox::DBox(DPaper* owner, const POINT* a, const POINT* b) : DElement(owner, kTypeBox) {
    SpanCorners(a, b, x, y, width, height);
}

DBox::DBox(const DBox& source, int32_t newId) : DBox(source) { id = newId; }

void DBox::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

void DBox::SetBounds(const RECT* bounds) { TakeBoxBounds(bounds, x, y, width, height); }

// The radius is clamped to 0..half the shorter side: with width 10 and height 30, a request for 8
// becomes 5 and -3 becomes 0. An odd side rounds its half down. The call returns true only when
// the stored radius changes.
bool DBox::SetCornerRadius(int32_t radius) {
    radius = std::max(radius, 0);
    radius = std::min(radius, width < height ? width / 2 : height / 2);
    if (radius == cornerRadius) return false;
    cornerRadius = radius;
    return true;
}

namespace {

void AddSquareOutline(gfx::GraphicsPath& path, const DrawFrame& f) {
    // Five points return to the start so the last side is drawn explicitly before the figure is
    // closed.
    const gfx::Point sides[5] = {
        {f.X, f.Y}, {f.X + f.W, f.Y}, {f.X + f.W, f.Y + f.H}, {f.X, f.Y + f.H}, {f.X, f.Y},
    };
    path.AddLines(sides, 5);
    path.CloseFigure();
}

// Quarter arcs of the 2R square in each corner, clockwise from the top-left, joined by
// the sides.
void AddRoundedOutline(gfx::GraphicsPath& path, const DrawFrame& f, int radius) {
    // d is the diameter. Each arc sits in a d by d square inside one corner, starting at 180, 270,
    // 0 and 90 and sweeping 90 each time.
    const int d = 2 * radius;
    path.AddArc(f.X, f.Y, d, d, 180.0f, 90.0f);
    path.AddArc(f.X + f.W - d, f.Y, d, d, 270.0f, 90.0f);
    path.AddArc(f.X + f.W - d, f.Y + f.H - d, d, d, 0.0f, 90.0f);
    path.AddArc(f.X, f.Y + f.H - d, d, d, 90.0f, 90.0f);
    path.CloseFigure();
}

} // namespace

void DBox::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    const DrawFrame frame(graphics, x, y, width, height, angle, scale);
    gfx::GraphicsPath outline;
    // A radius that shrinks below half a pixel at this scale leaves no arc to draw: the
    // rectangle is drawn square rather than vanishing.
    const int radius = cornerRadius > 0 ? RoundToInt(cornerRadius * scale) : 0;
    if (radius > 0)
        AddRoundedOutline(outline, frame, radius);
    else
        AddSquareOutline(outline, frame);
    // A negative fill colour means no fill, so only the outline is drawn.
    if (fillColour >= 0) {
        const gfx::SolidBrush fill(OpaqueColour(fillColour));
        graphics->FillPath(&fill, &outline);
    }
    // The line thickness is scaled and rounded to whole pixels. For example, thickness 20 at scale
    // 0.1 draws 2 pixels wide.
    const gfx::Pen pen =
        StylePen(OpaqueColour(borderColour), static_cast<float>(RoundToInt(thickness * scale)), lineStyle);
    graphics->DrawPath(&pen, &outline);
    // The selection is drawn last, while the frame's rotation is still in effect, so it lies over
    // the outline and turns with it.
    frame.DrawSelection(selected);
}

} // namespace korvex
