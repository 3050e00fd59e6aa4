#include "core/model/elements/Path.h"

#include <cmath>

#include "core/drawing/Colours.h"
#include "core/model/elements/DrawFrame.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {

DPath::DPath(DPaper* owner) : DElement(owner, kTypePath) {}

DPath::DPath(DPaper* owner, const POINT* at) : DElement(owner, kTypePath), width(0), height(0) {
    x = at->x;
    y = at->y;
}

DPath::DPath(const DPath& source, int32_t newId) : DPath(source) { id = newId; }

void DPath::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

void DPath::SetBounds(const RECT* bounds) { TakeBoxBounds(bounds, x, y, width, height); }

int DPath::GetPointCount() const { return path ? path->GetPointCount() : 0; }

void DPath::GetPoints(std::vector<PathPoint>& out) const {
    if (!path || path->GetPointCount() == 0) return;
    const std::vector<gfx::PointF>& points = path->Points();
    const std::vector<uint8_t>& types = path->Types();
    out.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) out[i] = {types[i], points[i].X, points[i].Y};
}

namespace {

// The sides of the outline's bounds rounded outwards to whole units, worked out in double
// precision: an outline read from a file may span more than the int range. False for a
// side of 0 or one that is not a finite number.
bool WholeBoundsSize(const gfx::GraphicsPath& outline, double& width, double& height) {
    gfx::RectF b;
    if (outline.GetBounds(&b) != gfx::Ok) return false;
    width = std::ceil(static_cast<double>(b.X) + b.Width) - std::floor(static_cast<double>(b.X));
    height = std::ceil(static_cast<double>(b.Y) + b.Height) - std::floor(static_cast<double>(b.Y));
    return std::isfinite(width) && std::isfinite(height) && width != 0 && height != 0;
}

} // namespace

// The outline is stretched from its own bounds to the box; its origin lands on the box's
// corner, as the icons the canvas inserts start at their origin.
void DPath::FillIcon(gfx::Graphics* graphics, const DrawFrame& frame) const {
    if (!path || path->GetPointCount() == 0) return;
    double boundsWidth = 0, boundsHeight = 0;
    if (!WholeBoundsSize(*path, boundsWidth, boundsHeight)) return;
    const gfx::GraphicsState saved = graphics->Save();
    graphics->TranslateTransform(static_cast<float>(frame.X), static_cast<float>(frame.Y));
    graphics->ScaleTransform(static_cast<float>(frame.W / boundsWidth), static_cast<float>(frame.H / boundsHeight));
    const gfx::SolidBrush fill(OpaqueColour(fillColour));
    graphics->FillPath(&fill, path.get());
    graphics->Restore(saved);
}

void DPath::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    const DrawFrame frame(graphics, x, y, width, height, angle, scale);
    FillIcon(graphics, frame);
    frame.DrawSelection(selected);
}

} // namespace korvex
